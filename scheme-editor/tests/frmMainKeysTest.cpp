// The main window's keys as the keyboard delivers them, to the control that has the
// focus: Alt combinations are the menus' and never reach the scheme's name or the
// element list.

#include "scheme-editor/tests/PreviewFixture.h"

#include "platform/win32/Menu.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/MenuViews.h"

#include <QApplication>
#include <QTest>

namespace tavik::testing {
namespace {

class Keys : public ShownMainWindow {
protected:
    Keys()
    {
        show();
        run([] { window().lstItem.setListIndex(5); });
        window().Modified = false;
    }

    ~Keys() override { closeMenus(); }

    static QWidget* nameBox() { return window().txtName.widget()->focusProxy(); }
    static QWidget* elementList() { return window().lstItem.widget(); }

    // The offscreen platform does not give the window back its activation when a
    // popup closes; a desktop does.
    static void focus(QWidget* widget)
    {
        widget->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Where the keyboard's keys go: an open menu, else the focus widget.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup ? popup : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    static void altAlone()
    {
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    }

    static bool tracking() { return win32::detail::MenuTracker::active() != nullptr; }

    static win32::HMENU openPopup()
    {
        const std::vector<win32::detail::MenuPopup*> open = win32::detail::openPopups();
        return open.empty() ? 0 : open.front()->menu();
    }

    static void closeMenus()
    {
        if (win32::detail::MenuTracker* tracker = win32::detail::MenuTracker::active())
            tracker->cancel();
        forms::testing::settle();
    }

    struct Document {
        QString box, name;
        bool modified;
        std::vector<bool> ticks;
        int selected;
        bool operator==(const Document&) const = default;
    };
    static Document document()
    {
        Document now{window().txtName.Text(), window().Scheme.SchemeName, window().Modified, {},
                     window().lstItem.ListIndex()};
        for (int row = 0; row < window().lstItem.ListCount(); ++row)
            now.ticks.push_back(window().lstItem.Selected(row));
        return now;
    }
};

TEST_F(Keys, AltCombinationsChangeNothingInTheScheme)
{
    const win32::HMENU windowMenu = win32::GetSystemMenu(window().hwnd(), win32::FALSE);
    const struct {
        const char* name;
        std::function<void()> keys;
        bool opensWindowMenu;
    } cases[] = {
        {"Alt+Space", [] { press(Qt::Key_Space, Qt::AltModifier); }, true},
        {"Alt+F", [] { press(Qt::Key_F, Qt::AltModifier); }, false},
        {"Alt+N", [] { press(Qt::Key_N, Qt::AltModifier); }, false},
        {"Alt+Shift+S", [] { press(Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier); }, false},
        {"Alt alone", [] { altAlone(); }, false},
        {"F10", [] { press(Qt::Key_F10); }, false},
        {"Ctrl+Space", [] { press(Qt::Key_Space, Qt::ControlModifier); }, false},
    };
    for (QWidget* control : {nameBox(), elementList()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (control == nameBox() ? " in the name box" : " in the element list"));
            const Document before = document();
            focus(control);
            c.keys();
            forms::testing::settle();
            if (c.opensWindowMenu) {
                EXPECT_EQ(openPopup(), windowMenu);
            }
            // Esc as the user leaves the menus; whatever is left is closed.
            while (tracking() && QApplication::activePopupWidget())
                press(Qt::Key_Escape);
            if (tracking())
                press(Qt::Key_Escape);
            closeMenus();
            EXPECT_EQ(document(), before);
        }
    }
    // The keys did reach the name box: plain typing still edits it.
    const QString name = window().Scheme.SchemeName;
    focus(nameBox());
    press(Qt::Key_X);
    EXPECT_EQ(window().Scheme.SchemeName, name + "x");
    EXPECT_TRUE(window().Modified);
}

} // namespace
} // namespace tavik::testing
