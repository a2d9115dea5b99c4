// The keys of the menus as a user's keyboard delivers them: to the control that has
// the focus. Alt combinations are the menus' whatever control that is; every other key
// stays the control's.

#include "platform/win32/tests/MenuFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>

namespace win32 {
namespace {

using namespace testing;

// The fixture's window with a text box and a tick list in it.
class MenuKeys : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        auto* layout = new QVBoxLayout(owner->centralWidget());
        textBox = new QLineEdit(QStringLiteral("Blue"), owner->centralWidget());
        tickList = new QListWidget(owner->centralWidget());
        for (const char* row : {"01 - Font", "02 - Surface"}) {
            auto* item = new QListWidgetItem(QString::fromLatin1(row), tickList);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        tickList->setCurrentRow(1);
        layout->addWidget(textBox);
        layout->addWidget(tickList);
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
        windowMenu = GetSystemMenu(owner->hwnd(), FALSE);
        owner->name(windowMenu, "windowmenu");
        // The owner-drawn Edit entry's mnemonic is "e".
        owner->menuChar = [this](WORD character, WORD flags, HMENU menu) -> LRESULT {
            typed.push_back(character);
            return menu == bar && flags == 0 && (character == 'e' || character == 'E')
                ? static_cast<LRESULT>(MAKELONG(1, MNC_EXECUTE))
                : MNC_IGNORE;
        };
    }

    // The offscreen platform does not give the window back its activation when a popup
    // closes; a desktop does.
    void focus(QWidget* widget)
    {
        widget->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Where the keyboard's keys go: an open popup, else the focus widget.
    static QWidget* keyboardTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        return QApplication::focusWidget();
    }

    // A key as the keyboard sends it, modifiers pressed around it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, key, text.isNull() ? defaultText(key) : text, modifiers);
    }

    static QString defaultText(Qt::Key key)
    {
        if (key == Qt::Key_Space)
            return QStringLiteral(" ");
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key)).toLower();
        return {};
    }

    static void altAlone()
    {
        QWidget* target = keyboardTarget();
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    }

    // What the controls hold, to be left as they were.
    struct Controls {
        QString text;
        Qt::CheckState first, second;
        int current;
        bool operator==(const Controls&) const = default;
    };
    Controls controls() const
    {
        return {textBox->text(), tickList->item(0)->checkState(), tickList->item(1)->checkState(), tickList->currentRow()};
    }

    // The open menu: none, the bar entered, or the menu of the deepest popup.
    std::optional<HMENU> openMenu() const
    {
        if (!tracking())
            return std::nullopt;
        const detail::MenuPopup* shown = popup(openCount() - 1);
        return shown ? shown->menu() : 0;
    }

    void closeMenus()
    {
        if (detail::MenuTracker* tracker = detail::MenuTracker::active())
            tracker->cancel();
        messages();
    }

    QLineEdit* textBox = nullptr;
    QListWidget* tickList = nullptr;
    HMENU windowMenu = 0;
    std::vector<WORD> typed;
};

TEST_F(MenuKeys, AltCombinationsGoToTheMenusWhicheverControlHasTheFocus)
{
    enum Opened { Nothing, Bar, File, Edit, WindowMenu };
    const struct {
        const char* name;
        std::function<void()> keys;
        Opened opened;
        Messages first; // the first messages the owner gets
    } cases[] = {
        {"Alt+F opens File", [] { press(Qt::Key_F, Qt::AltModifier); }, File,
         {"select bar 0 popup|hilite", "init file 0", "select file open hilite"}},
        {"Alt+Shift+F opens File", [] { press(Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier, "F"); }, File,
         {"select bar 0 popup|hilite", "init file 0"}},
        {"Alt+E asks the owner of the owner-drawn entry", [] { press(Qt::Key_E, Qt::AltModifier); }, Edit,
         {"char e 0 bar"}},
        {"Alt and a letter no entry has goes nowhere", [] { press(Qt::Key_W, Qt::AltModifier); }, Nothing,
         {"char w 0 bar", "select closed"}},
        {"Alt+Space opens the window menu", [] { press(Qt::Key_Space, Qt::AltModifier); }, WindowMenu,
         {"init windowmenu 0 window"}},
        {"Alt alone enters the bar", [] { altAlone(); }, Bar, {"select bar 0 popup|hilite"}},
        {"F10 enters the bar", [] { press(Qt::Key_F10, Qt::NoModifier); }, Bar, {"select bar 0 popup|hilite"}},
    };
    const auto expected = [this](Opened opened) -> std::optional<HMENU> {
        switch (opened) {
        case Nothing: return std::nullopt;
        case Bar: return HMENU(0);
        case File: return file;
        case Edit: return edit;
        case WindowMenu: return windowMenu;
        }
        return std::nullopt;
    };
    for (QWidget* focused : {static_cast<QWidget*>(textBox), static_cast<QWidget*>(tickList)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (focused == textBox ? " in the text box" : " in the tick list"));
            focus(focused);
            const Controls before = controls();
            c.keys();
            EXPECT_EQ(openMenu(), expected(c.opened));
            const Messages got = messages();
            EXPECT_EQ(Messages(got.begin(), got.begin() + static_cast<long>(std::min(got.size(), c.first.size()))), c.first);
            closeMenus();
            EXPECT_EQ(controls(), before) << "no text typed, no tick changed";
        }
    }
}

