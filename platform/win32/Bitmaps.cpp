// Device-dependent bitmaps: the display depth, storage and palette, the bits layouts,
// bitmap resources and pictures.

#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/Metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {
namespace detail {
namespace {

// The 8-bit palette: 8 levels of red and green, 4 of blue, evenly spread, so black,
// white and magenta are on it.
constexpr int redLevels = 8;
constexpr int greenLevels = 8;
constexpr int blueLevels = 4;

int levelOf(int intensity, int levels)
{
    return (intensity * (levels - 1) + 127) / 255;
}

int intensityOf(int level, int levels)
{
    return (level * 255 + (levels - 1) / 2) / (levels - 1);
}

BYTE paletteIndex(QRgb rgb)
{
    return static_cast<BYTE>(levelOf(qRed(rgb), redLevels) << 5 | levelOf(qGreen(rgb), greenLevels) << 2
                             | levelOf(qBlue(rgb), blueLevels));
}

QRgb paletteColour(BYTE index)
{
    return qRgb(intensityOf(index >> 5 & 7, redLevels), intensityOf(index >> 2 & 7, greenLevels),
                intensityOf(index & 3, blueLevels));
}

// `bytes` of bits: whole pixels, or at 24 bits whole rows with their padding. Copied
// word by word rather than byte by byte, and all rows in one run where they lie as
// the image's do: the previews copy their bits out and back for every layer they
// paint.
void encodePixels(int depth, const uchar* in, size_t bytes, BYTE* out)
{
    const auto count = static_cast<qsizetype>(bytes / static_cast<size_t>(std::max(1, depth / 8)));
    switch (depth) {
    case 16:
        qToLittleEndian<quint16>(in, count, out);
        break;
    case 24:
        std::memcpy(out, in, bytes);
        break;
    case 32: {
        // 0xAARRGGBB as B, G, R and a 0 where the alpha was.
        const auto* pixels = reinterpret_cast<const QRgb*>(in);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            for (qsizetype x = 0; x < count; ++x) {
                const quint32 value = pixels[x] & 0xFFFFFF;
                std::memcpy(out + 4 * x, &value, 4);
            }
        } else {
            for (qsizetype x = 0; x < count; ++x)
                qToLittleEndian(static_cast<quint32>(pixels[x] & 0xFFFFFF), out + 4 * x);
        }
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

void decodePixels(int depth, const BYTE* in, size_t bytes, uchar* out)
{
    const auto count = static_cast<qsizetype>(bytes / static_cast<size_t>(std::max(1, depth / 8)));
    switch (depth) {
    case 16:
        qFromLittleEndian<quint16>(in, count, out);
        break;
    case 24:
        std::memcpy(out, in, bytes);
        break;
    case 32: {
        auto* pixels = reinterpret_cast<QRgb*>(out);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            for (qsizetype x = 0; x < count; ++x) {
                quint32 value;
                std::memcpy(&value, in + 4 * x, 4);
                pixels[x] = value | 0xFF000000;
            }
        } else {
            for (qsizetype x = 0; x < count; ++x)
                pixels[x] = 0xFF000000 | (qFromLittleEndian<quint32>(in + 4 * x) & 0xFFFFFF);
        }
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

size_t sizeOfBits(Bitmap& bitmap)
{
    // The window's size first: the stride is of the image as it follows the window.
    const auto height = static_cast<size_t>(bitmap.pixels().height());
    return static_cast<size_t>(bitmap.stride()) * height;
}

// Whether the bits' rows are as long as the image's.
bool oneRun(const Bitmap& bitmap)
{
    return bitmap.stride() == bitmap.image.bytesPerLine();
}

// Into a buffer of sizeOfBits; the bytes after each row's pixels are 0.
void encodeInto(Bitmap& bitmap, BYTE* bits)
{
    const QImage& image = bitmap.pixels();
    const int height = image.height();
    const auto stride = static_cast<size_t>(bitmap.stride());
    const size_t used = static_cast<size_t>(image.width() * bitmap.depth / 8);
    if (oneRun(bitmap)) {
        encodePixels(bitmap.depth, image.constBits(), stride * static_cast<size_t>(height), bits);
        if (used < stride)
            for (int y = 0; y < height; ++y)
                std::memset(bits + static_cast<size_t>(y) * stride + used, 0, stride - used);
        return;
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits + static_cast<size_t>(y) * stride;
        encodePixels(bitmap.depth, image.constScanLine(y), used, row);
        std::memset(row + used, 0, stride - used);
    }
}

std::vector<BYTE> encode(Bitmap& bitmap)
{
    std::vector<BYTE> bits(sizeOfBits(bitmap));
    encodeInto(bitmap, bits.data());
    return bits;
}

void decodeFrom(Bitmap& bitmap, const BYTE* bits)
{
    QImage& image = bitmap.image;
    const int height = image.height();
    const auto stride = static_cast<size_t>(bitmap.stride());
    if (oneRun(bitmap)) {
        decodePixels(bitmap.depth, bits, stride * static_cast<size_t>(height), image.bits());
        return;
    }
    const size_t used = static_cast<size_t>(image.width() * bitmap.depth / 8);
    for (int y = 0; y < height; ++y)
        decodePixels(bitmap.depth, bits + static_cast<size_t>(y) * stride, used, image.scanLine(y));
}

QString& resourceFolder()
{
    static QString folder;
    return folder;
}

// LR_LOADMAP3DCOLORS: the three greys of a classic bitmap take the desktop's shades.
void mapThreeDColours(QImage& image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb shadow = bevelColour(Bevel::Shadow).rgb();
    const QRgb face = systemColour(COLOR_BTNFACE).value_or(Qt::lightGray).rgb();
    const QRgb light = bevelColour(Bevel::Light).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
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

bool isIntegerResource(LPCSTR name)
{
    return reinterpret_cast<std::uintptr_t>(name) >> 16 == 0;
}

} // namespace

QImage& Bitmap::pixels()
{
    if (!follows)
        return image;
    const QSize size(std::max(1, follows->width()), std::max(1, follows->height()));
    if (size != image.size()) {
        QImage resized(size, image.format());
        resized.fill(follows->palette().color(follows->backgroundRole()));
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
        painter.end();
        image = resized;
        quantize(*this, image.rect());
    }
    return image;
}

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
    if (bitmap->image.isNull())
        return nullptr;
    bitmap->image.fill(0);
    return bitmap;
}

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
    QImage pixel(1, 1, storageFormat(depth));
    pixel.setPixel(0, 0, toQColor(colour).rgb());
    const QRgb stored = pixel.pixel(0, 0);
    return depth == 8 ? paletteColour(paletteIndex(stored)) : stored;
}

COLORREF pixelColour(const Bitmap& bitmap, int x, int y)
{
    if (bitmap.depth != 16)
        return fromQRgb(bitmap.image.pixel(x, y));
    const quint16 word = reinterpret_cast<const quint16*>(bitmap.image.constScanLine(y))[x];
    return RGB(static_cast<BYTE>(word >> 11 << 3), static_cast<BYTE>((word >> 5 & 0x3F) << 2),
               static_cast<BYTE>((word & 0x1F) << 3));
}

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
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace detail

using namespace detail;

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
    auto bitmap = newBitmap(depth, std::max(1, width), std::max(1, height));
    return bitmap ? bitmaps().add(bitmap) : 0;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer)
{
    Bitmap* bitmap = bitmaps().get(object);
    if (!bitmap)
        return 0;
    if (!buffer)
        return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const QImage& image = bitmap->pixels();
    BITMAP record;
    record.bmWidth = image.width();
    record.bmHeight = image.height();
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
    if (static_cast<size_t>(size) >= sizeOfBits(*source)) {
        encodeInto(*source, static_cast<BYTE*>(bits));
        return static_cast<LONG>(sizeOfBits(*source));
    }
    const std::vector<BYTE> all = encode(*source);
    const size_t count = std::min(all.size(), static_cast<size_t>(size));
    std::memcpy(bits, all.data(), count);
    return static_cast<LONG>(count);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits)
{
    Bitmap* target = bitmaps().get(bitmap);
    if (!target || !bits || size == 0)
        return 0;
    if (static_cast<size_t>(size) >= sizeOfBits(*target)) {
        decodeFrom(*target, static_cast<const BYTE*>(bits));
        return static_cast<LONG>(sizeOfBits(*target));
    }
    // A short buffer changes only the bytes it covers.
    std::vector<BYTE> all = encode(*target);
    std::memcpy(all.data(), bits, size);
    decodeFrom(*target, all.data());
    return static_cast<LONG>(size);
}

void setResourceFolder(const QString& folder)
{
    resourceFolder() = folder;
}

LPCSTR MAKEINTRESOURCEA(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_BITMAP || !name || resourceFolder().isEmpty())
        return 0;
    const QString resource = isIntegerResource(name)
        ? QString::number(reinterpret_cast<std::uintptr_t>(name))
        : text::fromAnsi(QByteArray(name));
    QImage image(resourceFolder() + u'/' + resource + QStringLiteral(".png"));
    if (image.isNull())
        return 0;
    if (cx > 0 || cy > 0)
        image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (flags & LR_LOADMAP3DCOLORS)
        mapThreeDColours(image);
    return createBitmapFromImage(image);
}

HBITMAP createBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    auto bitmap = newBitmap(displayDepth(), image.width(), image.height());
    if (!bitmap)
        return 0;
    {
        SurfacePainter paint(*bitmap);
        paint.painter().drawImage(0, 0, image);
        paint.touched(bitmap->image.rect());
    }
    return bitmaps().add(bitmap);
}

QImage bitmapImage(HBITMAP bitmap)
{
    Bitmap* source = bitmaps().get(bitmap);
    return source ? source->pixels().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace win32
