/*
 * Builds a demonstration form and places a window procedure in front of the form's own to take
 * over one submenu. The constructor of frmDemo sets captions, sizes and click handlers. Form_Load
 * then disables Undo, paints the preview and creates the OwnerDrawnMenu, which reads the entries
 * as they stand at that moment. From then on OwnerDrawnMenu::procedure finds its object through
 * the file-level pointer current, calls the earlier procedure and answers the measure, draw and
 * menu letter messages from entries_. As current is a single pointer, only one OwnerDrawnMenu can
 * be served at a time.
 */
#include "platform/forms/tests/DemoForm.h"

#include "platform/text/CodePage.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <cstdint>

namespace forms::demo {

using namespace win32;

namespace {

// A window procedure is a plain function without an object parameter, so the object is reached
// through this pointer.
OwnerDrawnMenu* current = nullptr;

// Gives the upper-case letter after the first ampersand: "&Redo" gives R. Without an ampersand, or
// with one at the very end, the result is a null QChar.
QChar mnemonicOf(const QString& caption)
{
    const qsizetype amp = caption.indexOf(u'&');
    return amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
}

void fill(HDC dc, const RECT& area, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// DT_CALCRECT makes DrawTextA widen the empty box to fit the text without drawing anything, so the
// right edge gives the width.
int textWidth(HDC dc, const QString& text)
{
    const QByteArray ansi = text::toAnsi(text);
    RECT box{0, 0, 0, 0};
    DrawTextA(dc, ansi.constData(), -1, &box, DT_CALCRECT);
    return box.right - box.left;
}

void drawText(HDC dc, const QString& text, RECT area)
{
    const QByteArray ansi = text::toAnsi(text);
    DrawTextA(dc, ansi.constData(), -1, &area, DT_LEFT);
}

} // namespace

OwnerDrawnMenu::OwnerDrawnMenu(HWND host, HMENU menu)
    : host_(host)
    , menu_(menu)
{
    // This must be set before the procedure is installed, because procedure reads it on the first
    // message it gets.
    current = this;
    previous_ = SetWindowLongA(host, GWL_WNDPROC, procAddress(&OwnerDrawnMenu::procedure));
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char buffer[128] = {};
        MENUITEMINFOA info;
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
        info.dwTypeData = buffer;
        // On the way in cch is the room in the buffer; after the call it is the length of the
        // text, which bounds the QByteArray below.
        info.cch = sizeof(buffer);
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        // Text and shortcut are parted by a tab: "&Undo\tCtrl+Z" gives "&Undo" and "Ctrl+Z".
        // Without a tab, value(1) gives an empty shortcut. The text is kept in entries_ because an
        // owner-drawn entry no longer holds a string.
        const QStringList parts = text::fromAnsi(QByteArray(buffer, static_cast<int>(info.cch))).split(u'\t');
        Entry entry;
        entry.caption = parts.value(0);
        entry.shortcut = parts.value(1);
        entry.separator = info.fType & MFT_SEPARATOR;
        entries_[info.wID] = entry;
        // The state bits are passed on so that a greyed or ticked entry stays so after the change.
        const UINT flags = MF_BYPOSITION | MF_OWNERDRAW | info.fState | (entry.separator ? MF_SEPARATOR : 0)
            | (info.hSubMenu ? MF_POPUP : 0);
        ModifyMenuA(menu, static_cast<UINT>(position), flags, info.wID,
                    reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(info.wID)));
    }
}

OwnerDrawnMenu::~OwnerDrawnMenu()
{
    // The window may already be gone when the menu object is destroyed, and then there is no
    // procedure to put back.
    if (IsWindow(host_))
        SetWindowLongA(host_, GWL_WNDPROC, previous_);
    current = nullptr;
}

