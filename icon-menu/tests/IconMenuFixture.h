#pragma once

// A form that carries the icon menu control over a small menu, the control's events
// and the form's menu commands recorded as lines ("ctlMenu_Click 2", "mnuSave_Click"),
// and the user's hands on the menus (the bar, open popups, keys).
//
//   &File:  &Open Ctrl+O, &Recent > (mnuRecent(0) first.col, mnuRecent(1) second.col),
//           separator, &Save Ctrl+S, (hidden), E&xit
//   &Edit:  &Undo Ctrl+Z, &Redo
//   &Help:  &About

#include "icon-menu/IconMenu.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/tests/FormsFixture.h"
#include "platform/forms/Errors.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"
#include "platform/win32/MenuLayout.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/MenuViews.h"

#include <QMainWindow>
#include <QTest>

#include <string>
#include <vector>

namespace iconmenu::testing {

using forms::testing::EventLog;
using forms::testing::events;
using forms::testing::record;

// An entry of a system menu as GetMenuItemInfoA reads it by position (from 0).
struct Entry {
    win32::UINT type = 0;
    win32::UINT state = 0;
    win32::UINT id = 0;
    win32::HMENU submenu = 0;
    win32::DWORD data = 0;
};

inline Entry entryAt(win32::HMENU hMenu, int position)
{
    win32::MENUITEMINFOA info;
    info.cbSize = sizeof(info);
    info.fMask = win32::MIIM_STATE | win32::MIIM_ID | win32::MIIM_SUBMENU | win32::MIIM_TYPE | win32::MIIM_DATA;
    EXPECT_TRUE(win32::GetMenuItemInfoA(hMenu, static_cast<win32::UINT>(position), win32::TRUE, &info));
    return Entry{info.fType, info.fState, info.wID, info.hSubMenu, info.dwItemData};
}

// The entry of a record in its host's menus, found by the record's place in them.
inline Entry entryOf(IconMenu& menu, std::int32_t index)
{
    std::vector<std::int32_t> path;
    menu.GetHierarchyForIndexPosition(index, path);
    win32::HMENU hMenu = win32::GetMenu(menu.Parent().hwnd());
    for (size_t level = 0; level + 1 < path.size(); ++level)
        hMenu = entryAt(hMenu, path[level] - 1).submenu;
    return entryAt(hMenu, path.back() - 1);
}

// What the control answers WM_MEASUREITEM for the entry with that id.
inline win32::SIZE measured(win32::HWND host, win32::UINT id)
{
    win32::MEASUREITEMSTRUCT measure;
    measure.CtlType = win32::ODT_MENU;
    measure.itemID = id;
    win32::MessageStructure<win32::MEASUREITEMSTRUCT> lent(measure);
    win32::SendMessageA(host, win32::WM_MEASUREITEM, 0, lent.param());
    return win32::SIZE{static_cast<win32::LONG>(measure.itemWidth), static_cast<win32::LONG>(measure.itemHeight)};
}

// The pixel width of a text in the menu font, or in its bold variant, as the control
// measures it.
inline int menuTextWidth(const QString& text, bool bold = false)
{
    cNCMetrics metrics;
    metrics.GetMetrics();
    const win32::HDC dc = win32::CreateCompatibleDC(0);
    const win32::HFONT boldFont = bold ? metrics.BoldenedFontHandle(FontMenu) : 0;
    const win32::HGDIOBJ old = win32::SelectObject(dc, bold ? boldFont : metrics.FontHandle(FontMenu));
    const QByteArray ansi = text::toAnsi(text);
    win32::RECT rect;
    win32::DrawTextA(dc, ansi.constData(), -1, &rect, win32::DT_CALCRECT);
    win32::SelectObject(dc, old);
    win32::DeleteDC(dc);
    if (boldFont)
        win32::DeleteObject(boldFont);
    return rect.right - rect.left;
}

// An error raised by the call, or a failed expectation when there was none.
template <typename Call>
forms::Error errorOf(Call&& call)
{
    try {
        call();
    } catch (const forms::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no error";
    return forms::Error(0, {}, {});
}

class frmHost : public forms::Form {
public:
    frmHost()
    {
        setCaption("Host");
        setClientSize(6000, 3000);
        mnuRecent(0).setCaption("first.col");
        mnuRecent(1).setCaption("second.col");
        mnuHidden.setVisible(false);
        mnuEditTOP.setTag("edit menu");
        for (forms::Control* control : Controls())
            if (auto* menu = dynamic_cast<forms::Menu*>(control))
                menu->Click = [name = menu->Name().toStdString()] { record(name + "_Click"); };
        mnuRecent.on(&forms::Menu::Click, [](int Index) { record("mnuRecent_Click " + std::to_string(Index)); });
        recordEvents();
    }

    forms::Menu mnuFileTOP{*this, "mnuFileTOP", "&File"};
    forms::Menu mnuOpen{mnuFileTOP, "mnuOpen", "&Open", "Ctrl+O"};
    forms::Menu mnuRecentTOP{mnuFileTOP, "mnuRecentTOP", "&Recent"};
    forms::ControlArray<forms::Menu> mnuRecent{mnuRecentTOP, "mnuRecent", 2};
    forms::Menu mnuSep1{mnuFileTOP, "mnuSep1", "-"};
    forms::Menu mnuSave{mnuFileTOP, "mnuSave", "&Save", "Ctrl+S"};
    forms::Menu mnuHidden{mnuFileTOP, "mnuHidden", "Hidden"};
    forms::Menu mnuExit{mnuFileTOP, "mnuExit", "E&xit"};
    forms::Menu mnuEditTOP{*this, "mnuEditTOP", "&Edit"};
    forms::Menu mnuUndo{mnuEditTOP, "mnuUndo", "&Undo", "Ctrl+Z"};
    forms::Menu mnuRedo{mnuEditTOP, "mnuRedo", "&Redo"};
    forms::Menu mnuHelpTOP{*this, "mnuHelpTOP", "&Help"};
    forms::Menu mnuAbout{mnuHelpTOP, "mnuAbout", "&About"};
    IconMenu ctlMenu{*this, "ctlMenu", forms::PropertyBag{{"HighlightCheckedItems", false}, {"TickIconIndex", 0}}};

private:
    void recordEvents()
    {
        ctlMenu.Click = [](std::int32_t& ItemNumber) { record("ctlMenu_Click " + std::to_string(ItemNumber)); };
        ctlMenu.SystemMenuClick = [](std::int32_t& ItemNumber) {
            record("ctlMenu_SystemMenuClick " + std::to_string(ItemNumber));
        };
        ctlMenu.ItemHighlight = [](std::int32_t& ItemNumber, bool& bEnabled, bool& bSeparator) {
            record("ctlMenu_ItemHighlight " + std::to_string(ItemNumber) + (bEnabled ? "" : " disabled")
                   + (bSeparator ? " separator" : ""));
        };
        ctlMenu.SystemMenuItemHighlight = [](std::int32_t& ItemNumber, bool& bEnabled, bool&) {
            record("ctlMenu_SystemMenuItemHighlight " + std::to_string(ItemNumber) + (bEnabled ? "" : " disabled"));
        };
        ctlMenu.MenuExit = [] { record("ctlMenu_MenuExit"); };
        ctlMenu.InitPopupMenu = [](std::int32_t& ParentItemNumber) {
            record("ctlMenu_InitPopupMenu " + std::to_string(ParentItemNumber));
        };
        ctlMenu.WinIniChange = [] { record("ctlMenu_WinIniChange"); };
        ctlMenu.NewMDIMenu = [] { record("ctlMenu_NewMDIMenu"); };
    }
};

// The records of frmHost after SubClassMenu(&host), in order.
constexpr std::int32_t FileTOP = 1;
constexpr std::int32_t Open = 2;
constexpr std::int32_t RecentTOP = 3;
constexpr std::int32_t Recent0 = 4;
constexpr std::int32_t Recent1 = 5;
constexpr std::int32_t Sep1 = 6;
constexpr std::int32_t Save = 7;
constexpr std::int32_t Exit = 8;
constexpr std::int32_t EditTOP = 9;
constexpr std::int32_t Undo = 10;
constexpr std::int32_t Redo = 11;
constexpr std::int32_t HelpTOP = 12;
constexpr std::int32_t About = 13;

// The user's hands on the menus of a shown window: the open popups, the pointer over
// their entries; a menu still being tracked at the end is cancelled.
class MenuHands {
protected:
    MenuHands() = default;
    ~MenuHands()
    {
        if (win32::detail::MenuTracker* tracker = win32::detail::MenuTracker::active())
            tracker->cancel();
    }
    MenuHands(const MenuHands&) = delete;
    MenuHands& operator=(const MenuHands&) = delete;

    static win32::detail::MenuPopup* popup(size_t level)
    {
        const std::vector<win32::detail::MenuPopup*> open = win32::detail::openPopups();
        return level < open.size() ? open[level] : nullptr;
    }

    static size_t openCount() { return win32::detail::openPopups().size(); }

    static void hover(win32::detail::MenuView* view, int index)
    {
        ASSERT_NE(view, nullptr);
        QTest::mouseMove(view, view->itemRect(index).center());
    }

    static void click(win32::detail::MenuView* view, int index)
    {
        ASSERT_NE(view, nullptr);
        QTest::mouseMove(view, view->itemRect(index).center());
        QTest::mouseClick(view, Qt::LeftButton, {}, view->itemRect(index).center());
    }
};

class IconMenuTest : public forms::testing::FormsTest, protected MenuHands {
protected:
    IconMenuTest()
        : host(forms::form<frmHost>())
        , menu(host.ctlMenu)
    {
    }

    void show()
    {
        host.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.window()));
        forms::testing::settle();
    }

    void takeOver(bool leaveTopLevel = false)
    {
        menu.SubClassMenu(&host, leaveTopLevel);
        events().clear();
    }

    win32::HMENU bar() const { return win32::GetMenu(host.hwnd()); }
    win32::detail::MenuBarWidget* barWidget() const { return win32::detail::menuBarOf(host.hwnd()); }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(host.containerWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // What was recorded since the last call, posted messages delivered.
    EventLog log()
    {
        forms::testing::settle();
        EventLog taken;
        taken.swap(events());
        return taken;
    }

    frmHost& host;
    IconMenu& menu;
};

} // namespace iconmenu::testing
