#include "theme-editor/Utils.h"

namespace lumarq {

QRect InflateRectBy(const QRect& Rect, int N)
{
    return Rect.adjusted(-N, -N, N, N);
}

} // namespace lumarq
