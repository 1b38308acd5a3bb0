// Start screen design: header with the maker's logo and contact data, the program title, the three
// plant choices on the left and a frost panel with the contact links on the right.
#include "tools/render_pictures/start_screen.h"

#include "settings/contact_settings.h"
#include "tools/render_pictures/look.h"
#include "tools/render_pictures/motifs.h"
#include "tools/render_pictures/picture_set.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// Control rectangles of the start window; together they cover the 530 x 291 screen and a little beyond.
// The window draws its border and bevel over the outer 4 pixels of the screen, so text and the
// close box keep clear of that band.
constexpr Piece pieces[] = {
    {"Image1", {0, 0, 504, 122}},     {"Image2", {504, 0, 30, 23}},     {"Image3", {504, 23, 30, 99}},
    {"Image4", {0, 120, 377, 54}},    {"Image5", {377, 122, 157, 13}},  {"Image6", {377, 135, 157, 65}},
    {"Image7", {0, 168, 377, 24}},    {"Image11", {0, 192, 386, 23}},   {"Image10", {0, 215, 377, 22}},
    {"Image8", {386, 199, 148, 69}},  {"Image9", {377, 215, 9, 46}},    {"Image13", {0, 237, 377, 59}},
    {"Image14", {377, 260, 157, 17}}, {"Image12", {377, 277, 157, 18}},
};
// The smallest size that holds all the pieces: Image8 reaches 386 + 148 = 534 across and Image13
// 237 + 59 = 296 down. A piece that reaches further needs a larger canvas.
constexpr QSize canvas{534, 296};

constexpr qreal headerHeight = 58;
constexpr qreal panelLeft = 377;
constexpr qreal panelTop = 98;
// Clear of the logo, whose white rim ends at 16 + 96 + 3 = 115.
constexpr qreal textLeft = 124;
constexpr qreal panelTextLeft = 382;

QString utf8(const char* text)
{
    // The settings are read as UTF-8, so Polish letters survive; a Latin-1 conversion would garble
    // them.
    return QString::fromUtf8(text);
}

void paintBackground(QPainter& painter)
{
    QLinearGradient fill(0, 0, 0, canvas.height());
    fill.setColorAt(0.0, QColor(0xfa, 0xfc, 0xff));
    fill.setColorAt(1.0, QColor(0xe0, 0xeb, 0xf7));
    painter.fillRect(QRect(QPoint(0, 0), canvas), fill);
}

void paintHeader(QPainter& painter)
{
    const QRectF band(0, 0, canvas.width(), headerHeight);
    QLinearGradient fill(band.topLeft(), band.topRight());
    fill.setColorAt(0.0, look::deepNavy);
    fill.setColorAt(1.0, look::steel);
    painter.fillRect(band, fill);
    painter.fillRect(QRectF(0, headerHeight, canvas.width(), 2), look::steelLight);

    // Drawn before the header text so that it stays behind it. The top arm runs off the canvas (22
    // - 34 = -12), while the bottom one ends at 56, just inside the 58 unit band.
    motifs::snowflake(painter, {452, 22}, 34, 1.4, QColor(255, 255, 255, 40));
    motifs::text(painter, {textLeft, 27}, utf8(settings::company_name), look::textFont(19, QFont::Bold), look::onNavy);
    motifs::text(painter, {textLeft, 47}, utf8(settings::company_contact_person), look::textFont(13), look::onNavySoft);
    // Lies wholly within Image2, which spans 504 to 534 across and 0 to 23 down, so a single
    // control shows the complete close box.
    motifs::closeBox(painter, QRectF(507, 6, 15, 15), look::onNavy);

    // The logo reaches down to 106 and so hangs over the band's lower edge at 58. It is painted
    // after the band, and the white disc 3 units larger sets it off from both backgrounds.
    const QRectF logo(16, 10, 96, 96);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(logo.adjusted(-3, -3, 3, 3));
    motifs::emblem(painter, logo);
}

void paintPostalLines(QPainter& painter)
{
    const QFont font = look::textFont(12);
    // The three baselines are 16 apart, and the last one, at 112, keeps its descenders within
    // Image1, which ends at 122.
    motifs::text(painter, {textLeft, 80},
                 utf8(settings::order_recipient_street) + QStringLiteral(", ") + utf8(settings::order_recipient_town),
                 font, look::ink);
    motifs::text(painter, {textLeft, 96}, QStringLiteral("tel. ") + utf8(settings::order_contact_phone), font,
                 look::ink);
    motifs::text(painter, {textLeft, 112}, QStringLiteral("fax ") + utf8(settings::order_contact_fax), font, look::ink);
}

