/*
 * Checks the texts of the main window's own menu items after a start with a stored language, after
 * the first-run choice and after a switch while running. Tests prepare the stored settings or the
 * globals Language and RecentFiles, start the program or call the window directly, then read the
 * captions back. Recent-file items are read apart from the rest, because they show either a file
 * name or the language's no-file text.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmLanguage.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include <QPushButton>

#include <array>

namespace tavik::testing {
namespace {

class MenuCaptions : public TavikTest {
protected:
    frmMain& window() { return forms::form<frmMain>(); }

    std::array<QString, 5> recentCaptions()
    {
        frmMain& w = window();
        return {w.mnuRecent1Ico.Caption(), w.mnuRecent2Ico.Caption(), w.mnuRecent3Ico.Caption(),
                w.mnuRecent4Ico.Caption(), w.mnuRecent5Ico.Caption()};
    }

    // Every caption but those of the recent-file items, which hold file names.
    std::vector<QString> fixedCaptions()
    {
        // The captions keep the order of the window's controls, so two lists taken at different
        // times can be compared item by item.
        std::vector<QString> captions;
        for (const forms::Control* control : window().Controls())
            if (const auto* item = dynamic_cast<const forms::Menu*>(control))
                if (!item->Name().startsWith("mnuRecent"))
                    captions.push_back(item->Caption());
        return captions;
    }
};

TEST_F(MenuCaptions, TheStartUpCaptionsTheMenuInTheStoredLanguage)
{
    const struct {
        const char* language;
        const char* association;
        const char* edit;
        const char* links;
        const char* about;
        const char* noFile;
    } cases[] = {
        {"Czech", "Asociace souboru", "Úpravy", "Odkazy", "O programu", "(žádný)"},
        {"English", "File Association", "Edit", "Links", "About", "(none)"},
        {"Deutsch", "Datei Assoziation", "Herrstellungen", "WWW", "Applikation", "(nichts)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // RecentFiles is a global and would carry the previous language's entries into this start;
        // the names should come from the stored settings.
        RecentFiles = {};
        store(SettingsKey, "Language", c.language);
        // Only the second slot is filled, which shows that an empty slot before a used one keeps
        // its place and that the caption leaves out the folder.
        store(RecentKey, "File2", path("second.col"));
        startProgram();
        frmMain& w = window();
        EXPECT_EQ(w.mnuAsoIco.Caption(), QString::fromUtf8(c.association));
        EXPECT_EQ(w.mnuEditTOP.Caption(), QString::fromUtf8(c.edit));
        EXPECT_EQ(w.mnuLinksIco.Caption(), QString::fromUtf8(c.links));
        EXPECT_EQ(w.mnuAboutIco.Caption(), QString::fromUtf8(c.about));
        const QString none = QString::fromUtf8(c.noFile);
        EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{none, "second.col", none, none, none}));
        EXPECT_EQ(w.mnuEnglishIco.Caption(), "English") << "the languages keep their own names";
        EXPECT_EQ(w.mnuSep4.Caption(), "-");
        // The next pass starts the program again in another language, so the state of this one is
        // dropped first.
        forms::resetProgram();
    }
}

TEST_F(MenuCaptions, AfterTheFirstRunChoiceTheRecentItemsShowTheNoFileText)
{
    store(RecentKey, "File1", path("old.col"));
    // Registered before the start because no language is stored: the language window opens during
    // startProgram() and needs its answer ready.
    whenShown<frmLanguage>([](frmLanguage& language) {
        static_cast<QPushButton*>(language.cmdDeutsch.widget())->click();
    });
    startProgram();
    const QString none = "(nichts)";
    // The stored file name gives way here: once the language has been chosen, all five slots show
    // the no-file text.
    EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{none, none, none, none, none}));
    EXPECT_EQ(window().mnuSouborTOP.Caption(), "Datei");
}

TEST_F(MenuCaptions, ASwitchRecaptionsOnlyTheEmptySlots)
{
    Language = "English";
    // Index 0 has no menu item; slots 1 to 5 are the five items, so "one.col" at index 1 becomes
    // the first caption.
    RecentFiles = {"", path("one.col"), path("two.col"), "", "", ""};
    frmMain& w = window();
    // Puts the file names into the items before the switch, which must then tell used slots from
    // empty ones.
    w.UpdateRecentMenu();
    w.mnuDeutschIco_Click();
    EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{"one.col", "two.col", "(nichts)", "(nichts)", "(nichts)"}));
    EXPECT_EQ(w.mnuOtevritPosledniIco.Caption(), "Öffnen rezent");
    EXPECT_EQ(w.mnuRedoIco.Caption(), "Wieder");

    // The shortcuts stay beside their items.
    EXPECT_EQ(w.mnuBlueIco.entryText(), "Blau\tCtrl+N");
    EXPECT_EQ(w.mnuOtevritIco.entryText(), "Öffnen\tCtrl+O");
    EXPECT_EQ(w.mnuKonecIco.entryText(), "Beenden\tCtrl+Q");
    EXPECT_EQ(w.mnuUndoIco.entryText(), "Zurück\tCtrl+Z");

    w.mnuEnglishIco_Click();
    EXPECT_EQ(w.mnuGreenIco.Caption(), "Green");
    EXPECT_EQ(w.mnuRecent5Ico.Caption(), "(none)");
}

TEST_F(MenuCaptions, AnotherWordKeepsTheCreatedCaptions)
{
    frmMain& w = window();
    const std::vector<QString> created = fixedCaptions();
    // The created text differs from the Czech one, "Asociace souboru", so an unwanted Czech
    // captioning would be noticed below.
    EXPECT_EQ(w.mnuAsoIco.Caption(), "Asociace *.col");
    // The trailing space makes this a different word: the language must match exactly, or no
    // caption changes.
    w.SetMenuCaptions("Czech ");
    EXPECT_EQ(fixedCaptions(), created);

    forms::resetProgram();
    // Misspelt on purpose, so no language matches. The start still fills in the recent files, and
    // the empty slots keep the text they were created with.
    store(SettingsKey, "Language", "Deutch");
    store(RecentKey, "File1", path("old.col"));
    startProgram();
    EXPECT_EQ(fixedCaptions(), created);
    EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{"old.col", "(žádný)", "(žádný)", "(žádný)", "(žádný)"}));
}

} // namespace
} // namespace tavik::testing
