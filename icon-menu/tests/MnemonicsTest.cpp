// Mnemonics of the control's owner-drawn entries on any letter: the typed character
// is compared with the caption's "&" letter as characters, in upper case, whatever
// the code page the host's texts are in.

#include "icon-menu/tests/IconMenuFixture.h"

#include <QApplication>

#include <cstdlib>

namespace iconmenu::testing {
namespace {

using namespace win32;

class Mnemonics : public IconMenuTest {
protected:
    ~Mnemonics() override { unsetenv("ANSI_CODEPAGE"); }

    static void useCodePage(const char* codePage)
    {
        if (codePage)
            setenv("ANSI_CODEPAGE", codePage, 1);
        else
            unsetenv("ANSI_CODEPAGE");
    }

    // The letter as the keyboard types it, Alt held or not.
    void type(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : host.containerWidget();
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter),
                            modifiers);
    }

    LRESULT menuChar(QChar letter, HMENU hMenu, UINT flags)
    {
        return SendMessageA(host.hwnd(), WM_MENUCHAR, MAKELONG(letter.unicode(), flags), static_cast<LPARAM>(hMenu));
    }
};

TEST_F(Mnemonics, LettersBeyondAsciiOpenAndChooseInEveryCodePage)
{
    show();
    takeOver();
    menu.setCaption(EditTOP, QStringLiteral("&Édition"));
    menu.setCaption(Redo, QStringLiteral("&Ärger"));
    menu.setCaption(Undo, QStringLiteral("Zu&čnout"));
    const HMENU editMenu = host.mnuEditTOP.subMenu();
    for (const char* codePage : {static_cast<const char*>(nullptr), "CP1252", "CP1250"}) {
        SCOPED_TRACE(codePage ? codePage : "UTF-8");
        useCodePage(codePage);
        const struct {
            QChar typed;
            LRESULT answer;
        } answers[] = {
            {u'ä', MAKELONG(1, MNC_EXECUTE)}, {u'Ä', MAKELONG(1, MNC_EXECUTE)}, {u'č', MAKELONG(0, MNC_EXECUTE)},
            {u'Č', MAKELONG(0, MNC_EXECUTE)}, {u'a', MNC_IGNORE},               {u'ã', MNC_IGNORE},
        };
        for (const auto& a : answers)
            EXPECT_EQ(menuChar(a.typed, editMenu, MF_POPUP), a.answer) << QString(a.typed).toStdString();
        EXPECT_EQ(menuChar(u'é', bar(), 0), MAKELONG(1, MNC_EXECUTE));

        log();
        type(u'é', Qt::AltModifier);
        EXPECT_EQ(log(), (EventLog{"ctlMenu_MenuExit", "ctlMenu_InitPopupMenu 9", "ctlMenu_ItemHighlight 10"}))
            << "Alt+é opens the bar entry";
        type(u'Ä', Qt::ShiftModifier);
        EXPECT_EQ(log(), (EventLog{"ctlMenu_ItemHighlight 11", "ctlMenu_MenuExit", "mnuRedo_Click", "ctlMenu_Click 11"}))
            << "Shift+ä chooses";
    }
}

// Upper case of one letter: "ß" has none, and is no "SS".
TEST_F(Mnemonics, ALetterWithoutAnUpperCaseIsItsOwnMnemonic)
{
    takeOver();
    menu.setCaption(Redo, QStringLiteral("Gro&ß"));
    EXPECT_EQ(menuChar(u'ß', host.mnuEditTOP.subMenu(), MF_POPUP), MAKELONG(1, MNC_EXECUTE));
    EXPECT_EQ(menuChar(u'S', host.mnuEditTOP.subMenu(), MF_POPUP), MNC_IGNORE);
}

} // namespace
} // namespace iconmenu::testing
