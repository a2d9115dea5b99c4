// Measuring menu entries and placing them in a menu bar or a popup.

#include "platform/win32/MenuLayout.h"

#include "platform/win32/GdiObjects.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstring>

namespace win32::detail {
namespace {

// Turns a menu's entries into rectangles, stacked in columns for a popup or running left to right
// with wrapping for a bar. Sizes of plain entries derive from the menu font through menuMetrics,
// while owner-drawn ones are asked for with WM_MEASUREITEM and then kept in the entry. Both
// layouts work in two passes: the first visits and measures, the second places the results against
// an entry count read afterwards. The split matters because the owner runs its own code during
// measuring and can change the menu. Font, metrics and measuring DC are function statics that
// later calls reuse.
LOGFONTA currentMenuLogFont()
{
    NONCLIENTMETRICSA ncm;
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        return LOGFONTA{};
    return ncm.lfMenuFont;
}

// A DC that only measures, with the menu font selected.
HDC measuringDC()
{
    static HDC dc = 0;
    // The first call, or one after the DC was deleted, finds no device context behind the handle
    // and creates one.
    if (!deviceContext(dc))
        dc = CreateCompatibleDC(0);
    // Selected on every call, because menuFont can return a new handle after a settings change and
    // text must be measured in that font.
    SelectObject(dc, menuFont());
    return dc;
}

SIZE textExtent(const QByteArray& text)
{
    if (text.isEmpty())
        return SIZE{0, 0};
    RECT rect;
    DrawTextA(measuringDC(), text.constData(), static_cast<int>(text.size()), &rect, DT_CALCRECT);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Asks the owner for an owner-drawn entry's size unless it gave one already.
SIZE measured(HWND owner, HMENU menu, size_t index, UINT defaultHeight)
{
    Menu* object = menuOf(menu);
    if (!object || index >= object->items.size())
        return SIZE{0, 0};
    if (object->items[index].measured)
        return *object->items[index].measured;
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = object->items[index].id;
    mis.itemHeight = defaultHeight;
    mis.itemData = object->items[index].data;
    {
        // The structure is lent only for the send; the answer is read from mis after this block
        // has ended.
        MessageStructure<MEASUREITEMSTRUCT> lent(mis);
        SendMessageA(owner, WM_MEASUREITEM, 0, lent.param());
    }
    // Clamped while still unsigned: an answer of 0xFFFFFFFF becomes 32767, where a plain cast to
    // LONG would give -1 and an inverted rectangle.
    const SIZE size{static_cast<LONG>(std::min<UINT>(mis.itemWidth, 0x7FFF)),
                    static_cast<LONG>(std::min<UINT>(mis.itemHeight, 0x7FFF))};
    // The owner may have changed the menu while it answered.
    object = menuOf(menu);
    if (object && index < object->items.size())
        object->items[index].measured = size;
    return size;
}

// Visits the entries in order. The owner may change the menu while an entry is
// measured, so each entry is read afresh.
template <typename Visit>
void eachEntry(HMENU menu, Visit visit)
{
    for (size_t i = 0;; ++i) {
        const Menu* object = menuOf(menu);
        if (!object || i >= object->items.size())
            return;
        // A copy, since the visitor may send a message whose handler changes the entry list and
        // leaves a reference dangling.
        const MenuItem item = object->items[i];
        visit(i, item);
    }
}

size_t entryCount(HMENU menu)
{
    const Menu* object = menuOf(menu);
    return object ? object->items.size() : 0;
}

// Either flag starts a column in a popup and a line on a bar. The layouts ignore it on entry 0,
// which already begins the first one.
bool startsColumn(const MenuItem& item)
{
    return item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK);
}

struct Row {
    size_t index;
    int height;
};

// Widths gathered over one column before it is placed. Text and shortcut maxima are separate so
// that shortcuts line up; plain stays false for a column of only owner-drawn entries and
// separators, which then reserves no check or arrow space.
struct PopupColumn {
    std::vector<Row> rows;
    bool line = false;
    int textWidth = 0;
    int shortcutWidth = 0;
    int ownerWidth = 0;
    bool plain = false;
};

} // namespace

// "Open\tCtrl+O" gives "Open" and "Ctrl+O". Further tabs stay in the shortcut, and without a tab
// the shortcut is empty.
EntryText entryText(const QByteArray& text)
{
    const qsizetype tab = text.indexOf('\t');
    if (tab < 0)
        return {text, {}};
    return {text.left(tab), text.mid(tab + 1)};
}

MenuMetrics menuMetrics()
{
    // Worked out again only when the desktop's menu font changes.
    static HFONT madeFor = 0;
    static MenuMetrics cached;
    const HFONT font = menuFont();
    if (font == madeFor)
        return cached;
    MenuMetrics m;
    m.textHeight = textExtent("Ay").cy;
    // With a text height of 16 and SM_CYMENU of 20, a row is max(19, 18) = 19, a separator max(6,
    // 9) = 9 and the bar padding max(5, 8) = 8. The lower bounds keep small fonts usable.
    m.row = std::max(GetSystemMetrics(SM_CYMENU) - 1, m.textHeight + 2);
    m.separator = std::max(6, m.textHeight / 2 + 1);
    m.check = m.row;
    m.ownerCheck = std::max(12, m.textHeight - 4);
    m.arrow = std::max(10, m.textHeight);
    m.gap = std::max(8, m.textHeight);
    m.barPadding = std::max(5, m.textHeight / 2);
    madeFor = font;
    cached = m;
    return m;
}

HFONT menuFont()
{
    static HFONT font = 0;
    static LOGFONTA made;
    // Fonts of earlier settings, deleted once no view's DC holds them any more.
    static std::vector<HFONT> retired;
    const LOGFONTA wanted = currentMenuLogFont();
    // The font is also made again when its handle no longer names a font, not only when the
    // settings differ.
    if (!fonts().contains(font) || std::memcmp(&wanted, &made, sizeof wanted) != 0) {
        if (font)
            retired.push_back(font);
        font = CreateFontIndirectA(&wanted);
        made = wanted;
    }
    // Retried on each call: a font whose deletion fails stays listed for the next one, and a
    // handle that is already gone is dropped.
    std::erase_if(retired, [](HFONT old) { return DeleteObject(old) || !fonts().contains(old); });
    return font;
}

// Only clears the stored sizes; the owner is asked again at the next layout.
void forgetMeasurements(HMENU menu)
{
    if (Menu* object = menuOf(menu))
        for (MenuItem& item : object->items)
            item.measured.reset();
}

MenuLayout layOutPopup(HWND owner, HMENU menu)
{
    const MenuMetrics m = menuMetrics();
    MenuLayout layout;
    layout.menu = menu;
    std::vector<PopupColumn> columns(1);
    eachEntry(menu, [&](size_t i, const MenuItem& item) {
        if (i > 0 && startsColumn(item)) {
            columns.emplace_back();
            columns.back().line = item.type & MFT_MENUBARBREAK;
        }
        PopupColumn& column = columns.back();
        if (item.ownerDrawn()) {
            const SIZE size = measured(owner, menu, i, static_cast<UINT>(m.row));
            const int arrow = item.submenu ? m.arrow : 0;
            column.ownerWidth = std::max(column.ownerWidth, static_cast<int>(size.cx) + m.ownerCheck + arrow);
            column.rows.push_back({i, static_cast<int>(size.cy)});
        } else if (item.separator()) {
            column.rows.push_back({i, m.separator});
        } else {
            const EntryText parts = entryText(item.text);
            column.plain = true;
            column.textWidth = std::max(column.textWidth, static_cast<int>(textExtent(parts.text).cx));
            column.shortcutWidth = std::max(column.shortcutWidth, static_cast<int>(textExtent(parts.shortcut).cx));
            column.rows.push_back({i, m.row});
        }
    });
    // The owner may have taken entries away while it measured.
    const size_t entries = entryCount(menu);
    layout.items.assign(entries, RECT{});
    layout.columnOf.assign(entries, 0);
    int x = m.border;
    int height = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const PopupColumn& column = columns[c];
        if (column.line)
            x += m.columnLine;
        const int shortcut = column.shortcutWidth > 0 ? m.gap + column.shortcutWidth : 0;
        // With check 19, text 60, gap 16, shortcut 40 and arrow 16 the width is 19 + 60 + 56 + 16
        // = 151, and shortcutX is 19 + 60 + 16 = 95. A column without shortcuts saves the gap as
        // well.
        const int plainWidth = column.plain ? m.check + column.textWidth + shortcut + m.arrow : 0;
        MenuColumn placed;
        placed.left = x;
        placed.width = std::max(plainWidth, column.ownerWidth);
        placed.shortcutX = m.check + column.textWidth + m.gap;
        placed.line = column.line;
        int y = m.border;
        for (const Row& row : column.rows) {
            // A row whose entry has vanished gets no rectangle, but still takes up its height
            // below.
            if (row.index < entries) {
                layout.items[row.index] = RECT{x, y, x + placed.width, y + row.height};
                layout.columnOf[row.index] = c;
            }
            y += row.height;
        }
        height = std::max(height, y - m.border);
        x += placed.width;
        layout.columns.push_back(placed);
    }
    layout.size = SIZE{x + m.border, height + 2 * m.border};
    return layout;
}

