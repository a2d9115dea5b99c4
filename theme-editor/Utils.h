#pragma once

#include <QRect>

namespace lumarq {

// The rectangle grown by N pixels on every side; a negative N shrinks it.
QRect InflateRectBy(const QRect& Rect, int N);

} // namespace lumarq