LRESULT OwnerDrawnMenu::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    OwnerDrawnMenu* self = current;
    // The earlier procedure sees each message first; its result is returned unless a case below
    // replaces it.
    const LRESULT previous = CallWindowProcA(self->previous_, hwnd, message, wParam, lParam);
    switch (message) {
    case WM_MEASUREITEM:
        if (auto* item = messageStructure<MEASUREITEMSTRUCT>(lParam); item && item->CtlType == ODT_MENU) {
            self->measure(*item);
            // A result of 1 reports that the size has been filled in.
            return 1;
        }
        return previous;
    case WM_DRAWITEM:
        if (const auto* item = messageStructure<DRAWITEMSTRUCT>(lParam); item && item->CtlType == ODT_MENU)
            self->draw(*item);
        return 0;
    case WM_MENUCHAR:
        // For this message the low word of wParam is the typed character and lParam is the handle
        // of the open menu.
        return self->menuChar(LOWORD(wParam), static_cast<HMENU>(lParam));
    default:
        return previous;
    }
}

void OwnerDrawnMenu::measure(MEASUREITEMSTRUCT& item) const
{
    const auto it = entries_.find(item.itemID);
    if (it == entries_.end())
        return;
    const_cast<OwnerDrawnMenu*>(this)->log.push_back("measure " + std::to_string(item.itemID));
    if (it->second.separator) {
        item.itemWidth = 40;
        item.itemHeight = 7;
        return;
    }
    const HDC dc = CreateCompatibleDC(0);
    // The 24 pixels part caption and shortcut, and the 44 added below cover the icon column and
    // margins. A caption of 30 and a shortcut of 40 give 30 + 64 + 44 = 138. In a row that wide
    // draw ends the caption at 62 and starts the shortcut at 88.
    const int width = textWidth(dc, it->second.caption) + (it->second.shortcut.isEmpty() ? 0 : textWidth(dc, it->second.shortcut) + 24);
    DeleteDC(dc);
    item.itemWidth = static_cast<UINT>(width + 44);
    item.itemHeight = 22;
}

void OwnerDrawnMenu::draw(const DRAWITEMSTRUCT& item) const
{
    const auto it = entries_.find(item.itemID);
    if (it == entries_.end())
        return;
    const_cast<OwnerDrawnMenu*>(this)->log.push_back("draw " + std::to_string(item.itemID) + " "
                                                     + std::to_string(item.itemState));
    const RECT& box = item.rcItem;
    const bool selected = item.itemState & ODS_SELECTED;
    const bool grey = item.itemState & (ODS_GRAYED | ODS_DISABLED);
    // Later fills cover earlier ones, so the order is background, icon column, highlight, icon and
    // text.
    fill(item.hDC, box, RGB(247, 247, 247));
    fill(item.hDC, RECT{box.left, box.top, box.left + 24, box.bottom}, RGB(222, 222, 214));
    if (it->second.separator) {
        RECT line{box.left + 28, box.top + 3, box.right, box.top + 5};
        DrawEdge(item.hDC, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (selected && !grey) {
        // The second fill is one pixel smaller on each side, which leaves the first visible as a
        // thin frame.
        fill(item.hDC, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, RGB(0x6B, 0x24, 0x08));
        fill(item.hDC, RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, RGB(0xB5, 0xBE, 0xD6));
    }
    // The icon: a small square in the entry's own colour, green for a ticked entry.
    const COLORREF icon = item.itemState & ODS_CHECKED ? RGB(0, 150, 0) : grey ? RGB(170, 170, 170) : RGB(200, 90, 20);
    fill(item.hDC, RECT{box.left + 6, box.top + 5, box.left + 18, box.top + 17}, icon);
    // Without this the text would be drawn on a box of the background colour, over the highlight.
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
    drawText(item.hDC, it->second.caption, RECT{box.left + 32, box.top + 3, box.right, box.bottom});
    if (!it->second.shortcut.isEmpty()) {
        const int width = textWidth(item.hDC, it->second.shortcut);
        drawText(item.hDC, it->second.shortcut, RECT{box.right - width - 10, box.top + 3, box.right, box.bottom});
    }
}

LRESULT OwnerDrawnMenu::menuChar(WORD character, HMENU menu) const
{
    if (menu != menu_)
        return MNC_IGNORE;
    const QChar letter = QChar(character).toUpper();
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const auto it = entries_.find(GetMenuItemID(menu, position));
        // The first match in menu order wins. In the Edit menu R finds "&Redo" at position 1, so
        // the low word of the result is 1 and the high word is MNC_EXECUTE.
        if (it != entries_.end() && !it->second.separator && mnemonicOf(it->second.caption) == letter)
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position), MNC_EXECUTE));
    }
    return MNC_IGNORE;
}

