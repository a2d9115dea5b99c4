/*
 * Checks the window in which the user picks a language: its layout, what a choice writes to the
 * registry, and that leaving without a choice writes nothing. The tests fill the list of recent
 * files first, because a choice empties it and its survival shows that none was made.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/modReg.h"

#include <QMainWindow>
#include <QPushButton>

namespace tavik::testing {
namespace {

class LanguageWindow : public TavikTest {
protected:
    static frmLanguage& showLanguageWindow()
    {
        frmLanguage& window = forms::form<frmLanguage>();
        window.Show();
        return window;
    }

    static void fillRecentFiles()
    {
        // Fills File1 to File5 with /schemes/1.col to /schemes/5.col, so that a slot left over or
        // emptied by mistake can be named.
        for (int slot = 1; slot <= 5; ++slot)
            store(RecentKey, QStringLiteral("File%1").arg(slot), QStringLiteral("/schemes/%1.col").arg(slot));
    }
};

TEST_F(LanguageWindow, ThreeSquareFlagButtonsInOneRow)
{
    frmLanguage& window = forms::form<frmLanguage>();
    EXPECT_EQ(window.Frame1.Caption(), "Jazyk / Language / Sprache");
    const forms::CommandButton* buttons[] = {&window.cmdCzech, &window.cmdEnglish, &window.cmdDeutsch};
    const char* captions[] = {"Česky", "English", "Deutsch"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(buttons[i]->Caption(), QString::fromUtf8(captions[i]));
        EXPECT_FALSE(buttons[i]->Picture().isNull());
        EXPECT_DOUBLE_EQ(buttons[i]->Width(), 975);
        EXPECT_DOUBLE_EQ(buttons[i]->Height(), 975);
        // All tops are compared with the first button's, which makes one row; the check on the
        // left edges then asks for a gap, as touching buttons fail too.
        EXPECT_DOUBLE_EQ(buttons[i]->Top(), window.cmdCzech.Top());
        if (i > 0) {
            EXPECT_GT(buttons[i]->Left(), buttons[i - 1]->Left() + buttons[i - 1]->Width());
        }
    }
}

TEST_F(LanguageWindow, AChoiceStoresItsWordAndEmptiesTheRecentFiles)
{
    const struct {
        forms::CommandButton frmLanguage::*button;
        const char* word;
    } cases[] = {
        {&frmLanguage::cmdCzech, "Czech"},
        {&frmLanguage::cmdEnglish, "English"},
        {&frmLanguage::cmdDeutsch, "Deutsch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Filled again on each pass, since the choice before has emptied the slots.
        fillRecentFiles();
        frmLanguage& window = forms::form<frmLanguage>();
        window.Show();
        static_cast<QPushButton*>((window.*c.button).widget())->click();
        EXPECT_EQ(stored(SettingsKey, "Language"), c.word);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(stored(RecentKey, QStringLiteral("File%1").arg(slot)), "") << slot;
        // Checked before settle(), so the window must be gone as soon as the click returns.
        EXPECT_FALSE(forms::isLoaded<frmLanguage>());
        forms::testing::settle();
    }
}

TEST_F(LanguageWindow, ClosedWithoutAChoiceItWritesNothing)
{
    fillRecentFiles();
    frmLanguage& window = forms::form<frmLanguage>();
    window.Show();
    window.window()->close();
    forms::testing::settle();
    EXPECT_FALSE(forms::isLoaded<frmLanguage>());
    // Stricter than an empty value: the settings key itself must not have been created.
    EXPECT_FALSE(keyExists(SettingsKey));
    EXPECT_EQ(stored(RecentKey, "File1"), "/schemes/1.col");
    EXPECT_EQ(stored(RecentKey, "File5"), "/schemes/5.col");
}

// Escape closes the window as its close box does; Return presses the button with the
// focus, the first language when the window opens.
TEST_F(LanguageWindow, EscapeClosesWithoutAChoiceAndReturnPressesTheFocusedButton)
{
    fillRecentFiles();
    // Escape has to come first, as the choice made by Return below creates the settings key for
    // the rest of the test.
    press(showLanguageWindow(), Qt::Key_Escape);
    forms::testing::settle();
    EXPECT_FALSE(forms::isLoaded<frmLanguage>());
    EXPECT_FALSE(keyExists(SettingsKey));
    EXPECT_EQ(stored(RecentKey, "File1"), "/schemes/1.col");

    // No focus is set here, so the result "Czech" shows which button has it when the window opens.
    press(showLanguageWindow(), Qt::Key_Return);
    forms::testing::settle();
    EXPECT_FALSE(forms::isLoaded<frmLanguage>());
    EXPECT_EQ(stored(SettingsKey, "Language"), "Czech");
    EXPECT_EQ(stored(RecentKey, "File1"), "");

    frmLanguage& window = showLanguageWindow();
    // Moving the focus to the third button shows that Return follows it and is not tied to the
    // first.
    window.cmdDeutsch.widget()->setFocus();
    press(window, Qt::Key_Return);
    forms::testing::settle();
    EXPECT_EQ(stored(SettingsKey, "Language"), "Deutsch");
}

} // namespace
} // namespace tavik::testing
