// The demonstration form driven as a user would: its menu bar of menu controls, with
// plain entries and entries another handler made owner-drawn, by mouse, by keyboard
// and by shortcut.

#include "platform/forms/tests/DemoForm.h"
#include "platform/forms/tests/FormsFixture.h"

#include "platform/win32/Menu.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/MenuViews.h"
#include "platform/win32/Metrics.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <tuple>

namespace forms::demo {
namespace {

using Commands = std::vector<std::string>;

class DemoForm : public testing::FormsTest {
protected:
    DemoForm()
        : demo(form<frmDemo>())
    {
        demo.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(demo.window()));
        testing::settle();
    }

    ~DemoForm() override
    {
        if (win32::detail::MenuTracker* tracker = win32::detail::MenuTracker::active())
            tracker->cancel();
    }

    win32::detail::MenuBarWidget* bar() const { return win32::detail::menuBarOf(demo.hwnd()); }

    win32::detail::MenuPopup* popup(size_t level) const
    {
        const std::vector<win32::detail::MenuPopup*> open = win32::detail::openPopups();
        return level < open.size() ? open[level] : nullptr;
    }

    void click(win32::detail::MenuView* view, int index)
    {
        ASSERT_NE(view, nullptr);
        QTest::mouseMove(view, view->itemRect(index).center());
        QTest::mouseClick(view, Qt::LeftButton, {}, view->itemRect(index).center());
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(demo.containerWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // The commands since the last call, posted ones delivered.
    Commands commands()
    {
        testing::settle();
        Commands taken;
        taken.swap(demo.commands);
        return taken;
    }

    frmDemo& demo;
};

TEST_F(DemoForm, byMouse)
{
    click(bar(), 0);
    ASSERT_NE(popup(0), nullptr);
    click(popup(0), 3); // Save
    EXPECT_EQ(commands(), (Commands{"mnuSave_Click"}));

    click(bar(), 1);
    ASSERT_NE(popup(0), nullptr);
    EXPECT_EQ(popup(0)->menu(), demo.mnuEditTOP.subMenu());
    // The owner-drawn entries were measured by their owner and drawn with their states.
    const std::vector<std::string>& log = demo.editMenu()->log;
    EXPECT_NE(std::find(log.begin(), log.end(), "measure " + std::to_string(demo.mnuRedo.commandId())), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "draw " + std::to_string(demo.mnuUndo.commandId()) + " "
                            + std::to_string(win32::ODS_GRAYED | win32::ODS_DISABLED)),
              log.end());
    click(popup(0), 0); // Undo is disabled: nothing happens
    EXPECT_EQ(commands(), Commands{});
    click(popup(0), 1); // Redo
    EXPECT_EQ(commands(), (Commands{"mnuRedo_Click"}));

    click(bar(), 0);
    click(popup(0), 1); // Open Recent
    click(popup(1), 1);
    EXPECT_EQ(commands(), (Commands{"mnuRecent_Click 1"}));
}

TEST_F(DemoForm, byKeyboard)
{
    key(Qt::Key_F, Qt::AltModifier);
    key(Qt::Key_S);
    EXPECT_EQ(commands(), (Commands{"mnuSave_Click"}));
    // The owner-drawn menu answers the letters typed in it.
    key(Qt::Key_E, Qt::AltModifier);
    key(Qt::Key_R);
    EXPECT_EQ(commands(), (Commands{"mnuRedo_Click"}));
    key(Qt::Key_F10);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(commands(), (Commands{"mnuFlash_Click"}));
}

TEST_F(DemoForm, shortcutsAreAcceleratorsOfEnabledEntries)
{
    key(Qt::Key_S, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(commands(), (Commands{"mnuSave_Click"})) << "Undo is disabled";
    demo.mnuUndo.setEnabled(true);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(commands(), (Commands{"mnuUndo_Click"}));
    // Disabled in the live menu by someone else: the shortcut is dead too.
    win32::EnableMenuItem(win32::GetMenu(demo.hwnd()), demo.mnuRedo.commandId(), win32::MF_BYCOMMAND | win32::MF_GRAYED);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{});
    // They come before the keys of a text box that has the focus.
    demo.txtName.widget()->focusProxy()->setFocus();
    QTest::keyClick(demo.txtName.widget()->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(commands(), (Commands{"mnuUndo_Click"}));
    EXPECT_EQ(demo.txtName.Text(), "Blue Tavik");
    // A hidden entry has no shortcut either.
    demo.mnuSave.setVisible(false);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{});
}

// As the keyboard delivers them: to the control that has the focus, which never gets an
// Alt combination as text or as a toggle.
TEST_F(DemoForm, altCombinationsInAFocusedControlAreTheMenus)
{
    const struct {
        const char* name;
        QWidget* widget;
    } controls[] = {
        {"text box", demo.txtName.widget()->focusProxy()},
        {"tick list", demo.lstItem.widget()},
        {"check box", demo.chkLCD.widget()},
    };
    const auto state = [this] {
        return std::make_tuple(demo.txtName.Text(), demo.lstItem.Selected(0), demo.lstItem.Selected(1),
                               demo.lstItem.ListIndex(), demo.chkLCD.Value());
    };
    const auto before = state();
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        const auto focused = [&control] {
            control.widget->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(control.widget->window()));
            control.widget->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), control.widget);
        };
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup ? popup : QApplication::focusWidget(), key, modifiers);
        };
        focused();
        press(Qt::Key_F, Qt::AltModifier);
        press(Qt::Key_S);
        EXPECT_EQ(commands(), (Commands{"mnuSave_Click"}));
        focused();
        press(Qt::Key_E, Qt::AltModifier);
        press(Qt::Key_R);
        EXPECT_EQ(commands(), (Commands{"mnuRedo_Click"})) << "the owner-drawn entry's letter";
        focused();
        press(Qt::Key_Space, Qt::AltModifier);
        ASSERT_NE(popup(0), nullptr);
        EXPECT_EQ(popup(0)->menu(), win32::GetSystemMenu(demo.hwnd(), win32::FALSE)) << "the window menu";
        press(Qt::Key_Escape);
        focused();
        press(Qt::Key_W, Qt::AltModifier);
        EXPECT_EQ(win32::detail::MenuTracker::active(), nullptr);
        EXPECT_EQ(state(), before);
    }
    // A shortcut of Alt and a letter comes before the bar's mnemonic, as accelerators do.
    demo.mnuAbout.setShortcut("Alt+F");
    demo.txtName.widget()->focusProxy()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(commands(), (Commands{"mnuAbout_Click"}));
    EXPECT_EQ(popup(0), nullptr);
    EXPECT_EQ(state(), before);
}

