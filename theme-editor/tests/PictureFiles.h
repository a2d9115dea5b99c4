#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace lumarq {

// A JPEG of one colour (Qt writes JPEG; the colour comes back only about right).
void writeJpeg(const QString& path, QSize size, const QColor& color);

// A GIF of the frames, each shown for a tenth of a second, looping; at most 128
// colours in all. Qt reads GIF but cannot write it.
void writeGif(const QString& path, const QList<QImage>& frames);

// A picture of one colour.
QImage filled(QSize size, const QColor& color);

} // namespace lumarq
