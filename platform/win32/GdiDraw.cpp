// The drawing calls: fills, edges, icons, block transfers and single pixels.

#include "platform/win32/GdiObjects.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace win32 {
namespace detail {

SurfacePainter::SurfacePainter(Bitmap& bitmap)
    : bitmap_(bitmap)
    , painter_(&bitmap.paintable())
{
}

SurfacePainter::~SurfacePainter()
{
    painter_.end();
    quantize(bitmap_, touched_);
    // Whatever read the bits while the painter was open read them before its drawing.
    bitmap_.bitsCurrent = false;
}

namespace {

// Gives nullptr when either the DC or the bitmap it names cannot be found, so callers need one
// check for both.
Bitmap* surfaceOf(HDC hdc)
{
    const DeviceContext* dc = deviceContext(hdc);
    return dc ? bitmapOf(*dc) : nullptr;
}

// A row of whole words: each pixel that is not the key replaces the target's, chosen
// rather than branched on so that the compiler runs it in vectors.
template <typename Word>
void copyWordsUnless(const BYTE* in, BYTE* out, int count, quint32 key)
{
    const Word keyed = qToLittleEndian(static_cast<Word>(key));
    for (int x = 0; x < count; ++x) {
        Word pixel;
        Word kept;
        std::memcpy(&pixel, in + x * sizeof(Word), sizeof(Word));
        std::memcpy(&kept, out + x * sizeof(Word), sizeof(Word));
        const Word chosen = pixel != keyed ? pixel : kept;
        std::memcpy(out + x * sizeof(Word), &chosen, sizeof(Word));
    }
}

// Three bytes a pixel: read four at a time where the row goes on, written as three.
void copyTriplesUnless(const BYTE* in, BYTE* out, int count, quint32 key)
{
    const quint32 mask = qToLittleEndian<quint32>(0xFFFFFF);
    const quint32 keyed = qToLittleEndian(key);
    for (int x = 0; x < count; ++x) {
        const BYTE* pixel = in + 3 * x;
        quint32 value = 0;
        if (x + 1 < count)
            std::memcpy(&value, pixel, 4);
        else
            std::memcpy(&value, pixel, 3);
        if ((value & mask) != keyed)
            std::memcpy(out + 3 * x, pixel, 3);
    }
}

// Between bitmaps of one depth, compared and copied as they are stored.
void copyUnlessKey(Bitmap& origin, const QRect& area, Bitmap& target, QPoint at, COLORREF key)
{
    const quint32 keyed = storedValue(origin.depth, key);
    const QRect clipped = QRect(at, area.size()) & target.rect();
    if (clipped.isEmpty())
        return;
    const int bytes = std::max(1, origin.depth / 8);
    const auto fromStride = static_cast<size_t>(origin.stride());
    const auto toStride = static_cast<size_t>(target.stride());
    const BYTE* from = origin.storedBits() + static_cast<size_t>((clipped.left() - at.x() + area.x()) * bytes);
    BYTE* to = target.writableBits() + static_cast<size_t>(clipped.left() * bytes);
    for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
        const BYTE* in = from + static_cast<size_t>(row - at.y() + area.y()) * fromStride;
        BYTE* out = to + static_cast<size_t>(row) * toStride;
        switch (bytes) {
        case 1:
            copyWordsUnless<quint8>(in, out, clipped.width(), keyed);
            break;
        case 2:
            copyWordsUnless<quint16>(in, out, clipped.width(), keyed);
            break;
        case 3:
            copyTriplesUnless(in, out, clipped.width(), keyed);
            break;
        default:
            copyWordsUnless<quint32>(in, out, clipped.width(), keyed);
            break;
        }
    }
}

// Skips empty spans, which do occur: in a rectangle one pixel wide with a right side, the top line
// has width 1 - 1 = 0.
void fillSpan(QPainter& painter, int left, int top, int width, int height, const QColor& colour)
{
    if (width > 0 && height > 0)
        painter.fillRect(QRect(left, top, width, height), colour);
}

// One border of an edge: the top and left lines in one shade, the bottom and right in
// another. The bottom and right lines take the corners they share with the others.
void drawBorder(QPainter& painter, const RECT& r, const QColor& topLeft, const QColor& bottomRight, UINT sides)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return;
    // With all sides on a 10 x 10 rectangle at 0, 0, the top line covers columns 0 to 8 and the
    // left line rows 0 to 8, while the bottom and right lines cover 0 to 9. A side that is not
    // drawn takes no corner, so the top line then runs the full width.
    const int rightCorner = sides & BF_RIGHT ? 1 : 0;
    const int bottomCorner = sides & BF_BOTTOM ? 1 : 0;
    if (sides & BF_TOP)
        fillSpan(painter, r.left, r.top, width - rightCorner, 1, topLeft);
    if (sides & BF_LEFT)
        fillSpan(painter, r.left, r.top, 1, height - bottomCorner, topLeft);
    if (sides & BF_BOTTOM)
        fillSpan(painter, r.left, r.bottom - 1, width, 1, bottomRight);
    if (sides & BF_RIGHT)
        fillSpan(painter, r.right - 1, r.top, 1, height, bottomRight);
}

