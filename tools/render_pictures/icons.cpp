// Small pictures drawn on a 32 x 32 grid: order, prices, help, e-mail, print, and the icons.
#include "tools/render_pictures/icons.h"

#include "tools/render_pictures/look.h"
#include "tools/render_pictures/motifs.h"
#include "tools/render_pictures/picture_set.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <iterator>

namespace {

// The paintings below use these coordinates whatever the final size; a picture of another size
// scales the painter, not the numbers.
constexpr QSize grid{32, 32};
const QColor amber{0xe8, 0xa3, 0x3a};
const QColor amberDark{0xa8, 0x6a, 0x12};
const QColor outline{0x3a, 0x5a, 0x8c};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

void paintSheet(QPainter& painter, const QRectF& sheet)
{
    // The fold takes 30 percent of the width: 5.4 units on the 18-wide sheet of the order picture.
    const qreal fold = sheet.width() * 0.3;
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(page);

    // The flap is left open on its diagonal. Filling closes the shape anyway, and the page's
    // outline has already drawn that edge, so it is not stroked twice.
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    painter.setBrush(look::frost);
    painter.drawPath(corner);

    painter.setPen(QPen(look::steelLight, 1.5));
    // The lines start 3 units under the fold and stop short of the lower edge. On the order's
    // sheet, from y 2.5 to 28.5, they fall at 10.9, 14.9, 18.9 and 22.9.
    for (qreal line = sheet.top() + fold + 3; line < sheet.bottom() - 3; line += 4)
        painter.drawLine(QPointF(sheet.left() + 3, line), QPointF(sheet.right() - 3, line));
}

void paintPen(QPainter& painter, QPointF tip, qreal length, qreal angle)
{
    painter.save();
    // With the origin at the tip, the pen is drawn lying along the x axis and turned about its
    // point. As y grows downwards, a negative angle raises the far end: tip (14, 25), length 19
    // and angle -50 put it near (26.2, 10.4).
    painter.translate(tip);
    painter.rotate(angle);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(4, -2.5);
    body.lineTo(length, -2.5);
    body.lineTo(length, 2.5);
    body.lineTo(4, 2.5);
    body.closeSubpath();
    QLinearGradient fill(0, -2.5, 0, 2.5);
    fill.setColorAt(0.0, amber);
    fill.setColorAt(1.0, amberDark);
    painter.setPen(QPen(amberDark.darker(130), 0.8));
    painter.setBrush(fill);
    painter.drawPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::deepNavy);
    // The nib follows the body's taper, which is about 1.4 units to each side at x 2.2; changing
    // the taper means changing these points too.
    painter.drawPolygon(QPolygonF({{0, 0}, {2.2, -1.4}, {2.2, 1.4}}));
    painter.drawRect(QRectF(length - 4, -2.5, 4, 5));
    // Undoes the shift and rotation as well as pen and brush, so that whatever is painted next
    // starts from the plain grid.
    painter.restore();
}

void paintOrder(QPainter& painter)
{
    paintSheet(painter, QRectF(5.5, 2.5, 18, 26));
    // The pen comes after the sheet so that it lies across the page and its lines.
    paintPen(painter, QPointF(14, 25), 19, -50);
}

void paintPriceTag(QPainter& painter)
{
    painter.save();
    // The tag's coordinates are relative to the middle of the grid, so that the rotation turns it
    // in place.
    painter.translate(16, 16);
    painter.rotate(-35);
    QPainterPath tag;
    tag.moveTo(-14, 0);
    tag.lineTo(-7, -8);
    tag.lineTo(13, -8);
    tag.quadTo(15, -8, 15, -6);
    tag.lineTo(15, 6);
    tag.quadTo(15, 8, 13, 8);
    tag.lineTo(-7, 8);
    tag.closeSubpath();
    tag.addEllipse(QPointF(-7.5, 0), 1.8, 1.8);
    // The circle lies inside the tag's outline, so odd-even filling counts it as outside and
    // leaves a real hole through which the background shows.
    tag.setFillRule(Qt::OddEvenFill);
    QLinearGradient fill(0, -8, 0, 8);
    fill.setColorAt(0.0, amber.lighter(115));
    fill.setColorAt(1.0, amberDark);
    painter.setPen(QPen(amberDark.darker(140), 1.0));
    painter.setBrush(fill);
    painter.drawPath(tag);
    // Written before the restore, so the currency sign tilts with the tag.
    motifs::text(painter, {-2, 4.5}, utf8("zł"), look::textFont(13, QFont::Bold), look::deepNavy);
    painter.restore();
}

void paintHelp(QPainter& painter)
{
    const QPointF centre(16, 16);
    // The centre of the light is moved up and left of the disc's own centre. The lower right rim
    // is about 19.9 units away, beyond the radius of 16, and so gets the plain end colour.
    QRadialGradient fill(centre - QPointF(4, 5), 16);
    fill.setColorAt(0.0, QColor(0x5a, 0x9a, 0xe0));
    fill.setColorAt(1.0, look::deepNavy);
    painter.setPen(QPen(look::deepNavy, 1.0));
    painter.setBrush(fill);
    painter.drawEllipse(centre, 13.5, 13.5);
    const QFont font = look::titleFont(21);
    // Only the horizontal place is measured: half the character's width is taken off 16, so a
    // width of 10 would start it at 11. The baseline is fixed and has to be adjusted by hand if
    // the font size changes.
    motifs::text(painter, {16 - motifs::textWidth(QStringLiteral("?"), font) / 2, 23.5}, QStringLiteral("?"), font,
                 Qt::white);
}