void paintSidePanel(QPainter& painter)
{
    // The panel starts at 98, but Image5 only at 122, so its top rows belong to Image1 and Image3.
    // The gradient runs on across those seams because the pieces share one canvas.
    const QRectF panel(panelLeft, panelTop, canvas.width() - panelLeft, canvas.height() - panelTop);
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0.0, QColor(0xee, 0xf4, 0xfb));
    fill.setColorAt(1.0, QColor(0xcc, 0xdd, 0xf0));
    painter.fillRect(panel, fill);
    painter.fillRect(QRectF(panelLeft, panelTop, 1, panel.height()), look::steelLight);

    motifs::snowflake(painter, {458, 222}, 27, 2.2, QColor(0x2b, 0x62, 0xa8, 45));

    const QFont font = look::textFont(11);
    motifs::text(painter, {panelTextLeft, 119}, QStringLiteral("e-mail:"), font, look::softInk);
    // The underline ends at 134, still inside Image5, whose last row ends at 135.
    motifs::linkText(painter, {panelTextLeft, 132}, utf8(settings::company_contact_address), font, look::link);

    // Smaller type at the foot, where the window edge leaves 150 pixels for label and address.
    const QFont footFont = look::textFont(10);
    // Both foot links start at 425, so the addresses line up although their labels differ in
    // width.
    const qreal footLinkLeft = panelTextLeft + 43;
    // The two foot lines fall into separate pieces: baseline 270 into Image14 (260 to 277) and 283
    // into Image12 (277 to 295).
    motifs::text(painter, {panelTextLeft, 270}, QStringLiteral("program:"), footFont, look::softInk);
    motifs::linkText(painter, {footLinkLeft, 270}, utf8(settings::author_contact_address), footFont, look::link);
    motifs::text(painter, {panelTextLeft, 283}, QStringLiteral("pytania:"), footFont, look::softInk);
    motifs::linkText(painter, {footLinkLeft, 283}, utf8(settings::company_contact_address), footFont, look::link);
}

void paintTitle(QPainter& painter)
{
    QFont font = look::titleFont(40);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    QPainterPath title;
    // The title is filled as outlines, so one vertical gradient runs through all its letters, and
    // the path also gives the exact extent used to place the prompt.
    title.addText(QPointF(18, 160), font, utf8(settings::product_name));
    QLinearGradient fill(0, 126, 0, 162);
    fill.setColorAt(0.0, look::steel);
    fill.setColorAt(1.0, look::deepNavy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(title);

    // Starts 16 units after the title's right edge, so the prompt moves along when the product
    // name changes; together they have to end before the side panel at 377.
    motifs::text(painter, {title.boundingRect().right() + 16, 159}, QStringLiteral("wybierz rodzaj instalacji:"),
                 look::textFont(12), look::softInk);
}

// paintChoice draws each symbol in its own switch case and has no default, so a new value needs a
// case there or its disc stays empty.
enum class PlantSymbol { fan, crystal, drop };

void paintFan(QPainter& painter, QPointF centre, qreal radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int blade = 0; blade < 3; ++blade) {
        // Each blade is the same upright ellipse standing on the hub, turned by 0, 120 or 240
        // degrees. Saving and restoring per blade keeps the turns and shifts from adding up.
        painter.save();
        painter.translate(centre);
        painter.rotate(blade * 120.0);
        painter.drawEllipse(QRectF(-radius * 0.28, -radius, radius * 0.56, radius));
        painter.restore();
    }
    painter.drawEllipse(centre, radius * 0.22, radius * 0.22);
}

void paintDrop(QPainter& painter, QPointF centre, qreal radius)
{
    QPainterPath drop;
    drop.moveTo(centre + QPointF(0, -radius));
    drop.cubicTo(centre + QPointF(radius * 0.2, -radius * 0.4), centre + QPointF(radius * 0.75, 0),
                 centre + QPointF(radius * 0.75, radius * 0.3));
    // The circle's centre lies 0.3 radius below the drop's, so the arc starts exactly where the
    // right flank ended. The negative sweep runs clockwise through the bottom to the left side,
    // where the mirrored flank climbs back to the tip.
    drop.arcTo(QRectF(centre.x() - radius * 0.75, centre.y() - radius * 0.45, radius * 1.5, radius * 1.5), 0, -180);
    drop.cubicTo(centre + QPointF(-radius * 0.75, 0), centre + QPointF(-radius * 0.2, -radius * 0.4),
                 centre + QPointF(0, -radius));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(drop);
}

