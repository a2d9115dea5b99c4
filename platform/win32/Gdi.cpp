// Device contexts and the objects they select: tables, defaults, selection, deletion.

#include "platform/win32/GdiObjects.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace win32 {
namespace detail {

// This table and the ones below are made at first use, so no start-up order between files matters,
// and they last for the whole program.
HandleTable<Bitmap>& bitmaps()
{
    static HandleTable<Bitmap> table(HandleKind::Bitmap);
    return table;
}

HandleTable<Brush>& brushes()
{
    static HandleTable<Brush> table(HandleKind::Brush);
    return table;
}

HandleTable<Pen>& pens()
{
    static HandleTable<Pen> table(HandleKind::Pen);
    return table;
}

HandleTable<Font>& fonts()
{
    static HandleTable<Font> table(HandleKind::Font);
    return table;
}

HandleTable<Icon>& icons()
{
    static HandleTable<Icon> table(HandleKind::Icon);
    return table;
}

HandleTable<DeviceContext>& deviceContexts()
{
    static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
    return table;
}

namespace {

// What a new DC starts with: the desktop's font, a black pen, a white brush and, in a
// memory DC, a 1 x 1 bitmap. They are shared by every DC.
struct Defaults {
    // 0 until defaults() has made the object.
    HFONT font = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HBITMAP bitmap = 0;
};

template <typename Object>
HANDLE sharedObject(HandleTable<Object>& table, HANDLE& handle, const std::function<std::shared_ptr<Object>()>& make)
{
    // Made at the first call, and again should the handle no longer be in the table; otherwise the
    // same object is handed out. The new handle is written back to the caller's slot.
    if (!table.contains(handle)) {
        std::shared_ptr<Object> object = make();
        object->shared = true;
        handle = table.add(object);
    }
    return handle;
}

Defaults& defaults()
{
    static Defaults d;
    sharedObject<Font>(fonts(), d.font, [] {
        auto font = std::make_shared<Font>();
        // Only a mark: fontOf looks up the desktop's font each time, so a DC with this font
        // follows a change.
        font->desktop = true;
        return font;
    });
    sharedObject<Pen>(pens(), d.pen, [] { return std::make_shared<Pen>(); });
    sharedObject<Brush>(brushes(), d.brush, [] {
        auto brush = std::make_shared<Brush>();
        brush->colour = 0xFFFFFF;
        return brush;
    });
    sharedObject<Bitmap>(bitmaps(), d.bitmap, [] { return newBitmap(displayDepth(), 1, 1); });
    return d;
}

void startWithDefaults(DeviceContext& dc, HBITMAP bitmap)
{
    const Defaults& d = defaults();
    dc.font = d.font;
    dc.pen = d.pen;
    dc.brush = d.brush;
    dc.bitmap = bitmap;
    // Counts the DCs that hold an object, so that deleteFrom can refuse while one does.
    // releaseSelections must undo this when the DC goes. The bitmap has to be in its table
    // already, as the lookup is not tested.
    fonts().get(dc.font)->selections++;
    pens().get(dc.pen)->selections++;
    brushes().get(dc.brush)->selections++;
    bitmaps().get(dc.bitmap)->selections++;
}

// Must run while the DC still exists. An object no longer in its table is passed over.
void releaseSelections(const DeviceContext& dc)
{
    if (Font* font = fonts().get(dc.font))
        font->selections--;
    if (Pen* pen = pens().get(dc.pen))
        pen->selections--;
    if (Brush* brush = brushes().get(dc.brush))
        brush->selections--;
    if (Bitmap* bitmap = bitmaps().get(dc.bitmap))
        bitmap->selections--;
}

template <typename Object>
HGDIOBJ swapSelection(HandleTable<Object>& table, HANDLE& slot, HGDIOBJ object)
{
    // Looked up before anything changes, so an unknown object leaves the DC as it was.
    Object* incoming = table.get(object);
    if (!incoming)
        return 0;
    const HANDLE previous = slot;
    // Selecting the same object again succeeds without counting it twice.
    if (object == previous)
        return previous;
    if (Object* outgoing = table.get(previous))
        outgoing->selections--;
    incoming->selections++;
    slot = object;
    return previous;
}

template <typename Object>
BOOL deleteFrom(HandleTable<Object>& table, HGDIOBJ object)
{
    const Object* found = table.get(object);
    // An object in use is kept and FALSE returned, as for an unknown handle. A shared default
    // reports TRUE but stays in its table, whether it is selected or not.
    if (!found || found->selections > 0)
        return found && found->shared ? TRUE : FALSE;
    if (!found->shared)
        table.remove(object);
    return TRUE;
}

} // namespace

DeviceContext* deviceContext(HDC hdc)
{
    return deviceContexts().get(hdc);
}

Bitmap* bitmapOf(const DeviceContext& dc)
{
    return bitmaps().get(dc.bitmap);
}

const QFont& fontOf(const DeviceContext& dc)
{
    static QFont fallback;
    const Font* font = fonts().get(dc.font);
    if (!font)
        return fallback;
    if (!font->desktop)
        return font->font;
    // The default font follows the desktop's.
    static QFont desktopSource;
    static QFont desktop;
    const QFont current = qApp ? QApplication::font() : QFont();
    // Converted again only when the desktop's font has changed; the pixel size test covers the
    // first call, when nothing has been converted. The returned font is this one static object, so
    // a later call can change it under a reference that was kept.
    if (current != desktopSource || desktop.pixelSize() <= 0) {
        desktopSource = current;
        desktop = qFontOf(logFontOf(current));
    }
    return desktop;
}

QBrush Brush::qBrush() const
{
    switch (kind) {
    case Kind::Pattern:
        return QBrush(pattern);
    case Kind::SystemColour:
        // Looked up whenever a brush is wanted, so it takes the desktop's present colour; an index
        // without one gives black.
        return QBrush(systemColour(colourIndex).value_or(Qt::black));
    case Kind::Solid:
        break;
    }
    return QBrush(toQColor(colour));
}

WindowSurface createWindowSurface(QWidget* widget)
{
    auto bitmap = newBitmap(displayDepth(), std::max(1, widget->width()), std::max(1, widget->height()));
    // paintable marks the bits stale before the fill, and the colour is then brought onto the
    // palette at 8 bits.
    bitmap->paintable().fill(widget->palette().color(widget->backgroundRole()));
    quantize(*bitmap, bitmap->image.rect());
    // From now on the bitmap takes the widget's size whenever it is used, so the widget must live
    // until destroyWindowSurface.
    bitmap->follows = widget;
    WindowSurface surface;
    surface.bitmap = bitmaps().add(bitmap);
    auto dc = std::make_shared<DeviceContext>();
    dc->window = true;
    startWithDefaults(*dc, surface.bitmap);
    surface.dc = deviceContexts().add(dc);
    return surface;
}

void destroyWindowSurface(const WindowSurface& surface)
{
    // The counts are given back before the DC is removed, since they are found through it. The
    // bitmap is removed directly, without the checks of DeleteObject.
    if (const DeviceContext* dc = deviceContexts().get(surface.dc))
        releaseSelections(*dc);
    deviceContexts().remove(surface.dc);
    bitmaps().remove(surface.bitmap);
}

} // namespace detail

