// Drawing motifs shared by the start screen, the about box and the icons.
#include "tools/render_pictures/motifs.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace motifs {

void snowflake(QPainter& painter, QPointF centre, qreal radius, qreal penWidth, const QColor& colour, bool branches)
{
    QPainterPath arms;
    for (int arm = 0; arm < 6; ++arm) {
        // Arm 0 points straight up at 90 degrees and the rest follow every 60. The sine is negated
        // because the painter's y axis grows downwards, so arm 0 runs along (0, -1).
        const qreal angle = qDegreesToRadians(90.0 + arm * 60.0);
        const QPointF along(qCos(angle), -qSin(angle));
        arms.moveTo(centre);
        arms.lineTo(centre + along * radius);
        if (!branches)
            continue;
        for (const qreal at : {0.45, 0.72}) {
            // The inner pair of twigs is longer than the outer one: with radius 34 they start 15.3
            // and 24.5 from the centre and are 10.2 and 6.8 long.
            const qreal twig = radius * (at < 0.5 ? 0.30 : 0.20);
            const QPointF base = centre + along * (radius * at);
            for (const qreal side : {-1.0, 1.0}) {
                const qreal twigAngle = angle + side * qDegreesToRadians(45.0);
                arms.moveTo(base);
                arms.lineTo(base + QPointF(qCos(twigAngle), -qSin(twigAngle)) * twig);
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // All arms are stroked as one path, so a translucent colour does not build up where they meet
    // at the centre.
    painter.drawPath(arms);
    painter.restore();
}

void emblem(QPainter& painter, const QRectF& box)
{
    // The box need not be square: the disc takes the shorter side and is centred, so a 120 x 96
    // box gets a disc of 96 with 12 free on the left and right.
    const qreal size = qMin(box.width(), box.height());
    const QRectF disc(box.center() - QPointF(size, size) / 2, QSizeF(size, size));
    QLinearGradient fill(disc.topLeft(), disc.bottomRight());
    fill.setColorAt(0.0, QColor(0x3d, 0x7f, 0xc8));
    fill.setColorAt(1.0, QColor(0x06, 0x17, 0x55));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    const qreal ringWidth = qMax(1.0, size * 0.035);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 210), ringWidth));
    painter.drawEllipse(disc.adjusted(size * 0.07, size * 0.07, -size * 0.07, -size * 0.07));
    painter.restore();

    // Side twigs only read when the disc covers enough device pixels.
    const bool detailed = size * painter.worldTransform().m11() >= 30;
    // A 16 unit emblem at scale 1 covers 16 device pixels and gets plain arms with a 1.28 pen; at
    // scale 2 it covers 32, so it gets twigs and the 1.2 minimum pen.
    snowflake(painter, disc.center(), size * 0.30, qMax(1.2, size * (detailed ? 0.045 : 0.08)), Qt::white, detailed);
}

void closeBox(QPainter& painter, const QRectF& square, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.0));
    // The half unit inset centres the 1 unit pen inside the square's edge, so the frame fills
    // whole pixels at 1x and does not spill over the square.
    painter.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const qreal inset = square.width() * 0.30;
    const QRectF cross = square.adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void text(QPainter& painter, QPointF baselineStart, const QString& line, const QFont& font, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(baselineStart, line);
    painter.restore();
}

qreal textWidth(const QString& line, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(line);
}

void textRightAligned(QPainter& painter, qreal right, qreal baseline, const QString& line, const QFont& font,
                      const QColor& colour)
{
    // The start is found by subtracting the advance width, so the measuring font must be the one
    // that draws.
    text(painter, QPointF(right - textWidth(line, font), baseline), line, font, colour);
}

void linkText(QPainter& painter, QPointF baselineStart, const QString& line, const QFont& font, const QColor& colour)
{
    text(painter, baselineStart, line, font, colour);
    painter.save();
    painter.setPen(QPen(colour, 1.0));
    // The 1 unit pen is centred here, so for a baseline at 132 the line covers 133 to 134, one
    // whole pixel row at 1x.
    const qreal underline = baselineStart.y() + 1.5;
    painter.drawLine(QPointF(baselineStart.x(), underline),
                     QPointF(baselineStart.x() + textWidth(line, font), underline));
    painter.restore();
}

} // namespace motifs