frmDemo::frmDemo()
{
    setCaption("Forms demonstration");
    setBorderStyle(BorderStyle::FixedSingle);
    setStartUpPosition(StartUpPosition::CenterScreen);
    setClientSize(7200, 3600);
    for (Menu& recent : mnuRecent)
        recent.setCaption(QStringLiteral("&%1 (none)").arg(recent.Index() + 1));
    mnuFlash.setChecked(true);
    frmItems.setCaption("Elements");
    frmItems.Move(120, 60, 4200, 3400);
    lstItem.setStyle(vbListBoxCheckbox);
    lstItem.Move(120, 300, 3960, 2100);
    for (const char* row : {"01 - Font display date / time", "02 - Surface around time", "03 - Title font",
                            "04 - Base window background"})
        lstItem.AddItem(QString::fromUtf8(row));
    chkLCD.setCaption("LCD colors");
    chkLCD.Move(120, 2500, 2000, 300);
    lblLast.setAutoSize(true);
    lblLast.Move(120, 2900, 3000, 300);
    picPrev.setScaleMode(vbPixels);
    // The size is meant in pixels, but Move takes twips: at 15 twips to the pixel, 105 becomes
    // 1575.
    picPrev.Move(4500, 240, 105 * win32::screenTwipsPerPixelX(), 84 * win32::screenTwipsPerPixelY());
    txtName.Move(4500, 1740, 2500, 330);
    txtName.setText("Blue Tavik");

    const std::pair<Menu*, const char*> handlers[] = {
        {&mnuOpen, "mnuOpen_Click"}, {&mnuSave, "mnuSave_Click"},   {&mnuExit, "mnuExit_Click"},
        {&mnuUndo, "mnuUndo_Click"}, {&mnuRedo, "mnuRedo_Click"},   {&mnuFlash, "mnuFlash_Click"},
        {&mnuAbout, "mnuAbout_Click"},
    };
    for (const auto& [menu, name] : handlers)
        menu->Click = [this, name = std::string(name)] { command(name); };
    mnuRecent.on(&Menu::Click, [this](int Index) { command("mnuRecent_Click " + std::to_string(Index)); });
    // Takes the place of the handler the table gave this entry. The command is recorded before
    // Unload, while the form is still loaded.
    mnuExit.Click = [this] {
        command("mnuExit_Click");
        Unload();
    };
}

// editMenu_ is the last member declared and so the first destroyed, while the menu controls still
// exist.
frmDemo::~frmDemo() = default;

void frmDemo::Form_Load()
{
    // Done before the menu is taken over, so the disabled state is among those copied.
    mnuUndo.setEnabled(false);
    lstItem.setSelected(0, true);
    lstItem.setSelected(3, true);
    lstItem.setListIndex(1);
    paintPreview();
    // Another handler takes the Edit menu over, as the icon menu control does.
    editMenu_ = std::make_unique<OwnerDrawnMenu>(hwnd(), mnuEditTOP.subMenu());
}

void frmDemo::command(const std::string& name)
{
    commands.push_back(name);
    lblLast.setCaption(QStringLiteral("Last command: %1").arg(QString::fromStdString(name)));
}

void frmDemo::paintPreview()
{
    const HDC dc = picPrev.hDC();
    // Thirteen columns and ten rows of 8-pixel squares cover 104 by 80 pixels; the colour
    // alternates with the parity of column plus row.
    for (int y = 0; y < 80; y += 8)
        for (int x = 0; x < 101; x += 8)
            fill(dc, RECT{x, y, x + 8, y + 8}, (x / 8 + y / 8) % 2 == 0 ? RGB(204, 204, 204) : RGB(255, 255, 255));
    fill(dc, RECT{10, 56, 91, 66}, RGB(0, 0, 128));
    picPrev.Refresh();
}

} // namespace forms::demo
