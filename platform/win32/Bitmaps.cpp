// Device-dependent bitmaps: the display depth, storage and palette, the bits layouts,
// bitmap resources and pictures.

#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/Metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtEndian>

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace win32 {
namespace detail {
namespace {

// The 8-bit palette: 8 levels of red and green, 4 of blue, evenly spread, so black,
// white and magenta are on it.
constexpr int redLevels = 8;
constexpr int greenLevels = 8;
constexpr int blueLevels = 4;

// Rounds to the nearest level, 127 being half of 255: intensity 128 is (128 * 7 + 127) / 255 = 4
// of 8 levels, and 2 of 4 levels.
int levelOf(int intensity, int levels)
{
    return (intensity * (levels - 1) + 127) / 255;
}

// The way back, also rounded: level 4 of 8 is (1020 + 3) / 7 = 146. The first and last level give
// exactly 0 and 255, and levelOf turns a result back into the same level, so quantizing twice
// changes nothing more. Needs at least two levels.
int intensityOf(int level, int levels)
{
    return (level * 255 + (levels - 1) / 2) / (levels - 1);
}

// Packs the levels as three bits of red, three of green and two of blue: white is 255, magenta 7
// << 5 | 3 = 227.
BYTE paletteIndex(QRgb rgb)
{
    return static_cast<BYTE>(levelOf(qRed(rgb), redLevels) << 5 | levelOf(qGreen(rgb), greenLevels) << 2
                             | levelOf(qBlue(rgb), blueLevels));
}

// Undoes the packing: 227 gives red level 7, green 0 and blue 3, which is magenta again.
QRgb paletteColour(BYTE index)
{
    return qRgb(intensityOf(index >> 5 & 7, redLevels), intensityOf(index >> 2 & 7, greenLevels),
                intensityOf(index & 3, blueLevels));
}

// A run of `count` pixels of the picture as stored, and back.
void encodePixels(int depth, const uchar* in, qsizetype count, BYTE* out)
{
    // At 16 and 24 bits the picture's format already has the stored layout, but for the byte order
    // of the 16-bit words. The default is 8 bits, whose picture is kept as 32-bit pixels and is
    // turned into palette indices here.
    switch (depth) {
    case 16:
        qToLittleEndian<quint16>(in, count, out);
        break;
    case 24:
        std::memcpy(out, in, static_cast<size_t>(count) * 3);
        break;
    case 32: {
        // 0xAARRGGBB as B, G, R and a 0 where the alpha was.
        const auto* pixels = reinterpret_cast<const QRgb*>(in);
        for (qsizetype x = 0; x < count; ++x)
            qToLittleEndian(static_cast<quint32>(pixels[x] & 0xFFFFFF), out + 4 * x);
        break;
    }
    default: {
        const auto* pixels = reinterpret_cast<const QRgb*>(in);
        for (qsizetype x = 0; x < count; ++x)
            out[x] = paletteIndex(pixels[x]);
        break;
    }
    }
}

// The reverse of encodePixels, for one row without its padding. At 32 bits the fourth byte is
// forced to 0xFF, so whatever was stored there the pixel is opaque; at 8 bits each index becomes
// its palette colour, which encodes to the same index again.
void decodePixels(int depth, const BYTE* in, qsizetype count, uchar* out)
{
    switch (depth) {
    case 16:
        qFromLittleEndian<quint16>(in, count, out);
        break;
    case 24:
        std::memcpy(out, in, static_cast<size_t>(count) * 3);
        break;
    case 32: {
        auto* pixels = reinterpret_cast<QRgb*>(out);
        for (qsizetype x = 0; x < count; ++x)
            pixels[x] = 0xFF000000 | qFromLittleEndian<quint32>(in + 4 * x);
        break;
    }
    default: {
        auto* pixels = reinterpret_cast<QRgb*>(out);
        for (qsizetype x = 0; x < count; ++x)
            pixels[x] = paletteColour(in[x]);
        break;
    }
    }
}

// A row of 0xFFRRGGBB pixels as the depth's bits, as Qt converts them for the
// picture (565 by dropping each channel's low bits), its padding cleared.
void storeRgb32Row(int depth, const QRgb* in, int count, BYTE* out, size_t stride)
{
    // Moves along with the pixels and stops behind the last one, where the padding to clear
    // begins.
    BYTE* at = out;
    switch (depth) {
    case 16:
        for (int x = 0; x < count; ++x, at += 2) {
            const QRgb c = in[x];
            // For example 0xFFFF8040 gives 0xF800 for red, 0x0400 for green and 0x0008 for blue,
            // together 0xFC08.
            qToLittleEndian(static_cast<quint16>((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F)), at);
        }
        break;
    case 24:
        for (int x = 0; x < count; ++x, at += 3) {
            at[0] = static_cast<BYTE>(in[x]);
            at[1] = static_cast<BYTE>(in[x] >> 8);
            at[2] = static_cast<BYTE>(in[x] >> 16);
        }
        break;
    // This is 32 bits: prepareBitmap, the caller, turns 8 bits away.
    default:
        for (int x = 0; x < count; ++x, at += 4)
            qToLittleEndian(static_cast<quint32>(in[x] & 0xFFFFFF), at);
        break;
    }
    std::memset(at, 0, stride - static_cast<size_t>(at - out));
}

// The first `count` bytes of bits as the program gives them, stored as they read
// back after a round through the picture: the bytes after each row's pixels as 0,
// and at 32 bits each pixel's fourth byte.
void storeBits(BYTE* out, const BYTE* in, size_t count, int depth, int width, size_t stride)
{
    if (depth == 32) {
        // The mask is put in stored order too, so that the fourth byte in memory is cleared
        // whatever the machine's byte order.
        const quint32 kept = qToLittleEndian<quint32>(0x00FFFFFF);
        // A count may end inside a pixel: of 10 bytes, 8 are masked and the last 2 copied as they
        // are, since neither is a fourth byte.
        const size_t whole = count / 4 * 4;
        for (size_t at = 0; at < whole; at += 4) {
            quint32 pixel;
            // Copied out and in because the program's buffer need not be aligned for 32-bit
            // access.
            std::memcpy(&pixel, in + at, 4);
            pixel &= kept;
            std::memcpy(out + at, &pixel, 4);
        }
        std::memcpy(out + whole, in + whole, count - whole);
        return;
    }
    std::memcpy(out, in, count);
    // Rows are padded to whole words: one byte at most, at 8 and 24 bits.
    const size_t used = static_cast<size_t>(width * depth / 8);
    if (used == stride)
        return;
    // Steps from one padding byte to the next: three pixels at 24 bits use 9 of 10 bytes, so bytes
    // 9, 19 and so on are cleared. The test against count keeps a short buffer from touching bytes
    // it does not cover.
    for (size_t padding = used; padding < count; padding += stride)
        out[padding] = 0;
}

size_t sizeOfBits(Bitmap& bitmap)
{
    // Asked first, because rect may resize a window's bitmap; the stride and height then belong to
    // the same size.
    const QRect area = bitmap.rect();
    return static_cast<size_t>(bitmap.stride()) * static_cast<size_t>(area.height());
}

// One folder for the whole program. While it is empty, LoadImageA finds nothing.
QString& resourceFolder()
{
    static QString folder;
    return folder;
}

// LR_LOADMAP3DCOLORS: the three greys of a classic bitmap take the desktop's shades.
void mapThreeDColours(QImage& image)
{
    // Gives pixels that can be read as QRgb with their alpha apart from the colour.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb shadow = bevelColour(Bevel::Shadow).rgb();
    // Without a system colour the fallback is the same 192 grey that it replaces, so the face
    // stays as it was.
    const QRgb face = systemColour(COLOR_BTNFACE).value_or(Qt::lightGray).rgb();
    const QRgb light = bevelColour(Bevel::Light).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Compared without regard to alpha, which is then kept: 0x80C0C0C0 with a face of
            // 0xD4D0C8 becomes 0x80D4D0C8. The match is exact, so a grey of 191 stays, and a
            // replaced pixel is not mapped a second time.
            const QRgb opaque = pixels[x] | 0xFF000000;
            const QRgb alpha = pixels[x] & 0xFF000000;
            if (opaque == qRgb(128, 128, 128))
                pixels[x] = alpha | (shadow & 0xFFFFFF);
            else if (opaque == qRgb(192, 192, 192))
                pixels[x] = alpha | (face & 0xFFFFFF);
            else if (opaque == qRgb(223, 223, 223))
                pixels[x] = alpha | (light & 0xFFFFFF);
        }
    }
}

// An id travels in the pointer's low 16 bits with nothing above them. Null passes this test as
// well, so LoadImageA rules it out beforehand.
bool isIntegerResource(LPCSTR name)
{
    return reinterpret_cast<std::uintptr_t>(name) >> 16 == 0;
}

} // namespace

