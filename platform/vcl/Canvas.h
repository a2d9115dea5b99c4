#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace vcl {

// Rectangles follow the Windows convention here: a rectangle covers the pixels from
// left() to right() and top() to bottom() inclusive, as QRect does, so the frame lies
// on exactly those edge pixels.
void frameRect(QPainter& painter, const QRect& rect, const QColor& color);
void fillRect(QPainter& painter, const QRect& rect, const QColor& color);

} // namespace vcl