MenuLayout layOutBar(HWND owner, HMENU menu, int width)
{
    const MenuMetrics m = menuMetrics();
    MenuLayout layout;
    layout.menu = menu;
    layout.bar = true;
    struct Cell {
        size_t index;
        int width;
        bool newLine;
    };
    std::vector<Cell> cells;
    // One height serves all lines of the bar, so it must be final before any cell is placed; a
    // tall owner-drawn entry raises every line.
    int lineHeight = m.row;
    eachEntry(menu, [&](size_t i, const MenuItem& item) {
        int cellWidth = m.barPadding;
        if (item.ownerDrawn()) {
            const SIZE size = measured(owner, menu, i, static_cast<UINT>(m.row));
            cellWidth = static_cast<int>(size.cx);
            lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
        } else if (!item.separator()) {
            cellWidth = static_cast<int>(textExtent(entryText(item.text).text).cx) + 2 * m.barPadding;
        }
        cells.push_back({i, cellWidth, i > 0 && startsColumn(item)});
    });
    layout.items.assign(entryCount(menu), RECT{});
    layout.columnOf.assign(layout.items.size(), 0);
    int x = 0;
    int top = 0;
    for (const Cell& cell : cells) {
        // An entry wider than the bar stays at the start of its line, because x > 0 is required to
        // wrap. A width of 0 or less turns wrapping off.
        if (cell.newLine || (width > 0 && x > 0 && x + cell.width > width)) {
            x = 0;
            top += lineHeight;
        }
        if (cell.index < layout.items.size())
            layout.items[cell.index] = RECT{x, top, x + cell.width, top + lineHeight};
        x += cell.width;
    }
    layout.size = SIZE{width, top + lineHeight + 1};
    return layout;
}

int itemAt(const MenuLayout& layout, int x, int y)
{
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const RECT& r = layout.items[i];
        // Right and bottom edges are exclusive, so a point on a shared edge belongs to the
        // following entry alone, and an empty rectangle is never hit.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace win32::detail