// Only the sides that were drawn move inwards, so the inner border still reaches the rectangle's
// edge on an open side.
void shrink(RECT& r, UINT sides)
{
    if (sides & BF_LEFT)
        r.left++;
    if (sides & BF_TOP)
        r.top++;
    if (sides & BF_RIGHT)
        r.right--;
    if (sides & BF_BOTTOM)
        r.bottom--;
}

// The icon's shape as a monochrome copy would hold it: every opaque pixel that is not
// white, in one colour.
QImage silhouette(const QImage& icon, const QColor& colour)
{
    QImage shape(icon.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    const QRgb ink = colour.rgb() | 0xFF000000;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Scaling can leave soft edges; a pixel counts as part of the shape from an alpha of
            // 128, about half.
            if (qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != 0xFFFFFF)
                shape.setPixel(x, y, ink);
        }
    return shape;
}

} // namespace
} // namespace detail

using namespace detail;

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Bitmap* surface = surfaceOf(hdc);
    const Brush* fill = brushes().get(brush);
    if (!surface || !fill || !rect)
        return 0;
    // An empty rectangle is a success with nothing to draw.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return TRUE;
    const QRect area = toQRect(*rect);
    SurfacePainter paint(*surface);
    paint.painter().fillRect(area, fill->qBrush());
    // Reported before the return, where the destructor of paint uses it.
    paint.touched(area);
    return TRUE;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    Bitmap* surface = surfaceOf(hdc);
    if (!surface || !rect)
        return FALSE;
    struct Layer {
        UINT raised;
        UINT sunken;
        Bevel raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
    };
    static constexpr Layer layers[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, Bevel::Light, Bevel::DarkShadow, Bevel::Shadow, Bevel::Highlight},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, Bevel::Highlight, Bevel::Shadow, Bevel::DarkShadow, Bevel::Light},
    };
    const UINT sides = flags & BF_RECT;
    // A working copy: the caller's rectangle is left unchanged.
    RECT r = *rect;
    SurfacePainter paint(*surface);
    // The outer layer comes first and shrinks r for the inner one. EDGE_RAISED on 0, 0, 10, 10
    // draws its outer border there and its inner one on 1, 1, 9, 9. A layer with no bit set
    // shrinks nothing, so an inner border on its own lands on the outermost pixels.
    for (const Layer& layer : layers) {
        // If both bits of a layer are set, raised wins.
        if (edge & layer.raised)
            drawBorder(paint.painter(), r, bevelColour(layer.raisedTopLeft), bevelColour(layer.raisedBottomRight), sides);
        else if (edge & layer.sunken)
            drawBorder(paint.painter(), r, bevelColour(layer.sunkenTopLeft), bevelColour(layer.sunkenBottomRight), sides);
        else
            continue;
        shrink(r, sides);
    }
    if (rect->right > rect->left && rect->bottom > rect->top)
        paint.touched(toQRect(*rect));
    return TRUE;
}

