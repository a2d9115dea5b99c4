#include "theme-editor/Utils.h"

#include <QFileInfo>

namespace lumarq {

QRect InflateRectBy(const QRect& Rect, int N)
{
    return Rect.adjusted(-N, -N, N, N);
}

bool FileExists(const QString& Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

} // namespace lumarq