QRect Bitmap::rect()
{
    follow();
    return image.rect();
}

// A bitmap is held in two forms, the program's bits and Qt's picture, with a flag for each that
// says whether it is current. At least one must be current at any time, as the other is made from
// it. Here the bits are made if they are stale.
const BYTE* Bitmap::storedBits()
{
    follow();
    if (!bitsCurrent) {
        const auto stride = static_cast<size_t>(this->stride());
        BYTE* out = reinterpret_cast<BYTE*>(bits.data());
        const int used = image.width() * depth / 8;
        for (int y = 0; y < image.height(); ++y) {
            BYTE* row = out + static_cast<size_t>(y) * stride;
            encodePixels(depth, image.constScanLine(y), image.width(), row);
            // The padding is cleared as well, because the buffer may have been allocated without
            // being filled.
            std::memset(row + used, 0, stride - static_cast<size_t>(used));
        }
        bitsCurrent = true;
    }
    return reinterpret_cast<const BYTE*>(bits.constData());
}

BYTE* Bitmap::writableBits()
{
    // The bits are brought up to date before the picture is given up: a caller may write a part of
    // them, and the rest must already hold what was painted.
    storedBits();
    imageCurrent = false;
    return reinterpret_cast<BYTE*>(bits.data());
}

QImage& Bitmap::pixels()
{
    // The opposite of storedBits: the picture is made from the bits if it is stale. Writing
    // through the result does not mark the bits stale; paintable is for that.
    follow();
    if (!imageCurrent) {
        const auto stride = static_cast<size_t>(this->stride());
        const BYTE* in = reinterpret_cast<const BYTE*>(bits.constData());
        for (int y = 0; y < image.height(); ++y)
            decodePixels(depth, in + static_cast<size_t>(y) * stride, image.width(), image.scanLine(y));
        imageCurrent = true;
    }
    return image;
}