// Takes data as an icon handle and ignores the brush, the callback and the extra value.
BOOL DrawStateA(HDC hdc, HBRUSH, DRAWSTATEPROC, LPARAM data, WPARAM, int x, int y, int cx, int cy, UINT flags)
{
    Bitmap* surface = surfaceOf(hdc);
    const Icon* icon = icons().get(static_cast<HICON>(data));
    if (!surface || !icon || (flags & 0xF) != DST_ICON)
        return FALSE;
    QImage image = icon->image;
    // Scales only when both sizes are positive; if either is 0 or less, the icon keeps its own
    // size.
    if (cx > 0 && cy > 0 && image.size() != QSize(cx, cy))
        image = image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    SurfacePainter paint(*surface);
    if (flags & DSS_DISABLED) {
        // Embossed: the shape in the highlight one pixel down and right, then in the
        // shadow at its place.
        paint.painter().drawImage(x + 1, y + 1, silhouette(image, bevelColour(Bevel::Highlight)));
        paint.painter().drawImage(x, y, silhouette(image, bevelColour(Bevel::Shadow)));
        // One pixel more each way takes in the shifted highlight: a 16 x 16 icon touches 17 x 17.
        paint.touched(QRect(x, y, image.width() + 1, image.height() + 1));
    } else {
        paint.painter().drawImage(x, y, image);
        paint.touched(QRect(QPoint(x, y), image.size()));
    }
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sourceX, int sourceY, DWORD rop)
{
    Bitmap* target = surfaceOf(dest);
    Bitmap* origin = surfaceOf(source);
    if (!target || !origin || rop != SRCCOPY || cx < 0 || cy < 0)
        return FALSE;
    const QRect from = QRect(sourceX, sourceY, cx, cy) & origin->rect();
    if (from.isEmpty())
        return TRUE;
    const QPoint offset(x - sourceX, y - sourceY);
    // Between two bitmaps of one depth the rows are copied as they are stored.
    if (origin != target && origin->depth == target->depth) {
        const QRect to = from.translated(offset) & target->rect();
        // A whole bitmap onto one of its size shares the pixels until either is drawn on.
        if (from == origin->rect() && to == target->rect() && from == to) {
            target->share(*origin);
            return TRUE;
        }
        if (to.isEmpty())
            return TRUE;
        // A target Qt drew on last is copied into in its picture, which has the same
        // layout at one depth, rather than made into bits and back for each transfer
        // (the origin's picture, made once, is kept beside its bits).
        const bool inPictures = !target->bitsCurrent;
        const int bytes = inPictures ? target->pixels().depth() / 8 : std::max(1, target->depth / 8);
        const BYTE* in = inPictures ? origin->pixels().constBits() : origin->storedBits();
        const auto fromStride = static_cast<size_t>(inPictures ? origin->pixels().bytesPerLine() : origin->stride());
        BYTE* out = inPictures ? target->paintable().bits() : target->writableBits();
        const auto toStride = static_cast<size_t>(inPictures ? target->pixels().bytesPerLine() : target->stride());
        for (int row = to.top(); row <= to.bottom(); ++row)
            std::memcpy(out + static_cast<size_t>(row) * toStride + static_cast<size_t>(to.left() * bytes),
                        in + static_cast<size_t>(row - offset.y()) * fromStride
                            + static_cast<size_t>((to.left() - offset.x()) * bytes),
                        static_cast<size_t>(to.width() * bytes));
        return TRUE;
    }
    // Copied first, so a transfer within one bitmap reads what was there before.
    const QImage piece = origin->pixels().copy(from);
    const QPoint to = from.topLeft() + offset;
    SurfacePainter paint(*target);
    paint.painter().setCompositionMode(QPainter::CompositionMode_Source);
    paint.painter().drawImage(to, piece);
    paint.touched(QRect(to, piece.size()));
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sourceX, int sourceY, int sourceCx,
                    int sourceCy, UINT key)
{
    Bitmap* target = surfaceOf(dest);
    Bitmap* origin = surfaceOf(source);
    if (!target || !origin || cx <= 0 || cy <= 0 || sourceCx <= 0 || sourceCy <= 0)
        return FALSE;
    const QRect from(sourceX, sourceY, sourceCx, sourceCy);
    if (!origin->rect().contains(from))
        return FALSE;
    if (origin != target && origin->depth == target->depth && from.size() == QSize(cx, cy)) {
        copyUnlessKey(*origin, from, *target, QPoint(x, y), key);
        return TRUE;
    }
    QImage piece = origin->pixels().copy(from).convertToFormat(QImage::Format_ARGB32);
    const QRgb keyed = storedColour(origin->depth, key) & 0xFFFFFF;
    for (int row = 0; row < piece.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(piece.scanLine(row));
        for (int column = 0; column < piece.width(); ++column)
            if ((pixels[column] & 0xFFFFFF) == keyed)
                pixels[column] = 0;
    }
    if (piece.size() != QSize(cx, cy))
        piece = piece.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    SurfacePainter paint(*target);
    paint.painter().drawImage(x, y, piece);
    paint.touched(QRect(x, y, cx, cy));
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    Bitmap* surface = surfaceOf(hdc);
    if (!surface || !surface->rect().contains(x, y))
        return CLR_INVALID;
    return pixelColour(*surface, x, y);
}

// Set in whichever of the two is current, the picture while both are.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour)
{
    Bitmap* surface = surfaceOf(hdc);
    if (!surface || !surface->rect().contains(x, y))
        return CLR_INVALID;
    if (surface->bitsCurrent && !surface->imageCurrent) {
        const int bytes = std::max(1, surface->depth / 8);
        const quint32 value = qToLittleEndian(storedValue(surface->depth, colour));
        std::memcpy(surface->writableBits() + static_cast<size_t>(y) * static_cast<size_t>(surface->stride())
                        + static_cast<size_t>(x * bytes),
                    &value, static_cast<size_t>(bytes));
    } else {
        surface->paintable().setPixel(x, y, storedColour(surface->depth, colour));
    }
    return pixelColour(*surface, x, y);
}

} // namespace win32