// A plant choice drawn as a raised button: symbol disc, caption and a chevron.
void paintChoice(QPainter& painter, const QRectF& button, PlantSymbol symbol, const QString& caption)
{
    QLinearGradient face(button.topLeft(), button.bottomLeft());
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(0xd3, 0xe3, 0xf5));
    painter.setPen(QPen(QColor(0x6e, 0x98, 0xcc), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(button.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    const QPointF centre(button.left() + 13, button.center().y());
    // For the 20 unit buttons the radius is 8, so the disc spans 5 to 21 from the left edge and
    // leaves 9 units before the caption at 30.
    const qreal radius = button.height() / 2 - 2;
    QLinearGradient disc(centre - QPointF(0, radius), centre + QPointF(0, radius));
    disc.setColorAt(0.0, look::steel);
    disc.setColorAt(1.0, look::deepNavy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    switch (symbol) {
    case PlantSymbol::fan:
        paintFan(painter, centre, radius * 0.72);
        break;
    case PlantSymbol::crystal:
        // The crystal's radius is only 8 * 0.72 = 5.76 here, too small for side twigs, so they are
        // switched off.
        motifs::snowflake(painter, centre, radius * 0.72, 1.3, Qt::white, false);
        break;
    case PlantSymbol::drop:
        paintDrop(painter, centre, radius * 0.7);
        break;
    }

    const QFont font = look::textFont(13, QFont::Bold);
    // The baseline lies 4.5 below the middle so that the 13 pixel capitals look centred: a button
    // from 170 to 190 gets its caption at 184.5.
    motifs::text(painter, {button.left() + 30, button.center().y() + 4.5}, caption, font, look::ink);

    const QPointF tip(button.right() - 10, button.center().y());
    painter.setPen(QPen(look::steel, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({tip + QPointF(-4, -4.5), tip, tip + QPointF(-4, 4.5)}));
}

void paintChoices(QPainter& painter)
{
    // The rows are 23 apart so that each button lies wholly inside one piece: 170 to 190 in
    // Image7, 193 to 213 in Image11 and 216 to 236 in Image10. Moving a button or a piece alone
    // would cut a choice in two.
    paintChoice(painter, QRectF(14, 170, 350, 20), PlantSymbol::fan,
                QStringLiteral("Agregat skraplający do klimatyzacji"));
    paintChoice(painter, QRectF(14, 193, 350, 20), PlantSymbol::crystal,
                QStringLiteral("Agregat skraplający do chłodni lub mroźni"));
    paintChoice(painter, QRectF(14, 216, 350, 20), PlantSymbol::drop,
                QStringLiteral("Chiller ( wytwornica wody lodowej)"));
}

// Cold air drifting across the foot of the left column.
void paintDrift(QPainter& painter)
{
    // A brush would fill these open curves as if they were closed.
    painter.setBrush(Qt::NoBrush);
    for (int line = 0; line < 3; ++line) {
        // The lines lie at 262, 269 and 276 and fade downwards, with alpha 60, 45 and 30. They end
        // at 376, just short of the side panel.
        const qreal y = 262 + line * 7;
        QPainterPath drift;
        drift.moveTo(120, y + 10);
        drift.cubicTo(200, y - 14, 260, y + 16, 376, y - 4);
        painter.setPen(QPen(QColor(0x2b, 0x62, 0xa8, 60 - line * 15), 1.4));
        painter.drawPath(drift);
    }
}

void paintAuthorMark(QPainter& painter)
{
    // Passing both values in one arg call keeps a percent sign in the first from being taken for a
    // place marker.
    motifs::text(painter, {16, 281},
                 QStringLiteral("© %1 %2").arg(utf8(settings::author_year), utf8(settings::author_name)),
                 look::textFont(10), look::softInk);
}

void paintScreen(QPainter& painter)
{
    // The background covers the whole canvas and so comes first. The painters below leave their
    // pen and brush behind, so each one that draws shapes itself has to set both first.
    paintBackground(painter);
    paintSidePanel(painter);
    paintHeader(painter);
    paintPostalLines(painter);
    paintTitle(painter);
    paintChoices(painter);
    paintDrift(painter);
    paintAuthorMark(painter);
}

} // namespace

void renderStartScreen(PictureSet& pictures)
{
    // Runs paintScreen once per scale and writes the 14 pieces as 28 files. Some pieces overlap,
    // such as Image4 and Image7 from 168 to 174, and show the same pixels there.
    pictures.jpegPieces(QStringLiteral("start"), canvas, pieces, paintScreen);
}
