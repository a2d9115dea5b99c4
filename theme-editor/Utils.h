#pragma once

#include <QRect>
#include <QString>

namespace lumarq {

// The rectangle grown by N pixels on every side; a negative N shrinks it.
QRect InflateRectBy(const QRect& Rect, int N);

// Whether the path names an existing regular file: a folder does not count.
bool FileExists(const QString& Path);

} // namespace lumarq