QImage& Bitmap::paintable()
{
    // The picture must be complete before the bits are declared stale, or what only the bits held
    // would be lost.
    pixels();
    bitsCurrent = false;
    return image;
}

void Bitmap::share(Bitmap& other)
{
    // Made current in the other, so that it is not made again for every copy.
    other.storedBits();
    // Both buffers are Qt's shared data, so nothing is copied until one side is written. The depth
    // is not taken over: both bitmaps must already have the same one, or the picture's format
    // would not fit it.
    bits = other.bits;
    image = other.image;
    bitsCurrent = other.bitsCurrent;
    imageCurrent = other.imageCurrent;
}

void Bitmap::follow()
{
    if (!follows)
        return;
    // A widget without width or height still gets one pixel, since an image cannot be empty.
    const QSize size(std::max(1, follows->width()), std::max(1, follows->height()));
    if (size == image.size())
        return;
    // What it holds, read without following again.
    QWidget* widget = std::exchange(follows, nullptr);
    const QImage held = pixels();
    follows = widget;
    QImage resized(size, image.format());
    // The part that a larger widget uncovers shows its background: from 100 to 120 pixels wide,
    // the right 20 columns. When it shrinks, what lies outside is lost.
    resized.fill(widget->palette().color(widget->backgroundRole()));
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, held);
    painter.end();
    image = resized;
    // The background need not be on the 8-bit palette, so the whole picture is brought back to it.
    quantize(*this, image.rect());
    // Left unfilled, which holds only because the bits are marked stale below and storedBits
    // writes them before they are read.
    bits = QByteArray(static_cast<qsizetype>(stride()) * size.height(), Qt::Uninitialized);
    imageCurrent = true;
    bitsCurrent = false;
}

