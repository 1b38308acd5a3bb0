// Drawing motifs that recur across the pictures: the maker's emblem, snowflakes, close boxes, text.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace motifs {

// A six-armed ice crystal; `branches` adds the side twigs that only read at larger sizes.
void snowflake(QPainter& painter, QPointF centre, qreal radius, qreal penWidth, const QColor& colour,
               bool branches = true);

// The maker's logo: a navy-to-steel disc with a white ring and a snowflake.
void emblem(QPainter& painter, const QRectF& box);

// A small square with a cross, the close box of the borderless windows.
void closeBox(QPainter& painter, const QRectF& square, const QColor& colour);

// Text placed by its baseline; the right-aligned form ends at `right`.
void text(QPainter& painter, QPointF baselineStart, const QString& line, const QFont& font, const QColor& colour);
void textRightAligned(QPainter& painter, qreal right, qreal baseline, const QString& line, const QFont& font,
                      const QColor& colour);
qreal textWidth(const QString& line, const QFont& font);

// A link look: the text with a thin underline one pixel below the baseline.
void linkText(QPainter& painter, QPointF baselineStart, const QString& line, const QFont& font, const QColor& colour);

} // namespace motifs
