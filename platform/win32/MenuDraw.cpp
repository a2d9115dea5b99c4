// Drawing menus with the layer's GDI: the frame and plain entries in the system's
// look, owner-drawn entries through WM_DRAWITEM.

#include "platform/win32/MenuLayout.h"

#include "platform/win32/GdiObjects.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QApplication>

#include <algorithm>

namespace win32::detail {
namespace {

// Glyphs in the classic menus' pixel patterns, drawn scaled with the font.
constexpr const char* checkGlyph[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
constexpr const char* arrowGlyph[] = {
    "#...", "##..", "###.", "####", "###.", "##..", "#...",
};

template <size_t Rows>
void drawGlyph(HDC dc, const char* const (&rows)[Rows], const RECT& cell, int scale, COLORREF colour)
{
    // Measured on the first row, so the rows of a glyph must be equally long. The check mark, 7 by
    // 7, is 14 wide at scale 2 and starts 3 pixels into a cell 20 wide.
    const int width = static_cast<int>(std::char_traits<char>::length(rows[0])) * scale;
    const int height = static_cast<int>(Rows) * scale;
    const int left = cell.left + (cell.right - cell.left - width) / 2;
    const int top = cell.top + (cell.bottom - cell.top - height) / 2;
    const HBRUSH brush = CreateSolidBrush(colour);
    for (size_t y = 0; y < Rows; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#') {
                // Right and bottom are exclusive, so neighbouring dots meet without a gap or
                // overlap.
                const RECT dot{left + x * scale, top + static_cast<int>(y) * scale, left + (x + 1) * scale,
                               top + (static_cast<int>(y) + 1) * scale};
                FillRect(dc, &dot, brush);
            }
    DeleteObject(brush);
}

// The Active group is named outright, so the colour does not depend on which window has the focus.
COLORREF highlightTextColour()
{
    return fromQRgb(QApplication::palette().color(QPalette::Active, QPalette::HighlightedText).rgb());
}

// The brush is the shared one for that system colour, so it is not deleted here, unlike the one
// drawGlyph creates.
void fillSystem(HDC dc, const RECT& rect, int colour)
{
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

RECT shifted(RECT rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right += by;
    rect.bottom += by;
    return rect;
}

// One line of text, centred in the rectangle's height.
void drawText(HDC dc, const QByteArray& text, RECT rect, int textHeight, COLORREF colour)
{
    if (text.isEmpty())
        return;
    // A 20 pixel high rectangle with text 14 high moves the top down by 3. The rectangle is a
    // copy, so the caller's stays as it was.
    rect.top += (rect.bottom - rect.top - textHeight) / 2;
    SetTextColor(dc, colour);
    DrawTextA(dc, text.constData(), static_cast<int>(text.size()), &rect, DT_LEFT | DT_TOP);
}

// How a plain entry looks: a grey entry is embossed unless highlighted; an entry that
// is only disabled looks like an enabled one.
struct Look {
    COLORREF ink;
    // Asks for a light copy, one pixel right and down, under the ink.
    bool embossed;
};

Look lookOf(const MenuItem& item, bool highlighted)
{
    const bool grey = item.state & MF_GRAYED;
    if (highlighted)
        return {grey ? GetSysColor(COLOR_GRAYTEXT) : highlightTextColour(), false};
    return {grey ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_MENUTEXT), grey};
}

void drawPlainPopupItem(HDC dc, const MenuLayout& layout, size_t index, const MenuItem& item, bool highlighted,
                        const MenuMetrics& m)
{
    const RECT& rect = layout.items[index];
    if (item.separator()) {
        fillSystem(dc, rect, COLOR_MENU);
        // The etched line is two pixels thick: in an entry 8 high it covers rows 3 and 4, the
        // exact middle.
        const int middle = rect.top + (rect.bottom - rect.top) / 2 - 1;
        RECT line{rect.left + 1, middle, rect.right - 1, middle + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    fillSystem(dc, rect, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    const MenuColumn& column = layout.columns[layout.columnOf[index]];
    const EntryText parts = entryText(item.text);
    const Look look = lookOf(item, highlighted);
    // Whole steps only: a text height of 13 divides to 0 and is raised to 1, while 28 gives 2.
    const int scale = std::max(1, m.textHeight / 14);
    // Draws everything but the background, so the same entry can be painted twice at different
    // offsets.
    const auto paint = [&](int offset, COLORREF ink) {
        const RECT text{rect.left + m.check, rect.top, rect.right - m.arrow, rect.bottom};
        drawText(dc, parts.text, shifted(text, offset), m.textHeight, ink);
        // Starts at the column's shortcut position, not behind this entry's own text, so the
        // shortcuts of a column line up.
        const RECT shortcut{column.left + column.shortcutX, rect.top, rect.right - m.arrow, rect.bottom};
        drawText(dc, parts.shortcut, shifted(shortcut, offset), m.textHeight, ink);
        if (item.state & MF_CHECKED)
            drawGlyph(dc, checkGlyph, shifted(RECT{rect.left, rect.top, rect.left + m.check, rect.bottom}, offset), scale, ink);
        // The arrow depends on a live submenu: 0 is never a handle, and a submenu destroyed
        // elsewhere no longer shows one.
        if (menuOf(item.submenu))
            drawGlyph(dc, arrowGlyph, shifted(RECT{rect.right - m.arrow, rect.top, rect.right, rect.bottom}, offset), scale, ink);
    };
    // The background is already filled, and with an opaque mode the second pass would wipe out the
    // light copy beneath it.
    SetBkMode(dc, TRANSPARENT);
    // The light copy goes first so that the ink covers it where the two overlap.
    if (look.embossed)
        paint(1, GetSysColor(COLOR_3DHILIGHT));
    paint(0, look.ink);
}

void drawPlainBarItem(HDC dc, const MenuLayout& layout, size_t index, const MenuItem& item, bool highlighted,
                      const MenuMetrics& m)
{
    const RECT& rect = layout.items[index];
    // A separator in the bar is only a gap in the menu colour, highlighted or not.
    fillSystem(dc, rect, highlighted && !item.separator() ? COLOR_HIGHLIGHT : COLOR_MENU);
    if (item.separator())
        return;
    const Look look = lookOf(item, highlighted);
    const RECT text{rect.left + m.barPadding, rect.top, rect.right, rect.bottom};
    // Only the caption is used; a shortcut part in the text is not shown in the bar.
    const QByteArray caption = entryText(item.text).text;
    SetBkMode(dc, TRANSPARENT);
    if (look.embossed)
        drawText(dc, caption, shifted(text, 1), m.textHeight, GetSysColor(COLOR_3DHILIGHT));
    drawText(dc, caption, text, m.textHeight, look.ink);
}

UINT ownerDrawState(const MenuItem& item, bool highlighted)
{
    // The bits have to be translated one by one, because the two sets differ: 0x1 is MF_GRAYED in
    // a menu entry but ODS_SELECTED here.
    UINT state = highlighted ? ODS_SELECTED : 0;
    if (item.state & MF_GRAYED)
        state |= ODS_GRAYED;
    if (item.state & MF_DISABLED)
        state |= ODS_DISABLED;
    if (item.state & MF_CHECKED)
        state |= ODS_CHECKED;
    return state;
}

// The DC reaches the owner with the menu font and the colours of the entry's state;
// the system draws the submenu arrow of a popup entry over what the owner drew.
void drawOwnerItem(HDC dc, HWND owner, const MenuLayout& layout, size_t index, const MenuItem& item, bool highlighted,
                   UINT action, const MenuMetrics& m)
{
    SelectObject(dc, menuFont());
    SetTextColor(dc, highlighted ? highlightTextColour() : GetSysColor(COLOR_MENUTEXT));
    // Text the owner writes brings its own background, in the colour set next. The rectangle
    // itself is not filled here, so when a single entry is redrawn its previous picture is still
    // there for the owner to paint over.
    SetBkMode(dc, OPAQUE);
    if (DeviceContext* context = deviceContext(dc))
        context->backgroundColour = GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = item.id;
    dis.itemAction = action;
    dis.itemState = ownerDrawState(item, highlighted);
    // For ODT_MENU this field carries the menu's handle instead of a window's.
    dis.hwndItem = layout.menu;
    dis.hDC = dc;
    dis.rcItem = layout.items[index];
    dis.itemData = item.data;
    {
        // The structure is lent only for this block. SendMessageA returns once the owner has
        // handled the message, so the parameter is not needed after the loan ends.
        MessageStructure<DRAWITEMSTRUCT> lent(dis);
        SendMessageA(owner, WM_DRAWITEM, 0, lent.param());
    }
    // Drawn after the message so that the owner's painting cannot cover it. It consists of filled
    // squares, so a font or text colour the owner left in the DC does not matter.
    if (!layout.bar && !item.separator() && menuOf(item.submenu)) {
        const RECT& rect = layout.items[index];
        const Look look = lookOf(item, highlighted);
        drawGlyph(dc, arrowGlyph, RECT{rect.right - m.arrow, rect.top, rect.right, rect.bottom},
                  std::max(1, m.textHeight / 14), look.ink);
    }
}

} // namespace

MenuCanvas::MenuCanvas()
    : dc_(CreateCompatibleDC(0))
{
    SelectObject(dc_, menuFont());
}

MenuCanvas::~MenuCanvas()
{
    // A bitmap must not be deleted while it is selected, so the DC gets its first one back before
    // bitmap_ goes, and the DC itself goes last.
    if (original_)
        SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MenuCanvas::resize(SIZE size)
{
    const Bitmap* current = bitmaps().get(bitmap_);
    // An empty layout still gets a bitmap of at least one pixel, as a size of zero would leave
    // nothing to draw on.
    const int width = std::max<int>(1, size.cx);
    const int height = std::max<int>(1, size.cy);
    // At an unchanged size the bitmap stays, along with what was painted on it.
    if (current && current->image.width() == width && current->image.height() == height)
        return;
    const HBITMAP bitmap = CreateCompatibleBitmap(dc_, width, height);
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    // The first selection hands back the bitmap the DC was created with, which is kept for the
    // destructor. Later ones hand back the canvas's previous bitmap, which is now deselected and
    // can be deleted.
    if (!original_)
        original_ = previous;
    else
        DeleteObject(previous);
    bitmap_ = bitmap;
}

QImage& MenuCanvas::image() const
{
    // Stands in when there is no live bitmap, so callers get a valid reference to a null image.
    static QImage none;
    Bitmap* bitmap = bitmaps().get(bitmap_);
    return bitmap ? bitmap->pixels() : none;
}

void drawMenu(MenuCanvas& canvas, HWND owner, const MenuLayout& layout, int highlighted)
{
    canvas.resize(layout.size);
    const HDC dc = canvas.dc();
    const RECT whole{0, 0, layout.size.cx, layout.size.cy};
    // Covers the border and the gaps between entries, which no entry paints.
    fillSystem(dc, whole, COLOR_MENU);
    if (!layout.bar) {
        RECT frame = whole;
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
        const MenuMetrics m = menuMetrics();
        for (const MenuColumn& column : layout.columns)
            if (column.line) {
                // Steps back to the middle of the gap on the column's left: with left 50 and
                // columnLine 8 the two-pixel line covers 45 and 46.
                const int x = column.left - m.columnLine / 2 - 1;
                RECT line{x, m.border, x + 2, layout.size.cy - m.border};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
            }
    }
    // A highlighted value that matches no index, such as -1, leaves every entry unhighlighted.
    for (size_t i = 0; i < layout.items.size(); ++i)
        drawMenuItem(canvas, owner, layout, static_cast<int>(i), static_cast<int>(i) == highlighted, ODA_DRAWENTIRE);
}

void drawMenuItem(MenuCanvas& canvas, HWND owner, const MenuLayout& layout, int index, bool highlighted, UINT action)
{
    // Looked up afresh for each entry, since an owner handling WM_DRAWITEM may change or destroy
    // the menu while drawMenu is still looping. An index that the menu or the layout does not have
    // is skipped.
    const Menu* object = menuOf(layout.menu);
    if (index < 0 || !object || static_cast<size_t>(index) >= object->items.size()
        || static_cast<size_t>(index) >= layout.items.size())
        return;
    // A copy, because drawOwnerItem still reads the entry after its message, when the original may
    // have moved or gone.
    const MenuItem item = object->items[static_cast<size_t>(index)];
    const auto at = static_cast<size_t>(index);
    const MenuMetrics m = menuMetrics();
    const HDC dc = canvas.dc();
    // Selected again each time, as the owner of the entry drawn before may have left another font
    // in the DC.
    SelectObject(dc, menuFont());
    if (item.ownerDrawn())
        drawOwnerItem(dc, owner, layout, at, item, highlighted, action, m);
    else if (layout.bar)
        drawPlainBarItem(dc, layout, at, item, highlighted, m);
    else
        drawPlainPopupItem(dc, layout, at, item, highlighted, m);
}

} // namespace win32::detail