// 8 bits share the 32-bit format: Qt paints there in full colour and quantize then reduces the
// result to the palette.
QImage::Format storageFormat(int depth)
{
    switch (depth) {
    case 16:
        return QImage::Format_RGB16;
    case 24:
        return QImage::Format_BGR888;
    default:
        return QImage::Format_RGB32;
    }
}

std::shared_ptr<Bitmap> newBitmap(int depth, int width, int height)
{
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->depth = depth;
    bitmap->image = QImage(width, height, storageFormat(depth));
    // Qt gives a null image for a size it cannot allocate; callers then get no bitmap.
    if (bitmap->image.isNull())
        return nullptr;
    // Picture and bits both start as black, so they agree from the beginning.
    bitmap->image.fill(0);
    bitmap->bits = QByteArray(static_cast<qsizetype>(bitmap->stride()) * height, '\0');
    return bitmap;
}

// Changes the picture and no flag, so the picture has to be current and the caller marks the bits
// stale. Other depths need nothing, as their format holds no colours beyond their own. An area
// outside the picture is cut off; an empty one runs no loop.
void quantize(Bitmap& bitmap, const QRect& area)
{
    if (bitmap.depth != 8)
        return;
    const QRect clipped = area & bitmap.image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(bitmap.image.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            pixels[x] = paletteColour(paletteIndex(pixels[x]));
    }
}

QRgb storedColour(int depth, COLORREF colour)
{
    // Lets Qt round the colour by storing it in a single pixel of the same format, so the answer
    // matches what painting leaves behind.
    QImage pixel(1, 1, storageFormat(depth));
    pixel.setPixel(0, 0, toQColor(colour).rgb());
    const QRgb stored = pixel.pixel(0, 0);
    return depth == 8 ? paletteColour(paletteIndex(stored)) : stored;
}

quint32 storedValue(int depth, COLORREF colour)
{
    QImage pixel(1, 1, storageFormat(depth));
    pixel.setPixel(0, 0, storedColour(depth, colour));
    // Zeroed, so that a pixel of fewer than four bytes still reads as one number: red at 24 bits
    // is stored as 0, 0, 255 and gives 0xFF0000.
    BYTE bytes[4] = {};
    encodePixels(depth, pixel.constScanLine(0), 1, bytes);
    return qFromLittleEndian<quint32>(bytes);
}

// Read from whichever of the two is current.
COLORREF pixelColour(Bitmap& bitmap, int x, int y)
{
    // Saves making the bits for one pixel. 16 bits are left out because Qt widens a channel to the
    // full range, giving 255 for a full red, where the shifts below give 248.
    if (!bitmap.bitsCurrent && bitmap.depth != 16)
        return fromQRgb(bitmap.pixels().pixel(x, y));
    quint32 value = 0;
    if (bitmap.bitsCurrent) {
        const int bytes = std::max(1, bitmap.depth / 8);
        const BYTE* at = bitmap.storedBits() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.stride())
            + static_cast<size_t>(x * bytes);
        // The lowest byte comes first in memory, so it is read from the last to the first: 0x30,
        // 0x20, 0x10 becomes 0x102030.
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | at[i];
    } else {
        value = reinterpret_cast<const quint16*>(bitmap.pixels().constScanLine(y))[x];
    }
    switch (bitmap.depth) {
    case 16:
        // The low bits stay 0: 0xFC08 has the channels 31, 32 and 8 and gives 248, 128 and 64.
        return RGB(static_cast<BYTE>(value >> 11 << 3), static_cast<BYTE>((value >> 5 & 0x3F) << 2),
                   static_cast<BYTE>((value & 0x1F) << 3));
    case 24:
    case 32:
        return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value));
    default:
        return fromQRgb(paletteColour(static_cast<BYTE>(value)));
    }
}

