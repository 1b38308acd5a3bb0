// About box design: logo band and program title, the maker's contact block, a navy footer with
// the author's notice and links, and a steel strip with the close box along the right edge.
#include "tools/render_pictures/about_box.h"

#include "settings/contact_settings.h"
#include "settings/version.h"
#include "tools/render_pictures/look.h"
#include "tools/render_pictures/motifs.h"
#include "tools/render_pictures/picture_set.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// Control rectangles of the about box. The six contact-block pieces (Image13 to Image7) tile
// x 0..385, y 196..264 around Image8, which shows the order address inside that block.
constexpr Piece pieces[] = {
    {"Image17", {0, 0, 385, 198}},   {"Image16", {384, 0, 34, 33}},   {"Image14", {385, 29, 33, 271}},
    {"Image15", {384, 32, 1, 234}},  {"Image13", {0, 196, 385, 13}},  {"Image12", {0, 209, 385, 13}},
    {"Image10", {0, 222, 385, 13}},  {"Image11", {0, 235, 24, 29}},   {"Image9", {167, 235, 218, 29}},
    {"Image7", {24, 252, 143, 12}},  {"Image8", {24, 235, 143, 17}},  {"Image6", {25, 250, 143, 50}},
    {"Image5", {168, 264, 111, 17}}, {"Image4", {278, 264, 107, 16}}, {"Image3", {168, 280, 105, 20}},
    {"Image2", {273, 280, 113, 20}},
};
// The width is where the right-hand pieces end: 384 + 34 for Image16, 385 + 33 for Image14. The
// lowest pieces end at y 300, so the last of the 301 rows is in none of them.
constexpr QSize canvas{418, 301};

constexpr qreal stripLeft = 385;
constexpr qreal ruleTop = 189;
// The contact pieces end here (235 + 29), so the change to navy falls on a cut between pictures.
constexpr qreal footerTop = 264;
constexpr qreal blockLeft = 24;
// Labels end at 271 and links begin at 279. The cuts lie between them, at 278 for Image4 and 273
// for Image2, so each label and its link fall into separate pictures. Moving either number past a
// cut would put part of a word in the neighbour's picture.
constexpr qreal footerLabelRight = 271;
constexpr qreal footerLinkLeft = 279;

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

void paintBackground(QPainter& painter)
{
    // A gradient's end points are canvas coordinates, not relative to the filled rectangle, so
    // they repeat the area's top and bottom.
    QLinearGradient titleArea(0, 0, 0, ruleTop);
    titleArea.setColorAt(0.0, QColor(0xf6, 0xf9, 0xfe));
    titleArea.setColorAt(1.0, QColor(0xdc, 0xe8, 0xf6));
    painter.fillRect(QRectF(0, 0, stripLeft, ruleTop), titleArea);
    QLinearGradient contactArea(0, ruleTop, 0, footerTop);
    contactArea.setColorAt(0.0, Qt::white);
    contactArea.setColorAt(1.0, QColor(0xf0, 0xf5, 0xfc));
    painter.fillRect(QRectF(0, ruleTop, stripLeft, footerTop - ruleTop), contactArea);
    // Drawn after the contact area's fill, which starts on the same row and would cover it.
    painter.fillRect(QRectF(0, ruleTop, stripLeft, 1), look::steelLight);
}

void paintLogoBand(QPainter& painter)
{
    const QRectF band(0, 0, stripLeft, 62);
    QLinearGradient fill(band.topLeft(), band.topRight());
    fill.setColorAt(0.0, look::deepNavy);
    fill.setColorAt(1.0, look::steel);
    painter.fillRect(band, fill);
    painter.fillRect(QRectF(0, band.bottom(), stripLeft, 2), look::steelLight);

    QFont wordmark = look::textFont(22, QFont::Bold);
    wordmark.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    motifs::text(painter, {118, 32}, QStringLiteral("CHŁODTECH"), wordmark, look::onNavy);
    QFont subline = look::textFont(11, QFont::Bold);
    subline.setLetterSpacing(QFont::AbsoluteSpacing, 4.2);
    motifs::text(painter, {119, 50}, QStringLiteral("AUTOMATYKA"), subline, look::onNavySoft);

    // The logo hangs over the band: it spans y 14 to 98 while the band ends at 62. The white disc,
    // 3 pixels larger on each side, separates it from the navy and reaches x 107, clear of the
    // wordmark that starts at 118.
    const QRectF logo(20, 14, 84, 84);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(logo.adjusted(-3, -3, 3, 3));
    motifs::emblem(painter, logo);
}

