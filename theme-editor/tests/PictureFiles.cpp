/*
 * Writes small pictures for the tests: one-colour JPEGs through Qt and GIFs byte by byte. writeGif
 * gathers a palette shared by the frames, writes header and colour table, then adds for each frame
 * a delay, a descriptor and the pixel codes from imageData. The codes are kept one byte wide, so
 * no bit packing is needed. Failures are reported through gtest assertions, which end the writer
 * but not the calling test.
 */
#include "PictureFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumarq {
namespace {

// Low byte first, as GIF wants it: 300 becomes 44, 1. Bits above the sixteenth are dropped.
void put16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8 & 0xFF));
}

// With a minimum code size of 7 every code is 8 bits wide as long as the decoder's table
// stays below 256 entries, so a clear code every 100 pixels lets each pixel be one byte.
QByteArray imageData(const QImage& frame, const QList<QRgb>& palette)
{
    // The two control codes follow directly after the palette indices 0 to 127.
    constexpr char Clear = char(128);
    constexpr char End = char(129);
    QByteArray codes(1, Clear);
    int run = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // True before pixels 101, 201 and so on. The count restarts at 1 because the pixel
            // written next already belongs to the new run.
            if (run++ == 100) {
                codes.append(Clear);
                run = 1;
            }
            // The palette must hold the colour, or indexOf gives -1 and a wrong code; writeGif
            // collects it from these same frames.
            codes.append(static_cast<char>(palette.indexOf(frame.pixel(x, y))));
        }
    codes.append(End);

    // Code size first, then blocks of at most 255 bytes, each led by its length, then an empty
    // one. A 40 x 30 frame has 1200 pixels, 12 clear codes and an end code: 1213 bytes in five
    // blocks.
    QByteArray blocks(1, 7);
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        blocks.append(static_cast<char>(block.size()));
        blocks.append(block);
    }
    blocks.append('\0');
    return blocks;
}

} // namespace

QImage filled(QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void writeJpeg(const QString& path, QSize size, const QColor& color)
{
    ASSERT_TRUE(filled(size, color).save(path, "JPEG"));
}

void writeGif(const QString& path, const QList<QImage>& frames)
{
    ASSERT_FALSE(frames.isEmpty());
    QList<QRgb> palette;
    for (const QImage& frame : frames)
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (!palette.contains(frame.pixel(x, y)))
                    palette.append(frame.pixel(x, y));
    // Index 128 would collide with the clear code.
    ASSERT_LE(palette.size(), 128);

    // The first frame's size is written for every frame, so the frames must be equally large.
    const QSize size = frames.first().size();
    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0xF6)); // a global table of 128 colours
    out.append(2, '\0');
    // The header promises 128 entries, so the unused ones are filled with black.
    for (int i = 0; i < 128; ++i) {
        const QRgb c = i < palette.size() ? palette.at(i) : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // The loop block is written only when there is something to repeat. Its length is given
    // because the bytes contain zeros, at which a plain C string would end.
    if (frames.size() > 1)
        out.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (const QImage& frame : frames) {
        out.append(QByteArray("\x21\xF9\x04\x00", 4));
        // The delay counts hundredths of a second.
        put16(out, 10);
        out.append(2, '\0');
        out.append(',');
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append('\0');
        out.append(imageData(frame, palette));
    }
    out.append(';');

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(out), out.size());
}

} // namespace lumarq
