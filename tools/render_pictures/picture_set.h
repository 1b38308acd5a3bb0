// Writes rendered pictures into the resource folder, each at 1x and as an @2x variant, and the .qrc.
#pragma once

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// Paints in logical pixels; the painter is already scaled for the variant being rendered.
using Painting = std::function<void(QPainter&)>;

// A whole design as its pieces are cut from it, at one of the scales rendered (1 or 2).
QImage renderDesign(QSize canvas, int scale, const Painting& paint);

// A picture cut out of a larger design, named as its control.
struct Piece {
    const char* name;
    QRect rect;
};

class PictureSet {
public:
    explicit PictureSet(const QString& resourceDir);

    // Cuts every piece from one canvas, so neighbouring and overlapping pieces match exactly.
    void jpegPieces(const QString& folder, QSize canvas, std::span<const Piece> pieces, const Painting& paint);
    // `path` is relative to the resource folder and has no extension.
    void jpeg(const QString& path, QSize size, const QColor& background, const Painting& paint);
    void png(const QString& path, QSize size, const Painting& paint);
    // A PNG at one pixel size that stays out of the .qrc (desktop icon theme files).
    void unlistedPng(const QString& path, int pixelSize, QSize logicalSize, const Painting& paint);

    void writeQrc(const QString& fileName) const;

private:
    void save(const QImage& image, const QString& path, const char* format, bool listed);

    QDir m_root;
    QStringList m_listed;
};