// A COLORREF has red in its lowest byte and a QRgb has blue there, so colours pass channel by
// channel: 0x0000FF is red here.
QColor toQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF fromQRgb(QRgb rgb)
{
    return RGB(static_cast<BYTE>(qRed(rgb)), static_cast<BYTE>(qGreen(rgb)), static_cast<BYTE>(qBlue(rgb)));
}

QRect toQRect(const RECT& rect)
{
    // A RECT ends before its right and bottom edge, a QRect's corner is its last pixel: 0, 0, 10,
    // 5 ends at 9, 4 and is 10 x 5.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace detail

using namespace detail;

// The environment can force one of the four depths; another value is ignored. Otherwise the
// screen's depth is rounded up, 15 to 16 and 30 to 32, and without an application or screen it is
// 32. It is worked out again at every call.
int displayDepth()
{
    bool ok = false;
    const int forced = qEnvironmentVariableIntValue("WIN32_DISPLAY_DEPTH", &ok);
    if (ok && (forced == 8 || forced == 16 || forced == 24 || forced == 32))
        return forced;
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    const int depth = screen ? screen->depth() : 32;
    return depth <= 8 ? 8 : depth <= 16 ? 16 : depth <= 24 ? 24 : 32;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    int depth = displayDepth();
    if (hdc != 0) {
        const DeviceContext* dc = deviceContext(hdc);
        if (!dc)
            return 0;
        // Compatible with the DC's own bitmap, unless it still holds the shared default.
        if (const Bitmap* selected = bitmapOf(*dc); selected && !selected->shared)
            depth = selected->depth;
    }
    if (width < 0 || height < 0)
        return 0;
    // A size of 0 is accepted and becomes one pixel; a negative one was refused above.
    auto bitmap = newBitmap(depth, std::max(1, width), std::max(1, height));
    return bitmap ? bitmaps().add(bitmap) : 0;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer)
{
    Bitmap* bitmap = bitmaps().get(object);
    if (!bitmap)
        return 0;
    // Without a buffer the answer is the size it needs. A buffer that is too small gets nothing,
    // not a part.
    if (!buffer)
        return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const QRect area = bitmap->rect();
    BITMAP record;
    record.bmWidth = area.width();
    record.bmHeight = area.height();
    record.bmWidthBytes = bitmap->stride();
    record.bmPlanes = 1;
    record.bmBitsPixel = static_cast<WORD>(bitmap->depth);
    std::memcpy(buffer, &record, sizeof(BITMAP));
    return sizeof(BITMAP);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits)
{
    Bitmap* source = bitmaps().get(bitmap);
    if (!source || !bits || size <= 0)
        return 0;
    // Never more than the bitmap holds or the buffer takes. The size was found positive above, so
    // the cast cannot turn it into a huge number.
    const size_t count = std::min(sizeOfBits(*source), static_cast<size_t>(size));
    std::memcpy(bits, source->storedBits(), count);
    return static_cast<LONG>(count);
}

// A short buffer changes only the bytes it covers.
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits)
{
    Bitmap* target = bitmaps().get(bitmap);
    if (!target || !bits || size == 0)
        return 0;
    const size_t count = std::min(sizeOfBits(*target), static_cast<size_t>(size));
    // sizeOfBits has already let a window's bitmap take its new size, so count, width and stride
    // belong together. The program's bits are cleaned on the way in because the bits count as
    // current and are read back without a round through the picture.
    storeBits(target->writableBits(), static_cast<const BYTE*>(bits), count, target->depth, target->image.width(),
              static_cast<size_t>(target->stride()));
    return static_cast<LONG>(count);
}

void setResourceFolder(const QString& folder)
{
    resourceFolder() = folder;
}

