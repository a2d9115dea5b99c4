/*
 * Fills rectangles and draws one-pixel frames as four thin fills rather than with a pen, so that
 * pen width and line rules cannot shift an edge.
 */
#include "platform/vcl/Canvas.h"

#include <QPainter>

namespace vcl {

void frameRect(QPainter& painter, const QRect& rect, const QColor& color)
{
    // At width 0, right() is left() - 1, so the side fills would still draw, one of them outside
    // the rectangle.
    if (rect.isEmpty())
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

void fillRect(QPainter& painter, const QRect& rect, const QColor& color)
{
    if (!rect.isEmpty())
        painter.fillRect(rect, color);
}

} // namespace vcl