void paintTitle(QPainter& painter)
{
    // An alpha of 38 out of 255, about 15 percent, keeps the flake a faint background; it comes
    // first so that the title lies over it.
    motifs::snowflake(painter, {334, 118}, 50, 3.0, QColor(0x2b, 0x62, 0xa8, 38));

    QFont font = look::titleFont(46);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // The title is made a path rather than plain text so that one gradient runs through the letter
    // shapes, and so that its measured width is at hand for the version beside it.
    QPainterPath title;
    title.addText(QPointF(22, 152), font, utf8(settings::product_name));
    QLinearGradient fill(0, 116, 0, 154);
    fill.setColorAt(0.0, look::steel);
    fill.setColorAt(1.0, look::deepNavy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(title);

    // The version starts 12 pixels after the title's real right edge, so it moves along when the
    // product name or its font changes.
    motifs::text(painter, {title.boundingRect().right() + 12, 151},
                 QStringLiteral("wersja ") + utf8(settings::product_version), look::textFont(15), look::softInk);
    motifs::text(painter, {25, 176}, QStringLiteral("wycena szaf sterowniczych dla chłodnictwa i klimatyzacji"),
                 look::textFont(12), look::softInk);
}

void paintContactBlock(QPainter& painter)
{
    // The three baselines below, 207, 220 and 233, are 13 apart like the pieces Image13, Image12
    // and Image10, which begin at 196, 209 and 222. Each line thus sits in its own picture, 2
    // pixels above its lower edge; a different spacing would spread a line over two.
    const QFont font = look::textFont(11);
    motifs::text(painter, {blockLeft, 207}, utf8(settings::company_name), look::textFont(11, QFont::Bold), look::ink);
    motifs::text(painter, {blockLeft, 220},
                 utf8(settings::company_contact_person) + QStringLiteral(", ") + utf8(settings::order_recipient_street)
                     + QStringLiteral(", ") + utf8(settings::order_recipient_town),
                 font, look::ink);
    motifs::text(painter, {blockLeft, 233},
                 QStringLiteral("tel. ") + utf8(settings::order_contact_phone) + QStringLiteral(", fax ")
                     + utf8(settings::order_contact_fax) + QStringLiteral(", e-mail:"),
                 font, look::ink);
    // This line belongs to Image8, which covers x 24 to 167 and y 235 to 252. A longer address or
    // larger font would run on into Image9.
    motifs::linkText(painter, {blockLeft + 1, 247}, utf8(settings::order_contact_address), font, look::link);
}

void paintFooter(QPainter& painter)
{
    painter.fillRect(QRectF(0, footerTop, stripLeft, canvas.height() - footerTop), look::windowNavy);

    const QFont notice = look::textFont(10);
    // Both notice lines, at baselines 278 and 293, lie within the height of Image6, which covers y
    // 250 to 300 and starts at x 25, one pixel before the text.
    motifs::text(painter, {26, 278},
                 QStringLiteral("© %1 %2").arg(utf8(settings::author_year), utf8(settings::author_name)), notice,
                 look::onNavy);
    motifs::text(painter, {26, 293}, QStringLiteral("Wszelkie prawa zastrzeżone"), notice, look::onNavySoft);

    // The links in the regular face, at the size at which the longer address fits its 113-pixel
    // picture with room to spare before the strip; their labels match them.
    const QFont small = look::textFont(8);
    const QColor linkOnNavy(0xa9, 0xcf, 0xff);
    motifs::textRightAligned(painter, footerLabelRight, 278, QStringLiteral("program:"), small, look::onNavySoft);
    motifs::linkText(painter, {footerLinkLeft, 278}, utf8(settings::author_contact_address), small, linkOnNavy);
    motifs::textRightAligned(painter, footerLabelRight, 293, QStringLiteral("pytania:"), small, look::onNavySoft);
    motifs::linkText(painter, {footerLinkLeft, 293}, utf8(settings::order_contact_address), small, linkOnNavy);
}

void paintRightStrip(QPainter& painter)
{
    const QRectF strip(stripLeft, 0, canvas.width() - stripLeft, canvas.height());
    QLinearGradient fill(strip.topLeft(), strip.bottomLeft());
    fill.setColorAt(0.0, look::steel);
    fill.setColorAt(1.0, look::windowNavy);
    painter.fillRect(strip, fill);
    // This dark edge takes column 384, just left of the strip, which the earlier painters have
    // already filled. Image15 is exactly one pixel wide to show it.
    painter.fillRect(QRectF(stripLeft - 1, 0, 1, canvas.height()), look::windowNavy);
    // The flakes are centred at y 70, 116, 162, 208 and 254: below the close box, which ends at
    // 25, and above the canvas's lower edge at 301.
    for (int flake = 0; flake < 5; ++flake)
        motifs::snowflake(painter, {strip.center().x(), 70.0 + flake * 46}, 9, 1.1, QColor(255, 255, 255, 70));
    // The close box spans x 392 to 410 and y 7 to 25, so it lies whole inside Image16 (384 to 418,
    // 0 to 33). If moved, it must stay there, or the mark is cut between pictures.
    motifs::closeBox(painter, QRectF(392, 7, 18, 18), look::onNavy);
}

void paintBox(QPainter& painter)
{
    // The background goes first because its fills are opaque, and the strip last because its edge
    // line overlaps the other areas by one column.
    paintBackground(painter);
    paintLogoBand(painter);
    paintTitle(painter);
    paintContactBlock(painter);
    paintFooter(painter);
    paintRightStrip(painter);
}

} // namespace

void renderAboutBox(PictureSet& pictures)
{
    // The pieces and the whole design below are painted by the same function on the same canvas,
    // so a change to the drawing reaches both.
    pictures.jpegPieces(QStringLiteral("about"), canvas, pieces, paintBox);
}

QImage aboutBoxDesign()
{
    return renderDesign(canvas, 1, paintBox);
}