void paintEnvelope(QPainter& painter)
{
    // At one pixel per unit, the half coordinates put a 1-wide outline on whole pixels instead of
    // blurring it over two.
    const QRectF envelope(3.5, 7.5, 25, 18);
    QLinearGradient fill(envelope.topLeft(), envelope.bottomLeft());
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, look::frost);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(envelope, 1.5, 1.5);
    painter.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A polyline is not filled, so the flap's edge leaves the envelope's gradient untouched.
    painter.drawPolyline(
        QPolygonF({envelope.topLeft() + QPointF(1, 1), QPointF(16, 18), envelope.topRight() + QPointF(-1, 1)}));
    painter.setPen(QPen(look::steelLight, 1.0));
    // The lower folds stop just under the flap: at x 12 its edge is at about y 14.7, and the fold
    // ends at 15.5.
    painter.drawLine(envelope.bottomLeft() + QPointF(1.5, -1.5), QPointF(12, 15.5));
    painter.drawLine(envelope.bottomRight() + QPointF(-1.5, -1.5), QPointF(20, 15.5));
}

void paintPrinter(QPainter& painter)
{
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::white);
    // The layers give the depth: this sheet reaches down to 13.5 and the body, from 11.5, covers
    // its end, while the printed sheet at 18.5 is drawn last, over the body's lower part.
    painter.drawRect(QRectF(9.5, 3.5, 13, 10));

    const QRectF body(3.5, 11.5, 25, 11);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, QColor(0xc9, 0xd4, 0xe2));
    fill.setColorAt(1.0, QColor(0x7d, 0x8d, 0xa6));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0xb3, 0x4a));
    painter.drawEllipse(QPointF(24.5, 15), 1.3, 1.3);

    // The pen has to be set again, as the lamp was drawn without an outline.
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 18.5, 15, 10));
    painter.setPen(QPen(look::steelLight, 1.2));
    painter.drawLine(QPointF(11, 22), QPointF(21, 22));
    painter.drawLine(QPointF(11, 25), QPointF(19, 25));
}

// Draws a 32-grid painting into a picture of another logical size.
Painting onGrid(QSizeF size, void (*paint)(QPainter&))
{
    // Size and function pointer are captured by value, so the painting can still be run after this
    // function has returned.
    return [size, paint](QPainter& painter) {
        // A 16 x 16 picture is scaled by 0.5 and a 64 x 64 one by 2. Line widths scale too: a 1.0
        // outline is half a pixel wide in the menu pictures.
        painter.scale(size.width() / grid.width(), size.height() / grid.height());
        paint(painter);
    };
}

void paintProgramIcon(QPainter& painter)
{
    // The emblem gets 31 of the 32 units, half a unit being left free on each side.
    motifs::emblem(painter, QRectF(QPointF(0.5, 0.5), QSizeF(grid) - QSizeF(1, 1)));
}

} // namespace

void renderToolBarPictures(PictureSet& pictures)
{
    // Indexed by the tool buttons' picture numbers.
    constexpr void (*toolBarPaintings[])(QPainter&) = {paintOrder, paintPriceTag, paintHelp, paintEnvelope,
                                                       paintPrinter};
    // The position in the table becomes the picture's name, from toolbar/0 for the order to
    // toolbar/4 for the printer. Reordering the entries would therefore swap the buttons'
    // pictures.
    for (int index = 0; index < int(std::size(toolBarPaintings)); ++index)
        pictures.jpeg(QStringLiteral("toolbar/%1").arg(index), grid, look::buttonFace, toolBarPaintings[index]);
}

void renderMenuPictures(PictureSet& pictures)
{
    constexpr QSize menu{16, 16};
    // JPEG has no transparency, so the menu and tool bar pictures are given the button colour as
    // well; the PNG icons need none.
    pictures.jpeg(QStringLiteral("menu/order"), menu, look::buttonFace, onGrid(menu, paintOrder));
    pictures.jpeg(QStringLiteral("menu/help"), menu, look::buttonFace, onGrid(menu, paintHelp));
}

void renderIcons(PictureSet& pictures)
{
    constexpr QSize programIcon{64, 64};
    pictures.png(QStringLiteral("icons/skarvel"), programIcon, onGrid(programIcon, paintProgramIcon));
    // Both %1 marks are filled by the one argument, so 16 gives icons/hicolor/16x16/skarvel. The
    // painting is passed unscaled together with its grid, without onGrid().
    for (const int size : {16, 32, 48, 64, 128, 256})
        pictures.unlistedPng(QStringLiteral("icons/hicolor/%1x%1/skarvel").arg(size), size, grid, paintProgramIcon);
    pictures.png(QStringLiteral("icons/zamowienie"), grid, paintOrder);
}
