#pragma once

// The objects behind GDI handles, shared by the units of the GDI layer. Not for callers.

#include "platform/win32/Gdi.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace win32::detail {

// From the window layer: a number that changes with each change of the desktop's
// fonts or theme Qt tells of; the metrics are measured again when it has.
unsigned desktopChanges();

// A device-dependent bitmap. Its pixels are kept as GetBitmapBits hands them out, so
// that the bits calls and the copies between bitmaps of one depth are plain copies:
// rows of stride() bytes, 16 bits as little-endian RGB565 words, 24 as B, G, R, 32 as
// B, G, R, 0 and 8 as an index into the palette. Qt reads and paints a picture of
// them (RGB16, BGR888, RGB32, at 8 every colour on the palette), so that 16 bits get
// Qt's rounding. Each of the two is made again from the other only when it is wanted
// after the other changed.
struct Bitmap {
    int depth = 32;
    // Both implicitly shared: a copy of a whole bitmap shares them until drawn on.
    QByteArray bits;
    QImage image; // always the bitmap's size; its pixels are current while imageCurrent
    bool bitsCurrent = true;
    bool imageCurrent = true;
    int selections = 0;
    bool shared = false;
    // A window's back buffer follows its widget's size, keeping what it holds.
    QPointer<QWidget> follows;

    LONG stride() const { return (image.width() * depth + 15) / 16 * 2; }
    // The size the widget gives a back buffer first.
    QRect rect();
    const BYTE* storedBits();
    // The stored bits for changing them; the picture is made again when wanted.
    BYTE* writableBits();
    // The picture, for reading.
    QImage& pixels();
    // The picture for painting on; the stored bits are made again when wanted.
    QImage& paintable();
    // Takes a whole bitmap of this one's depth and size.
    void share(Bitmap& other);

private:
    void follow();
};

struct Brush {
    enum class Kind { Solid, Pattern, SystemColour };
    Kind kind = Kind::Solid;
    COLORREF colour = 0;
    int colourIndex = 0; // SystemColour: a COLOR_ value
    QImage pattern;
    int selections = 0;
    bool shared = false;

    QBrush qBrush() const;
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
    int selections = 0;
    bool shared = false;
};

struct Font {
    QFont font;
    bool desktop = false; // the default font: follows the desktop's
    int selections = 0;
    bool shared = false;
};

struct Icon {
    QImage image; // ARGB32: the mask is the alpha
};

struct DeviceContext {
    bool window = false;
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0xFFFFFF;
    int backgroundMode = OPAQUE;
};

HandleTable<Bitmap>& bitmaps();
HandleTable<Brush>& brushes();
HandleTable<Pen>& pens();
HandleTable<Font>& fonts();
HandleTable<Icon>& icons();
HandleTable<DeviceContext>& deviceContexts();

// The format of a bitmap's picture at that depth.
QImage::Format storageFormat(int depth);
// Black.
std::shared_ptr<Bitmap> newBitmap(int depth, int width, int height);
// Keeps every pixel of the area of the picture on the 8-bit palette; other depths
// need nothing.
void quantize(Bitmap& bitmap, const QRect& area);
// The colour as a bitmap of that depth's picture holds it.
QRgb storedColour(int depth, COLORREF colour);
// The colour's bytes in a bitmap of that depth, the first in the low byte.
quint32 storedValue(int depth, COLORREF colour);
// A stored pixel as GetPixel reads it. At 16 bits that is each RGB565 field shifted
// to the top of its byte, the low bits zero (white reads 248, 252, 248); Qt's own
// conversion would repeat the field's top bits there instead.
COLORREF pixelColour(Bitmap& bitmap, int x, int y);
QColor toQColor(COLORREF colour);
COLORREF fromQRgb(QRgb rgb);
QRect toQRect(const RECT& rect);

// nullptr for a stale handle.
DeviceContext* deviceContext(HDC hdc);
Bitmap* bitmapOf(const DeviceContext& dc);
const QFont& fontOf(const DeviceContext& dc);

// One GDI call's drawing on a DC's bitmap. Records the area it touched so that the
// 8-bit palette is kept when it ends.
class SurfacePainter {
public:
    explicit SurfacePainter(Bitmap& bitmap);
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    QPainter& painter() { return painter_; }
    void touched(const QRect& area) { touched_ |= area; }

private:
    Bitmap& bitmap_;
    QPainter painter_;
    QRect touched_;
};

// A window's own DC and back buffer, made by the window layer and dropped with it.
struct WindowSurface {
    HDC dc = 0;
    HBITMAP bitmap = 0;
};
WindowSurface createWindowSurface(QWidget* widget);
void destroyWindowSurface(const WindowSurface& surface);

// The COLOR_ values GetSysColor knows, and the four shades of DrawEdge's borders.
std::optional<QColor> systemColour(int index);
enum class Bevel { Highlight, Light, Shadow, DarkShadow };
QColor bevelColour(Bevel bevel);

// A line of text as DrawTextA lays it out, like the original platform's character
// cell: the baseline far enough below the top for the accents over capitals, which
// reach above many fonts' own ascent, and the descent below it.
struct LineBox {
    int ascent;
    int height;
};
LineBox lineBoxOf(const QFont& font);

// A desktop font as a LOGFONT (height in pixels, face name in the ANSI code page), and
// a LOGFONT as the Qt font that draws it.
LOGFONTA logFontOf(const QFont& font);
QFont qFontOf(const LOGFONTA& logFont);

} // namespace win32::detail
