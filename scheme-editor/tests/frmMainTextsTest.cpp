/*
 * Switches the interface between Czech, English and German and checks the window's texts, the
 * element rows, Qt's own dialogs and the stored setting. A language command sets Language, stores
 * it and changes the texts, while the scheme, its ticks and the Modified flag have to stay as they
 * were. Words are compared exactly, so any other spelling leaves the present texts in place. The
 * row tests put their own handler on the list to see when a selection is handled during a switch
 * and what state the window is in at that moment.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"

#include <vector>

namespace tavik::testing {
namespace {

class Texts : public TavikTest {
protected:
    // Turns registry writes on again even when a fatal assertion has left a test early, so that
    // the failure does not reach the next one.
    ~Texts() override { win32::failRegistryWrites(false); }

    frmMain& window() { return forms::form<frmMain>(); }

    using Command = void (frmMain::*)();
};

// One language with the command that selects it and the texts it must bring. The advice text is
// long, so only its start and end are compared.
struct LanguageCase {
    const char* word;
    void (frmMain::*command)();
    const char* title;
    const char* schemeLabel;
    const char* safeScheme;
    const char* help;
    const char* customTab;
    const char* adviceStart;
    const char* adviceEnd;
};

// The test of Qt's dialogs pairs its own list with these rows by index, so the order Czech,
// English, Deutsch must stay the same in both.
const LanguageCase Languages[] = {
    {"Czech", &frmMain::mnuCzechIco_Click, "Tavik v1.0", "Schéma:", "Bezpečné schéma", "Nápověda", "Vlastní",
     "Odškrtnutím políčka u prvku se objekt na displeji stává transparentním. Pokud",
     "které nedovolí uložení transparentního schéma."},
    {"English", &frmMain::mnuEnglishIco_Click, "Tavik - Colour Scheme Editor v1.0", "Name:", "Safe Scheme", "Help",
     "Custom", "Uncheck boxes near element object on display becomes transparent. If",
     "which forbid storage transparent diagram."},
    {"Deutsch", &frmMain::mnuDeutschIco_Click, "Tavik - Editor farbig schema v1.0", "Name:", "Sicher Schema",
     "Hilfe", "Speziell", "Abstreichen Fach an Element sich Objekt am Bildschirm kommt vor transparent.",
     "die unzulässige Aufspeicherung transparent Schema."},
};

TEST_F(Texts, EachLanguageCommandSwitchesAndStoresTheLanguage)
{
    for (const LanguageCase& c : Languages) {
        SCOPED_TRACE(c.word);
        (window().*c.command)();
        EXPECT_EQ(Language, c.word);
        EXPECT_EQ(stored(SettingsKey, "Language"), c.word);
        EXPECT_EQ(window().Caption(), QString::fromUtf8(c.title));
        EXPECT_EQ(window().lblSchema.Caption(), QString::fromUtf8(c.schemeLabel));
        EXPECT_EQ(window().chkSecure.Caption(), QString::fromUtf8(c.safeScheme));
        EXPECT_EQ(window().cmdFlash.ToolTipText(), QString::fromUtf8(c.help));
        EXPECT_EQ(window().cmdSecure.ToolTipText(), QString::fromUtf8(c.help));
        EXPECT_EQ(window().SSTab1.TabCaption(3), QString::fromUtf8(c.customTab));
        const QString advice = window().txtInfo.Text();
        EXPECT_TRUE(advice.startsWith(QString::fromUtf8(c.adviceStart))) << advice.toStdString();
        EXPECT_TRUE(advice.endsWith(QString::fromUtf8(c.adviceEnd))) << advice.toStdString();
        // The advice a switch sets is one unbroken line, unlike the text the window is created
        // with, which contains a line break.
        EXPECT_FALSE(advice.contains(u'\r') || advice.contains(u'\n'));
        // The first three tabs are named alike in every language; the fourth is the one that is
        // translated.
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(window().SSTab1.TabCaption(tab), (QStringList{"Y44", "256", "16bit"}[tab]));
    }
}

TEST_F(Texts, EveryTextOfTheWindowFollows)
{
    // Has to come before the table, which reads the captions while it is being built.
    window().mnuDeutschIco_Click();
    const struct {
        QString actual;
        const char* expected;
    } texts[] = {
        {window().frmItems.Caption(), "Elemente"},
        {window().frmColor.Caption(), "Farben"},
        {window().frmPreview.Caption(), "Vorschau / Bildmappe"},
        {window().frmOption.Caption(), "Einstellen"},
        {window().frmZoom.Caption(), "Zoom 2x / Bildmappe"},
        {window().lblSoubor.Caption(), "Datei:"},
        {window().lblNeobsahuji.Caption(), "Vorschau enthält nicht die Elemente 15:27:39:40:41:54:55"},
        {window().lblPozor.Caption(), "Bis wohin mehr der Elemente laufen lassen transparent, es kommen kann zu "
                                      "Orientierungsverlust am Bildschirm!"},
        {window().chkOP.Caption(), "Providername ausblenden"},
        {window().chkBlink.Caption(), "Beim Wählen aufblitzen"},
        {window().chkAuto.Caption(), "Umzeichen Shema wen Verfärbung"},
        {window().chkLCD.Caption(), "LCD farbe"},
        {window().cmdColorMixed.ToolTipText(), "Farbe mixen"},
        {window().cmdRefresh.ToolTipText(), "Erfrischen"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.actual, QString::fromUtf8(t.expected));

    window().mnuCzechIco_Click();
    // Not the text the window was created with: a switch back to Czech brings its own wording,
    // while the created one speaks of chaos on the display.
    EXPECT_EQ(window().lblPozor.Caption(),
              "Experimenty s transparencí můžou vést ke ztrátě orientace v menu mobilu!");
    EXPECT_EQ(window().frmPreview.Caption(), "Náhled na schéma / Klikací mapa");
}

TEST_F(Texts, ASwitchLeavesTheSchemeAsItWas)
{
    Language = "English";
    frmMain& shown = showMainWindow();
    shown.txtName.setText("Mine");
    // Setting the name marks the scheme as changed. Cleared here, the flag would show a change
    // made by the switch itself.
    shown.Modified = false;
    shown.chkBlink.setValue(forms::vbUnchecked);
    const QString label = shown.lblFile.Caption();

    // English comes first although it is already the language, so selecting the present language
    // again is covered as well.
    for (const Command command : {&frmMain::mnuEnglishIco_Click, &frmMain::mnuDeutschIco_Click}) {
        (shown.*command)();
        EXPECT_EQ(shown.lblFile.Caption(), label);
        EXPECT_EQ(shown.txtName.Text(), "Mine");
        EXPECT_EQ(shown.chkBlink.Value(), forms::vbUnchecked);
        EXPECT_FALSE(shown.Modified);
    }
}

// The failure is told in the new language once the texts have switched, and once in a
// run.
TEST_F(Texts, AFailedWriteSwitchesTheTextsAllTheSame)
{
    store(SettingsKey, "Language", "Czech");
    win32::failRegistryWrites(true);
    QString captionWhileTold;
    // Reads the caption while the notice is up. If it is already the new one, the texts were
    // switched before the failure was told.
    dialogs.answer(dialogs::Answer::Ok).whileOpen([&] { captionWhileTold = window().Caption(); });
    window().mnuEnglishIco_Click();
    EXPECT_EQ(Language, "English");
    EXPECT_EQ(window().Caption(), "Tavik - Colour Scheme Editor v1.0");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, settingsWriteNotice("English", QString()).text);
    EXPECT_EQ(captionWhileTold, "Tavik - Colour Scheme Editor v1.0");
    window().mnuDeutschIco_Click();
    // The second switch fails to store as well but adds no message, so the count stays at 1.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.unexpected(), 0);
    // The failed writes must have left the old word in place, so the store still says Czech
    // although the window went on to German.
    win32::failRegistryWrites(false);
    EXPECT_EQ(stored(SettingsKey, "Language"), "Czech");
}

// A stored word only in other letters is none of the three: the created texts stay.
TEST_F(Texts, AnotherWordKeepsTheCreatedTexts)
{
    store(SettingsKey, "Language", "english");
    startProgram();
    ASSERT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_EQ(Language, "english");
    EXPECT_EQ(window().Caption(), "Tavik v1.0");
    EXPECT_EQ(window().lblPozor.Caption(), "Experimenty s transparencí můžou vést k chaosu na displeji mobilu!");
    // The created text still has its line break, which shows that no switch has replaced it.
    EXPECT_TRUE(window().txtInfo.Text().contains("\r\nDoporučuji označit políčko \"Bezpečné schéma\""));

    // The same rule for a direct call: a word that matches none of the three changes no caption.
    window().SetFormCaptions("Klingon");
    EXPECT_EQ(window().lblSchema.Caption(), "Schéma:");
}

// Qt's own dialogs (file, colour, message buttons) switch with the interface.
TEST_F(Texts, QtsOwnDialogsFollowEachSwitch)
{
    // Without the translation files Qt has no Czech or German button texts to show, so the test is
    // skipped rather than failed.
    if (!qtTranslationsInstalled())
        GTEST_SKIP() << "Qt's translations are not installed";
    const char* const cancel[] = {"Zrušit", "Cancel", "Abbrechen"};
    for (std::size_t i = 0; i < std::size(Languages); ++i) {
        SCOPED_TRACE(Languages[i].word);
        (window().*Languages[i].command)();
        EXPECT_EQ(qtCancelText(), QString::fromUtf8(cancel[i]));
    }
}

class ElementRows : public Texts {
protected:
    // What the selection handling found when it ran.
    struct Selection {
        int row;
        QString text;
        bool projectOpen;
        bool operator==(const Selection&) const = default;
    };

    // Puts a recorder in place of the list's Click handler. Call it after the test has set up its
    // ticks and selection, or those steps could be recorded too.
    void recordSelections()
    {
        window().lstItem.Click = [this] {
            const int row = window().lstItem.ListIndex();
            // ProjectOpen is noted at the moment of the call, because a switch turns it off while
            // it handles the rows and on again afterwards.
            selections.push_back({row, window().lstItem.List(row), window().ProjectOpen});
        };
    }

    // Reads the tick of each row from top to bottom, so that two results can be compared as a
    // whole.
    std::vector<bool> ticks()
    {
        std::vector<bool> shown;
        for (int row = 0; row < window().lstItem.ListCount(); ++row)
            shown.push_back(window().lstItem.Selected(row));
        return shown;
    }

    std::vector<Selection> selections;
};

TEST_F(ElementRows, ASwitchRenamesTheRowsAndKeepsTicksAndSelection)
{
    frmMain& w = window();
    // Rows count from 0, so row 11 is element 12 and row 44 is element 45.
    w.lstItem.setSelected(11, false);
    w.lstItem.setSelected(44, false);
    w.lstItem.setListIndex(11);
    // Cleared after the set-up, so that a flag found on later can come only from the switch.
    w.Modified = false;
    const std::vector<bool> before = ticks();
    recordSelections();

    w.mnuDeutschIco_Click();
    EXPECT_EQ(w.lstItem.ListCount(), 60);
    EXPECT_EQ(w.lstItem.List(11), "12 - Textfarbe für eMail und Homepage");
    EXPECT_EQ(w.lstItem.List(14), "15 - ???");
    EXPECT_EQ(w.lstItem.List(59), "60 - ???");
    EXPECT_EQ(ticks(), before);
    EXPECT_EQ(w.lstItem.ListIndex(), 11);
    // Exactly one entry is expected: the selected row 11 with its new German name, handled while
    // ProjectOpen was off.
    EXPECT_EQ(selections, (std::vector<Selection>{{11, "12 - Textfarbe für eMail und Homepage", false}}))
        << "the handling runs again for the row already selected, while ticks change nothing";
    EXPECT_TRUE(w.ProjectOpen);
    EXPECT_FALSE(w.Modified);

    w.mnuEnglishIco_Click();
    EXPECT_EQ(w.lstItem.List(11), "12 - ???");
    EXPECT_EQ(w.lstItem.List(14), "15 - Font address");
    ASSERT_FALSE(selections.empty());
    // The last entry belongs to the switch to English. Looking at the back leaves open how many
    // came before it.
    EXPECT_EQ(selections.back(), (Selection{11, "12 - ???", false}));
    EXPECT_EQ(ticks(), before);
}

TEST_F(ElementRows, WithoutASelectionNoneIsMade)
{
    frmMain& w = window();
    // An index of -1 means that no row is selected, so the renaming has no row to select again and
    // must not pick row 0.
    w.lstItem.setListIndex(-1);
    recordSelections();
    w.ProjectOpen = false;
    w.SetElementNames("Czech");
    EXPECT_EQ(w.lstItem.List(0), "01 - Datum a čas/Data v adresáři");
    EXPECT_EQ(w.lstItem.List(2), "03 - Záhlaví");
    EXPECT_EQ(w.lstItem.ListIndex(), -1);
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(w.ProjectOpen) << "on afterwards whatever it was before";
}

TEST_F(ElementRows, AnotherWordKeepsTheRows)
{
    frmMain& w = window();
    // The trailing space is enough to make the word unknown.
    w.SetElementNames("Deutsch ");
    EXPECT_EQ(w.lstItem.List(2), "03 - Záhlaví menu") << "the row the list was created with";
    EXPECT_EQ(w.lstItem.List(7), "?? - !! bez určitého významu !!");

    // After a real switch the unknown word keeps the English rows and does not bring back the ones
    // the list was created with.
    w.SetElementNames("English");
    w.SetElementNames("english");
    EXPECT_EQ(w.lstItem.List(0), "01 - Font display date / time");
}

// The load names the elements in the stored language and sets up the scheme quietly.
TEST_F(ElementRows, TheLoadNamesTheElements)
{
    // Set before the first call of window(), since it is the load that reads the language and
    // names the rows.
    Language = "Deutsch";
    frmMain& w = window();
    EXPECT_EQ(w.lstItem.List(12), "13 - Textfarbe für Adresse");
    EXPECT_TRUE(w.ProjectOpen);
    EXPECT_FALSE(w.Modified);
}

} // namespace
} // namespace tavik::testing
