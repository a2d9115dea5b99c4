#pragma once

// Where a menu's entries go, in a menu bar or a popup, and how they are drawn: plain
// entries in the system's look, owner-drawn ones by their owner through WM_MEASUREITEM
// and WM_DRAWITEM. Not for callers.

#include "platform/win32/MenuObjects.h"

#include <QImage>

#include <vector>

namespace win32::detail {

// Sizes of plain entries, in pixels, from the menu font.
struct MenuMetrics {
    int textHeight = 0;
    int row = 0;        // a plain entry, in a popup and on the bar
    int separator = 0;  // a plain separator in a popup
    int check = 0;      // the check mark's column at a popup's left
    // What the system adds to the width an owner gives a popup entry, about a check
    // mark's width as Windows adds it: owners that measure their text exactly still
    // get a margin at the right.
    int ownerCheck = 0;
    int arrow = 0;      // the submenu arrow's column at a popup's right
    int gap = 0;        // between an entry's text and its shortcut column
    int barPadding = 0; // left and right of a plain bar entry's text
    int border = 3;     // a popup's frame
    int columnLine = 4; // the space an MF_MENUBARBREAK line takes between columns
};

MenuMetrics menuMetrics();

// A plain entry's text and the shortcut after its first tab.
struct EntryText {
    QByteArray text;
    QByteArray shortcut;
};
EntryText entryText(const QByteArray& text);
// The desktop's menu font, made again when the desktop's changes.
HFONT menuFont();

struct MenuColumn {
    int left = 0;
    int width = 0;
    int shortcutX = 0; // from the column's left
    bool line = false; // an MF_MENUBARBREAK line to its left
};

struct MenuLayout {
    HMENU menu = 0;
    bool bar = false;
    SIZE size;
    std::vector<RECT> items;       // one per entry, in the view's pixels
    std::vector<size_t> columnOf;  // popups: each entry's column
    std::vector<MenuColumn> columns;
};

// Measuring sends WM_MEASUREITEM to the owner for each owner-drawn entry that has no
// size yet.
MenuLayout layOutPopup(HWND owner, HMENU menu);
MenuLayout layOutBar(HWND owner, HMENU menu, int width);
// Drops the sizes owner-drawn entries gave, so they are measured again.
void forgetMeasurements(HMENU menu);
// The entry at a point of the view, separators included; -1 for none.
int itemAt(const MenuLayout& layout, int x, int y);

// A view's pixels: a memory DC over a bitmap at the display depth, with the menu font.
class MenuCanvas {
public:
    MenuCanvas();
    ~MenuCanvas();
    MenuCanvas(const MenuCanvas&) = delete;
    MenuCanvas& operator=(const MenuCanvas&) = delete;

    void resize(SIZE size);
    HDC dc() const { return dc_; }
    QImage& image() const;

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ original_ = 0;
};

// The whole view (frame, background, every entry) or one entry, highlighted or not.
void drawMenu(MenuCanvas& canvas, HWND owner, const MenuLayout& layout, int highlighted);
void drawMenuItem(MenuCanvas& canvas, HWND owner, const MenuLayout& layout, int index, bool highlighted, UINT action);

} // namespace win32::detail
