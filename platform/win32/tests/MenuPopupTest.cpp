// Popup menus on demand (TrackPopupMenu) and the window menu, and the default
// procedure's part in closing a window.

#include "platform/win32/tests/MenuFixture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace win32 {
namespace {

using namespace testing;

// Kept apart from the fixture's ids, because the owner's name table is shared.
enum ContextCommand : UINT { Copy = 201, Paste = 202, Delete = 203 };

// TrackPopupMenu returns only when its menu has closed, so a test queues the user's steps with
// then() before calling track(), and they run from the event loop while the menu is up. Steps that
// leave the menu open would hang the test; the guard timer cancels the menu after five seconds.
class PopupMenus : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        context = CreatePopupMenu();
        AppendMenuA(context, MF_STRING, Copy, "&Copy");
        AppendMenuA(context, MF_GRAYED, Paste, "&Paste");
        AppendMenuA(context, MF_STRING, Delete, "&Delete");
        for (const auto& [handle, name] : {std::pair<HANDLE, const char*>{context, "context"}, {Copy, "copy"},
                                           {Paste, "paste"}, {Delete, "delete"}})
            owner->name(handle, name);
        // However a test goes wrong, no menu stays open.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (detail::MenuTracker* tracker = detail::MenuTracker::active())
                tracker->cancel();
        });
        guard.start(5000);
    }

    void TearDown() override
    {
        // The context menu belongs to no window, so it is destroyed here and not along with the
        // owner.
        DestroyMenu(context);
        MenuFixture::TearDown();
    }

    // What the user does once the popup is up.
    static void then(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

    // The point is given in the owner's coordinates and converted, as TrackPopupMenu expects
    // screen coordinates. With TPM_RETURNCMD the result is the chosen id or 0; without it, it just
    // tells success.
    BOOL track(UINT flags, QPoint at = QPoint(100, 100))
    {
        const QPoint screen = owner->mapToGlobal(at);
        return TrackPopupMenu(context, flags, screen.x(), screen.y(), 0, owner->hwnd(), nullptr);
    }

    HMENU context = 0;
    QTimer guard;
};

