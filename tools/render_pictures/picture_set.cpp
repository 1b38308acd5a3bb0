// Rendering at a scale, cropping, JPEG/PNG output and the resource list.
#include "tools/render_pictures/picture_set.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int jpegQuality = 92;
constexpr int scales[] = {1, 2};
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr int dotsPerMetreAt96Dpi = 3780;

QImage render(QSize logicalSize, qreal scale, QImage::Format format, const QColor& fill, const Painting& paint)
{
    QImage image(QSize(qRound(logicalSize.width() * scale), qRound(logicalSize.height() * scale)), format);
    image.setDotsPerMeterX(dotsPerMetreAt96Dpi);
    image.setDotsPerMeterY(dotsPerMetreAt96Dpi);
    // A new QImage holds uninitialised pixels, so the fill has to come before any painting.
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    paint(painter);
    return image;
}

QString variantPath(const QString& path, int scale, const char* extension)
{
    return scale == 1 ? QStringLiteral("%1.%2").arg(path, extension)
                      : QStringLiteral("%1@%2x.%3").arg(path).arg(scale).arg(extension);
}

[[noreturn]] void fail(const QString& message)
{
    // Pictures saved before the failure stay on disk, but the run ends before writeQrc can finish
    // a new list.
    std::fprintf(stderr, "render_pictures: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

} // namespace

PictureSet::PictureSet(const QString& resourceDir)
    : m_root(resourceDir)
{
}

QImage renderDesign(QSize canvas, int scale, const Painting& paint)
{
    return render(canvas, scale, QImage::Format_RGB32, Qt::white, paint);
}

void PictureSet::jpegPieces(const QString& folder, QSize canvas, std::span<const Piece> pieces, const Painting& paint)
{
    // The canvas is painted once per scale and then cut, not once per piece.
    for (const int scale : scales) {
        const QImage whole = renderDesign(canvas, scale, paint);
        for (const Piece& piece : pieces) {
            // Pieces are given in logical units: {504, 0, 30, 23} is cut as {1008, 0, 60, 46} at
            // scale 2. They must lie within the canvas, since copy fills whatever lies outside it
            // with black.
            const QRect cut(piece.rect.topLeft() * scale, piece.rect.size() * scale);
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(piece.name);
            save(whole.copy(cut), variantPath(path, scale, "jpg"), "jpeg", true);
        }
    }
}

void PictureSet::jpeg(const QString& path, QSize size, const QColor& background, const Painting& paint)
{
    for (const int scale : scales)
        save(render(size, scale, QImage::Format_RGB32, background, paint), variantPath(path, scale, "jpg"), "jpeg",
             true);
}

void PictureSet::png(const QString& path, QSize size, const Painting& paint)
{
    for (const int scale : scales) {
        // Painting blends in premultiplied alpha, which QPainter handles best; the result is then
        // converted to the straight alpha that PNG stores.
        const QImage image = render(size, scale, QImage::Format_ARGB32_Premultiplied, Qt::transparent, paint);
        save(image.convertToFormat(QImage::Format_ARGB32), variantPath(path, scale, "png"), "png", true);
    }
}

void PictureSet::unlistedPng(const QString& path, int pixelSize, QSize logicalSize, const Painting& paint)
{
    // The width alone sets the scale and the height follows: 48 pixels for a 32 x 32 design gives
    // 1.5. The logical width must not be zero.
    const qreal scale = qreal(pixelSize) / logicalSize.width();
    const QImage image = render(logicalSize, scale, QImage::Format_ARGB32_Premultiplied, Qt::transparent, paint);
    save(image.convertToFormat(QImage::Format_ARGB32), path + QStringLiteral(".png"), "png", false);
}

void PictureSet::save(const QImage& image, const QString& path, const char* format, bool listed)
{
    const QString fileName = m_root.filePath(path);
    if (!m_root.mkpath(QFileInfo(path).path()))
        fail(QStringLiteral("cannot create the folder of %1").arg(fileName));
    QImageWriter writer(fileName, format);
    // PNG keeps the writer's default, because there the quality setting would only change the
    // compression.
    if (QByteArray(format) == "jpeg")
        writer.setQuality(jpegQuality);
    if (!writer.write(image))
        fail(QStringLiteral("cannot write %1: %2").arg(fileName, writer.errorString()));
    // The path is recorded only after a successful write, and relative to the root, because the
    // .qrc lies there and names its files relative to itself.
    if (listed)
        m_listed.append(path);
}

void PictureSet::writeQrc(const QString& fileName) const
{
    // Sorting a copy keeps the list the same when the drawing order changes. Pictures saved after
    // this call are not listed, so it has to come last.
    QStringList paths = m_listed;
    paths.sort();
    QFile qrc(m_root.filePath(fileName));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        fail(QStringLiteral("cannot write %1").arg(qrc.fileName()));
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<!-- Written by tools/render_pictures; render again instead of editing. -->\n"
           "<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& path : paths)
        out << "    <file>" << path << "</file>\n";
    out << "</qresource>\n</RCC>\n";
}