using namespace detail;

HDC CreateCompatibleDC(HDC hdc)
{
    // The given DC is only checked; 0 is allowed. The new one starts with the shared 1 x 1 bitmap,
    // so drawing needs a larger one selected first.
    if (hdc != 0 && !deviceContext(hdc))
        return 0;
    auto dc = std::make_shared<DeviceContext>();
    startWithDefaults(*dc, defaults().bitmap);
    return deviceContexts().add(dc);
}

BOOL DeleteDC(HDC hdc)
{
    const DeviceContext* dc = deviceContext(hdc);
    // A window's DC is not the program's to delete; it ends in destroyWindowSurface.
    if (!dc || dc->window)
        return FALSE;
    releaseSelections(*dc);
    deviceContexts().remove(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = deviceContext(hdc);
    if (!dc)
        return 0;
    switch (kindOf(object)) {
    case HandleKind::Bitmap: {
        const Bitmap* bitmap = bitmaps().get(object);
        // A window's DC keeps its bitmap, and a bitmap can be in one DC at a time: while a first
        // DC holds it, a second gets 0. Selecting it again where it already is works, and the
        // shared default may be in many DCs.
        if (dc->window || !bitmap || (object != dc->bitmap && bitmap->selections > 0 && !bitmap->shared))
            return 0;
        return swapSelection(bitmaps(), dc->bitmap, object);
    }
    case HandleKind::Font:
        return swapSelection(fonts(), dc->font, object);
    case HandleKind::Brush:
        return swapSelection(brushes(), dc->brush, object);
    case HandleKind::Pen:
        return swapSelection(pens(), dc->pen, object);
    default:
        return 0;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    switch (kindOf(object)) {
    case HandleKind::Bitmap:
        return deleteFrom(bitmaps(), object);
    case HandleKind::Font:
        return deleteFrom(fonts(), object);
    case HandleKind::Brush:
        return deleteFrom(brushes(), object);
    case HandleKind::Pen:
        return deleteFrom(pens(), object);
    default:
        return FALSE;
    }
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    // Other styles are refused instead of being drawn as solid.
    if (style != PS_SOLID && style != PS_NULL)
        return 0;
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    // Width 0 becomes one pixel.
    pen->width = std::max(1, width);
    pen->colour = colour & 0xFFFFFF;
    return pens().add(pen);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto brush = std::make_shared<Brush>();
    brush->colour = colour & 0xFFFFFF;
    return brushes().add(brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    Bitmap* source = bitmaps().get(bitmap);
    if (!source)
        return 0;
    auto brush = std::make_shared<Brush>();
    brush->kind = Brush::Kind::Pattern;
    // A real copy, so the bitmap can be painted on or deleted afterwards without changing the
    // brush.
    brush->pattern = source->pixels().copy();
    return brushes().add(brush);
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont)
{
    if (!logFont)
        return 0;
    auto font = std::make_shared<Font>();
    font->font = qFontOf(*logFont);
    return fonts().add(font);
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = deviceContext(hdc);
    // An unknown mode changes nothing and gives 0; otherwise the answer is the mode that was set
    // before.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->backgroundMode, mode);
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    DeviceContext* dc = deviceContext(hdc);
    // Not 0 here, because 0 is black and could be a real previous colour.
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->textColour, colour & 0xFFFFFF);
}

} // namespace win32