// The result is a number dressed as a pointer and must not be read through; LoadImageA recognises
// it.
LPCSTR MAKEINTRESOURCEA(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_BITMAP || !name || resourceFolder().isEmpty())
        return 0;
    // Id 101 means 101.png in the resource folder. The test comes first because an id must not be
    // read as a string.
    const QString resource = isIntegerResource(name)
        ? QString::number(reinterpret_cast<std::uintptr_t>(name))
        : text::fromAnsi(QByteArray(name));
    QImage image(resourceFolder() + u'/' + resource + QStringLiteral(".png"));
    if (image.isNull())
        return 0;
    // A size of 0 keeps the picture's own, not its proportions. Fast scaling repeats or drops
    // pixels without blending them, so the exact greys are still there for the mapping that
    // follows.
    if (cx > 0 || cy > 0)
        image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (flags & LR_LOADMAP3DCOLORS)
        mapThreeDColours(image);
    return createBitmapFromImage(image);
}

PreparedBitmap prepareBitmap(const QImage& image, int depth)
{
    PreparedBitmap prepared;
    // The result stays empty for pictures that must be blended and for 8 bits, which need the
    // palette; createBitmapFromImage paints those instead.
    if (image.isNull() || image.hasAlphaChannel() || (depth != 16 && depth != 24 && depth != 32))
        return prepared;
    // Stored as painting the picture would store it, without a painter and without
    // clearing first. From 0xFFRRGGBB the bits are made directly and Qt's picture of
    // them only when wanted: a layer copied from bitmap to bitmap never needs one.
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->depth = depth;
    if (image.format() != QImage::Format_RGB32) {
        bitmap->image = image.convertToFormat(storageFormat(depth));
        if (bitmap->image.isNull())
            return prepared;
        bitmap->bits = QByteArray(static_cast<qsizetype>(bitmap->stride()) * image.height(), Qt::Uninitialized);
        // Here Qt has converted the picture, so the bits are the stale form and are made when
        // asked for.
        bitmap->bitsCurrent = false;
        prepared.bitmap_ = std::move(bitmap);
        return prepared;
    }
    bitmap->image = QImage(image.size(), storageFormat(depth));
    if (bitmap->image.isNull())
        return prepared;
    const auto stride = static_cast<size_t>(bitmap->stride());
    // Need not be filled: storeRgb32Row writes every byte of a row, its padding included.
    bitmap->bits = QByteArray(static_cast<qsizetype>(stride) * image.height(), Qt::Uninitialized);
    BYTE* out = reinterpret_cast<BYTE*>(bitmap->bits.data());
    for (int y = 0; y < image.height(); ++y)
        storeRgb32Row(depth, reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(),
                      out + static_cast<size_t>(y) * stride, stride);
    // The picture has the right size but was never drawn; without this its random memory would be
    // taken for pixels.
    bitmap->imageCurrent = false;
    prepared.bitmap_ = std::move(bitmap);
    return prepared;
}

HBITMAP adoptBitmap(PreparedBitmap prepared)
{
    return prepared.bitmap_ ? bitmaps().add(std::move(prepared.bitmap_)) : 0;
}

HBITMAP createBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    const int depth = displayDepth();
    // The painted way below remains for what prepareBitmap declines. There a transparent picture
    // is blended over the black of a new bitmap.
    if (PreparedBitmap prepared = prepareBitmap(image, depth))
        return adoptBitmap(std::move(prepared));
    auto bitmap = newBitmap(depth, image.width(), image.height());
    if (!bitmap)
        return 0;
    {
        SurfacePainter paint(*bitmap);
        paint.painter().drawImage(0, 0, image);
        paint.touched(image.rect());
    }
    return bitmaps().add(bitmap);
}

QImage bitmapImage(HBITMAP bitmap)
{
    Bitmap* source = bitmaps().get(bitmap);
    // The bits are turned into a picture first if they are newer. An unknown handle gives a null
    // image.
    return source ? source->pixels().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace win32