// A shortcut run from an open menu would open its dialog with the menu still taking
// every key, so nothing could be typed into the dialog.
TEST_F(DemoForm, shortcutsWaitWhileAMenuIsOpen)
{
    demo.mnuUndo.setEnabled(true);
    key(Qt::Key_F10);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{}) << "the bar entered";
    EXPECT_NE(win32::detail::MenuTracker::active(), nullptr);

    key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(popup(0), nullptr);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{}) << "a popup open";
    EXPECT_NE(popup(0), nullptr);

    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_EQ(win32::detail::MenuTracker::active(), nullptr);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(commands(), (Commands{"mnuUndo_Click"})) << "the menus closed";
}

TEST_F(DemoForm, shortcutsWorkOnlyWhileTheFormIsActive)
{
    class frmOther : public Form {};
    frmOther& other = form<frmOther>();
    other.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(other.window()));
    QTest::keyClick(demo.containerWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(commands(), Commands{});
}

TEST_F(DemoForm, theDesignedClientAreaHoldsBelowTheMenuBar)
{
    EXPECT_NEAR(demo.ScaleWidth(), 7200, win32::screenTwipsPerPixelX());
    EXPECT_NEAR(demo.ScaleHeight(), 3600, win32::screenTwipsPerPixelY());
    EXPECT_GT(bar()->height(), 0);
}

TEST_F(DemoForm, exitUnloadsTheForm)
{
    key(Qt::Key_Q, Qt::ControlModifier);
    testing::settle();
    EXPECT_FALSE(isLoaded<frmDemo>());
}

} // namespace
} // namespace forms::demo
