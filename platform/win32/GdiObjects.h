#pragma once

// The objects behind GDI handles, shared by the units of the GDI layer. Not for callers.

#include "platform/win32/Gdi.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace win32::detail {

// A device-dependent bitmap. 16 bits are stored as RGB16 and 24 as BGR888, so Qt does
// the display's rounding; 8 and 32 are stored as RGB32, 8 with every colour kept on
// its palette (quantize).
struct Bitmap {
    int depth = 32;
    QImage image;
    int selections = 0;
    bool shared = false;
    // A window's back buffer follows its widget's size, keeping what it holds.
    QPointer<QWidget> follows;

    QImage& pixels();
    LONG stride() const { return (image.width() * depth + 15) / 16 * 2; }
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

QImage::Format storageFormat(int depth);
std::shared_ptr<Bitmap> newBitmap(int depth, int width, int height);
// Keeps every pixel of the area on the 8-bit palette; other depths need nothing.
void quantize(Bitmap& bitmap, const QRect& area);
// The colour as a bitmap of that depth stores it.
QRgb storedColour(int depth, COLORREF colour);
// A stored pixel as GetPixel reads it. At 16 bits that is each RGB565 field shifted
// to the top of its byte, the low bits zero (white reads 248, 252, 248); Qt's own
// conversion would repeat the field's top bits there instead.
COLORREF pixelColour(const Bitmap& bitmap, int x, int y);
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