TEST_F(MenuKeys, OtherKeysStayTheFocusedControls)
{
    focus(textBox);
    textBox->clear();
    press(Qt::Key_F, Qt::NoModifier);
    // Ctrl+Alt is how Windows users type what AltGr gives; X11's AltGr is no Alt.
    press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    press(Qt::Key_At, Qt::GroupSwitchModifier, QStringLiteral("@"));
    press(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(textBox->text(), "f@@ ");
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(tracking()) << "Alt with a key that types nothing is no mnemonic";
    focus(tickList);
    press(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(tickList->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(messages(), Messages{});
    EXPECT_TRUE(typed.empty());
}

TEST_F(MenuKeys, AnAltShortcutOfTheWindowRunsBeforeTheMenus)
{
    int runs = 0;
    QShortcut shortcut(QKeySequence(Qt::ALT | Qt::Key_F), owner.get());
    QObject::connect(&shortcut, &QShortcut::activated, [&runs] { ++runs; });
    for (QWidget* focused : {static_cast<QWidget*>(textBox), static_cast<QWidget*>(tickList)}) {
        focus(focused);
        const Controls before = controls();
        press(Qt::Key_F, Qt::AltModifier);
        EXPECT_FALSE(tracking());
        EXPECT_EQ(controls(), before);
    }
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(messages(), Messages{});
}

// A window of Qt's own (a file dialog, say) keeps Qt's keys.
TEST_F(MenuKeys, WindowsWithoutMenusAreLeftAlone)
{
    QWidget plain;
    auto* box = new QLineEdit(&plain);
    plain.setWindowFlag(Qt::FramelessWindowHint);
    plain.show();
    focus(box);
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(box->text(), "f ");
    EXPECT_FALSE(tracking());
}

// The owner of owner-drawn entries gets the typed character itself, whatever the
// code page the texts are in.
TEST_F(MenuKeys, MenuCharCarriesTheTypedCharacter)
{
    const struct {
        const char* codePage; // nullptr: the locale's (UTF-8)
        QChar typed;
    } cases[] = {
        {nullptr, u'ä'}, {nullptr, u'é'}, {nullptr, u'č'}, {"CP1252", u'ä'}, {"CP1252", u'é'}, {"CP1250", u'č'},
    };
    focus(textBox);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codePage ? c.codePage : "UTF-8") + " " + QString(c.typed).toStdString());
        if (c.codePage)
            setenv("ANSI_CODEPAGE", c.codePage, 1);
        else
            unsetenv("ANSI_CODEPAGE");
        typed.clear();
        press(static_cast<Qt::Key>(c.typed.toUpper().unicode()), Qt::AltModifier, QString(c.typed));
        EXPECT_EQ(typed, std::vector<WORD>{c.typed.unicode()});
        closeMenus();
        focus(textBox);
        // In an open menu too.
        clickBar(1);
        typed.clear();
        press(static_cast<Qt::Key>(c.typed.toUpper().unicode()), Qt::NoModifier, QString(c.typed));
        EXPECT_EQ(typed, std::vector<WORD>{c.typed.unicode()});
        closeMenus();
        focus(textBox);
    }
    unsetenv("ANSI_CODEPAGE");
    EXPECT_EQ(textBox->text(), "Blue");
}

} // namespace
} // namespace win32