TEST_F(PopupMenus, ReturnsTheChosenCommand)
{
    // Three steps down because the arrows stop on the grey Paste as well, as its line in the log
    // shows.
    then([this] {
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(track(TPM_RETURNCMD), static_cast<BOOL>(Delete));
    EXPECT_EQ(messages(), (Messages{"init context 0", "select context copy hilite", "select context paste grayed|hilite",
                                    "select context delete hilite", "select closed"}))
        << "no WM_COMMAND with TPM_RETURNCMD";
}

TEST_F(PopupMenus, PostsTheCommandWithoutReturnCmd)
{
    // D is the mnemonic of "&Delete" and chooses it in one stroke. The command is posted, so it
    // follows "select closed" in the log.
    then([this] { key(Qt::Key_D); });
    EXPECT_EQ(track(TPM_LEFTALIGN), TRUE);
    EXPECT_EQ(messages(), (Messages{"init context 0", "select context delete hilite", "select closed", "command delete"}));
}

TEST_F(PopupMenus, ChosenWithTheMouse)
{
    // Delete is logged twice: the hover selects it, the click on grey Paste moves the selection
    // there without closing the menu, and the last click moves it back and chooses.
    then([this] {
        hover(popup(0), 2);
        click(popup(0), 1); // grey: nothing
        click(popup(0), 2);
    });
    EXPECT_EQ(track(TPM_RETURNCMD), static_cast<BOOL>(Delete));
    EXPECT_EQ(messages(), (Messages{"init context 0", "select context delete hilite|mouse",
                                    "select context paste grayed|hilite|mouse", "select context delete hilite|mouse",
                                    "select closed"}));
}

TEST_F(PopupMenus, DismissedWithoutAChoice)
{
    then([this] { key(Qt::Key_Escape); });
    EXPECT_EQ(track(TPM_RETURNCMD), 0);
    // The point lies 30 pixels beyond the popup's corner, though the event goes to the popup
    // itself, so the menu has to tell by position that the click was outside.
    then([this] { QTest::mouseClick(popup(0), Qt::LeftButton, {}, popup(0)->rect().bottomRight() + QPoint(30, 30)); });
    EXPECT_EQ(track(TPM_RETURNCMD), 0);
    then([this] { QTest::mouseClick(popup(0), Qt::RightButton, {}, centreOf(popup(0), 0)); });
    // A second queued step, run after the right click has had its chance to choose. The menu is
    // expected to be still open here and needs the Escape to end.
    then([this] { key(Qt::Key_Escape); });
    EXPECT_EQ(track(TPM_RETURNCMD), 0) << "the right button chooses only with TPM_RIGHTBUTTON";
    then([this] { QTest::mouseClick(popup(0), Qt::RightButton, {}, centreOf(popup(0), 0)); });
    EXPECT_EQ(track(TPM_RETURNCMD | TPM_RIGHTBUTTON), static_cast<BOOL>(Copy));
}

TEST_F(PopupMenus, RefusedWhileAMenuIsOpenOrWithoutOwnerOrMenu)
{
    // Starts at -1 so that a refusal, 0, can be told from a call that was not made.
    BOOL nested = -1;
    then([this, &nested] {
        nested = TrackPopupMenu(help, TPM_RETURNCMD, 0, 0, 0, owner->hwnd(), nullptr);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(track(TPM_RETURNCMD), 0);
    EXPECT_EQ(nested, 0);
    // These calls need no queued steps, as a refusal returns at once. In the last one the handle
    // is a command id, which names no menu.
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(0, TPM_RETURNCMD, 0, 0, 0, owner->hwnd(), nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(Copy, TPM_RETURNCMD, 0, 0, 0, owner->hwnd(), nullptr), 0);
}

// Describes one alignment. The corners are computed as left + width and top + height because
// QRect's right() and bottom() are one pixel short of the edge.
struct Placement {
    const char* name;
    UINT flags;
    QPoint (*anchor)(const QRect& popup); // the popup's point that lands on (x, y)
};

TEST_F(PopupMenus, PlacedByTheAlignmentFlags)
{
    const Placement placements[] = {
        {"left top", TPM_LEFTALIGN | TPM_TOPALIGN, [](const QRect& r) { return r.topLeft(); }},
        {"right bottom", TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
         [](const QRect& r) { return QPoint(r.left() + r.width(), r.top() + r.height()); }},
        {"centre middle", TPM_CENTERALIGN | TPM_VCENTERALIGN,
         [](const QRect& r) { return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2); }},
    };
    for (const Placement& placement : placements) {
        QRect shown;
        then([this, &shown] {
            // Read while the menu is up, as track() returns after it has closed. Centred on (200,
            // 150), a popup of 100 by 60 would start at (150, 120).
            shown = popup(0)->geometry();
            key(Qt::Key_Escape);
        });
        track(TPM_RETURNCMD | placement.flags, QPoint(200, 150));
        EXPECT_EQ(placement.anchor(shown), owner->mapToGlobal(QPoint(200, 150))) << placement.name;
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect shown;
    then([this, &shown] {
        shown = popup(0)->geometry();
        key(Qt::Key_Escape);
    });
    // Two pixels from the screen's corner there is no room to the right or below, so the popup has
    // to be shifted.
    TrackPopupMenu(context, TPM_RETURNCMD, area.right() - 2, area.bottom() - 2, 0, owner->hwnd(), nullptr);
    EXPECT_TRUE(area.contains(shown)) << "kept on the screen";
}

TEST_F(PopupMenus, WindowMenuOnAltSpaceClosesTheWindow)
{
    const HMENU windowMenu = GetSystemMenu(owner->hwnd(), FALSE);
    owner->name(windowMenu, "windowmenu");
    // Opened from the keyboard the menu does not block, so the keys can follow directly without
    // then(). The highlight starts on Restore although it is grey for a normal window.
    key(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(messages(), (Messages{"init windowmenu 0 window", "select windowmenu restore grayed|hilite|sysmenu"}));
    // No entry has Q as its mnemonic, so the owner is asked through WM_MENUCHAR; its answer of 0
    // leaves the menu open for the next key.
    key(Qt::Key_Q);
    EXPECT_EQ(messages(), (Messages{"char q popup|sysmenu windowmenu"}));
    key(Qt::Key_C);
    EXPECT_EQ(messages(), (Messages{"select windowmenu close hilite|sysmenu", "select closed", "syscommand close", "close"}))
        << "WM_SYSCOMMAND is posted; the default procedure sends WM_CLOSE and closes the window";
    EXPECT_FALSE(owner->isVisible());
}

TEST_F(PopupMenus, WindowMenuFollowsTheWindowsState)
{
    const HMENU windowMenu = GetSystemMenu(owner->hwnd(), FALSE);
    // Looks the entry up by command and not by position, in the same menu handle each time.
    const auto grey = [windowMenu](UINT command) {
        MENUITEMINFOA info;
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        GetMenuItemInfoA(windowMenu, command, FALSE, &info);
        return (info.fState & MF_GRAYED) != 0;
    };
    struct Expected {
        const char* state;
        bool restore, move, size, minimize, maximize;
    };
    // The states are read with the menu open, after it has been brought up to date for the window,
    // and Escape closes it so the next call can open it afresh. A failed ASSERT leaves just this
    // lambda, not the test.
    const auto openAndCheck = [&](const Expected& e) {
        key(Qt::Key_Space, Qt::AltModifier);
        ASSERT_TRUE(tracking()) << e.state;
        EXPECT_EQ(grey(SC_RESTORE), !e.restore) << e.state;
        EXPECT_EQ(grey(SC_MOVE), !e.move) << e.state;
        EXPECT_EQ(grey(SC_SIZE), !e.size) << e.state;
        EXPECT_EQ(grey(SC_MINIMIZE), !e.minimize) << e.state;
        EXPECT_EQ(grey(SC_MAXIMIZE), !e.maximize) << e.state;
        EXPECT_FALSE(grey(SC_CLOSE)) << e.state;
        key(Qt::Key_Escape);
    };
    openAndCheck({"normal", false, true, true, true, true});
    owner->showMaximized();
    QCoreApplication::processEvents();
    openAndCheck({"maximized", true, false, false, true, false});
    owner->showNormal();
    // A fixed size rules out both sizing and maximizing, while moving and minimizing stay
    // possible.
    owner->setFixedSize(400, 300);
    QCoreApplication::processEvents();
    openAndCheck({"fixed size", false, true, false, true, false});
    messages();
}

TEST_F(PopupMenus, AppendedWindowMenuEntriesArriveAsSystemCommands)
{
    const HMENU windowMenu = GetSystemMenu(owner->hwnd(), FALSE);
    ASSERT_TRUE(AppendMenuA(windowMenu, MF_SEPARATOR, 8192, nullptr));
    ASSERT_TRUE(AppendMenuA(windowMenu, MF_STRING, 8193, "&Always on top"));
    owner->name(windowMenu, "windowmenu");
    owner->name(8193, "ontop");
    key(Qt::Key_Space, Qt::AltModifier);
    ASSERT_EQ(openCount(), 1u);
    // The standard menu has seven entries, 0 to 6 with its separator, so the added separator is 7
    // and the new command 8. The id must arrive whole: with its low four bits cleared, 8193 would
    // become 8192 and be logged as a number.
    click(popup(0), 8);
    EXPECT_EQ(messages(), (Messages{"init windowmenu 0 window", "select windowmenu restore grayed|hilite|sysmenu",
                                    "select windowmenu ontop hilite|sysmenu|mouse", "select closed", "syscommand ontop"}));
    EXPECT_TRUE(owner->isVisible()) << "the default procedure leaves other commands alone";
}

// A window whose close box is reported as WM_CLOSE, which it leaves to the default
// procedure.
class ClosingWindow : public QWidget {
public:
    ClosingWindow()
    {
        hwnd = createWindow(this, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            return DefWindowProcA(window, message, wParam, lParam);
        });
    }

    HWND hwnd = 0;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the message is sent, so a close event nested inside it would show in the
        // total.
        ++closeEvents;
        // Sent, not posted: the default procedure runs while the close event is still in progress,
        // and must notice that the window is already closing.
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        event->accept();
    }
};

TEST(DefaultProcedure, ClosesTheWindowOnWMClose)
{
    ClosingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // SC_CLOSE leads to WM_CLOSE, which closes the widget, whose close event sends WM_CLOSE once
    // more. SendMessageA finishes that chain before it returns, so the results can be checked
    // without running the event loop.
    EXPECT_EQ(SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.closeEvents, 1) << "the WM_CLOSE the close event sends does not close it again";
    window.show();
    // The same round trip started from Qt's side; one more close event makes two.
    window.close();
    EXPECT_EQ(window.closeEvents, 2);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace win32
