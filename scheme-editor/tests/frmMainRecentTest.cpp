/*
 * Opens colour scheme files through the main window's Open command and its five recent items, and
 * checks what becomes of the scheme, the current file, its label, the list and the menu. The tests
 * queue the dialog answers first, then run the command, then compare the window, the list in
 * memory and the stored settings. An open that succeeds puts the path in slot 1 of RecentFiles and
 * moves the others down, while a cancelled or failed one must leave the list and the current file
 * alone. Dialog requests add up until they are cleared, so the expected counts depend on where a
 * test calls clear.
 */
#include "scheme-editor/tests/SchemeLines.h"
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"

#include <array>

namespace tavik::testing {
namespace {

using dialogs::Answer;

class Recent : public TavikTest {
protected:
    // Set before a test first asks for the window, because the message texts are compared in
    // English.
    Recent() { Language = QStringLiteral("English"); }

    frmMain& window() { return forms::form<frmMain>(); }

    // Slots run from 1 to 5 as in RecentFiles, so slot 3 takes items[2]. The caller must keep to
    // that range, as the index is used unchecked.
    forms::Menu& item(int slot)
    {
        forms::Menu* const items[] = {&window().mnuRecent1Ico, &window().mnuRecent2Ico, &window().mnuRecent3Ico,
                                      &window().mnuRecent4Ico, &window().mnuRecent5Ico};
        return *items[slot - 1];
    }

    // Slot 1 lands in element 0 here, one lower than in RecentFiles, whose element 0 stays empty
    // in these tests.
    std::array<QString, 5> captions()
    {
        std::array<QString, 5> texts;
        for (int slot = 1; slot <= 5; ++slot)
            texts[static_cast<std::size_t>(slot - 1)] = item(slot).Caption();
        return texts;
    }

    // The command the item runs.
    void clickRecent(int slot) { item(slot).Click(); }

    // The name serves as the file's base name and as the scheme name in its lines: "Night" gives
    // Night.col holding the scheme Night. The path of the written file is returned.
    QString scheme(const QString& name) { return writeFile(name + ".col", fileOf(tavikLines(name))); }

    // A scheme opened through the dialog, then edited and undoable.
    void openEdited(const QString& name)
    {
        // The answer has to be queued before the command, since the dialog is answered during the
        // call.
        dialogs.chooseFile(scheme(name));
        window().mnuOtevritIco_Click();
        window().txtName.setText(name + " edited");
        // Enabled by hand, so that this item shows whether a later open dropped the undo history.
        window().mnuUndoIco.setEnabled(true);
        // Forgets the dialog of this open, so that the test counts its own requests from zero.
        dialogs.clear();
    }

    // What an open that does not go through must leave alone. The undo item is left out, because a
    // recent item disables it even when its read fails; the tests check it separately.
    struct State {
        QString name;
        QString file;
        QString label;
        bool modified;
        std::array<QString, 6> recent;
        std::array<QString, 5> captions;
        bool operator==(const State&) const = default;
    };

    // Holds copies, so that a state taken before a command can be compared with one taken after
    // it.
    State state()
    {
        return {window().Scheme.SchemeName, window().CurrentFile, window().lblFile.Caption(), window().Modified,
                RecentFiles, captions()};
    }
};

// The scheme is open when the list that could not be stored is told of.
TEST_F(Recent, AListThatCannotBeStoredIsToldAfterTheOpen)
{
    const QString file = scheme("Night");
    win32::failRegistryWrites(true);
    QString labelWhileTold;
    // The callback runs while the notice is up. A label that already reads Night.col at that
    // moment proves that the open was finished first.
    dialogs.chooseFile(file).answer(Answer::Ok).whileOpen([&] { labelWhileTold = window().lblFile.Caption(); });
    window().mnuOtevritIco_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, settingsWriteNotice("English", QString()).text);
    EXPECT_EQ(labelWhileTold, "Night.col");
    // The list in memory moves on even though the registry refused it.
    EXPECT_EQ(RecentFiles[1], file);
    // Once in a run: the next open says nothing.
    clickRecent(1);
    // Nothing was cleared in between, so this 1 is still the first notice.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(Recent, OpenReadsTheChosenFileAndPutsItOnTheMenu)
{
    const QString file = scheme("Night");
    dialogs.chooseFile(file);
    window().mnuOtevritIco_Click();

    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(dialogs.fileDialogs()[0].fileName, "");
    EXPECT_EQ(window().Scheme.SchemeName, "Night");
    EXPECT_EQ(window().CurrentFile, file);
    EXPECT_EQ(window().lblFile.Caption(), "Night.col");
    EXPECT_EQ(RecentFiles[1], file);
    EXPECT_EQ(stored(RecentKey, "File1"), file);
    EXPECT_FALSE(window().mnuUndoIco.Enabled());
    EXPECT_TRUE(dialogs.messages().empty());

    // The same file once more stands in two slots.
    dialogs.chooseFile(file);
    window().mnuOtevritIco_Click();
    // The list is shifted without looking for duplicates: slot 1 moves to slot 2 and the same path
    // enters slot 1. Empty slots show the Czech placeholder although Language is English.
    const std::array<QString, 5> expected = {"Night.col", "Night.col", "(žádný)", "(žádný)", "(žádný)"};
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(dialogs.fileDialogs()[1].fileName, file) << "the dialog proposes the path last chosen";
}

TEST_F(Recent, TheOpenDialogIsSetForTheLanguage)
{
    // The row order matters. Words are matched with their case, so "english" sets no text and the
    // dialog still shows what the "Deutsch" row before it left.
    const struct {
        const char* language;
        const char* title;
        const char* filter;
    } cases[] = {
        {"Czech", "Otevřít", "Soubory barevného schéma (*.col)|*.col"},
        {"English", "Open", "Files colour Scheme (*.col)|*.col"},
        {"Deutsch", "Öffnen", "Datei farbig Schema (*.col)|*.col"},
        {"english", "Öffnen", "Datei farbig Schema (*.col)|*.col"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = QString::fromUtf8(c.language);
        // Without this the requests of earlier rows would stay and the size below would grow past
        // 1.
        dialogs.clear();
        dialogs.cancelFile();
        window().mnuOtevritIco_Click();
        ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
        EXPECT_EQ(dialogs.fileDialogs()[0].title, QString::fromUtf8(c.title)) << "another word keeps the last";
        EXPECT_EQ(dialogs.fileDialogs()[0].filter, QString::fromUtf8(c.filter));
    }
}

TEST_F(Recent, CancelInTheOpenDialogChangesNothing)
{
    openEdited("Before");
    const State before = state();

    // Two answers in the order they are used: No to the question about the unsaved change, then
    // Cancel in the file dialog.
    dialogs.answer(Answer::No).cancelFile();
    window().mnuOtevritIco_Click();
    EXPECT_EQ(window().Scheme.SchemeName, "Before edited");
    EXPECT_FALSE(window().Modified) << "the answer No stands";
    EXPECT_TRUE(window().mnuUndoIco.Enabled());

    // Save As makes the dialog report Cancel as a failure; Open ends as quietly.
    window().Modified = before.modified;
    dialogs.clear();
    dialogs.cancelFile();
    window().mnuSaveAsIco_Click();
    // The restored Modified flag brings the question back, so an answer to it is queued again.
    dialogs.answer(Answer::No).cancelFile();
    window().mnuOtevritIco_Click();
    EXPECT_EQ(dialogs.fileDialogs().size(), 2u);
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_EQ(window().CurrentFile, before.file);
    EXPECT_EQ(RecentFiles, before.recent);
    EXPECT_EQ(captions(), before.captions);
}

TEST_F(Recent, TheSaveChangesQuestionComesFirst)
{
    openEdited("Before");
    const State before = state();

    // Cancel at the question ends the command before a file dialog appears.
    dialogs.answer(Answer::Cancel);
    window().mnuOtevritIco_Click();
    EXPECT_TRUE(dialogs.fileDialogs().empty());
    EXPECT_EQ(state(), before);

    dialogs.clear();
    dialogs.answer(Answer::Cancel);
    clickRecent(1);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(window().mnuUndoIco.Enabled());

    // Yes saves the scheme to its file, then Cancel opens nothing.
    dialogs.clear();
    // The save needs no file dialog of its own, as the scheme already has a file; the cancelled
    // dialog is the one of Open.
    dialogs.answer(Answer::Yes).cancelFile();
    window().mnuOtevritIco_Click();
    EXPECT_TRUE(bytesOf(before.file).startsWith("ColourScheme\r\nBefore edited\r\n"));
    EXPECT_FALSE(window().Modified);
    EXPECT_EQ(window().CurrentFile, before.file);
    EXPECT_EQ(RecentFiles, before.recent);
}

TEST_F(Recent, AFileThatFailsChangesNothing)
{
    openEdited("Before");
    const State before = state();

    // The file exists but does not begin as a scheme does. Message 0 is the save question, so the
    // refusal is message 1.
    dialogs.answer(Answer::No).chooseFile(writeFile("notes.col", "shopping list\r\n"));
    window().mnuOtevritIco_Click();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "This file is no colour scheme!");
    EXPECT_EQ(window().CurrentFile, before.file);
    EXPECT_EQ(window().lblFile.Caption(), before.label);
    EXPECT_EQ(RecentFiles, before.recent);
    EXPECT_EQ(captions(), before.captions);
    EXPECT_EQ(stored(RecentKey, "File1"), before.file);
    EXPECT_TRUE(window().mnuUndoIco.Enabled()) << "Open keeps the history when the read fails";
}

TEST_F(Recent, ARecentItemOpensItsSlotAndTheListMoves)
{
    const QString a = scheme("A"), b = scheme("B"), c = scheme("C");
    // Slot 3 holds C. Opening it moves slots 1 to 4 down by one and puts C in slot 1, so B, A, C
    // becomes C, B, A, C: the old entry is not removed.
    RecentFiles = {"", b, a, c, "", ""};
    window().mnuUndoIco.setEnabled(true);
    clickRecent(3);

    const std::array<QString, 6> expected = {"", c, b, a, c, ""};
    EXPECT_EQ(RecentFiles, expected);
    EXPECT_EQ(window().Scheme.SchemeName, "C");
    EXPECT_EQ(window().CurrentFile, c);
    EXPECT_EQ(window().lblFile.Caption(), "C.col");
    EXPECT_EQ(captions(), (std::array<QString, 5>{"C.col", "B.col", "A.col", "C.col", "(žádný)"}));
    EXPECT_FALSE(window().mnuUndoIco.Enabled());
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(stored(RecentKey, QStringLiteral("File%1").arg(slot)), expected[static_cast<std::size_t>(slot)]);
}

TEST_F(Recent, AnEmptyItemDoesNothingNotEvenAsk)
{
    openEdited("Before");
    const State before = state();
    // One open has filled slot 1 alone, so slot 5 is empty. That is noticed before the question,
    // even with a change unsaved.
    clickRecent(5);
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_EQ(state(), before);
}

TEST_F(Recent, AMissingRecentFileKeepsTheSchemesOwnFile)
{
    openEdited("Before");
    // The path is built but no file is written there, so the read fails.
    RecentFiles[2] = path("gone.col");
    const State before = state();

    dialogs.answer(Answer::No);
    clickRecent(2);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "File read error!");
    EXPECT_EQ(window().CurrentFile, before.file);
    EXPECT_EQ(window().lblFile.Caption(), before.label);
    EXPECT_EQ(RecentFiles, before.recent) << "the slot stays";
    EXPECT_FALSE(window().mnuUndoIco.Enabled()) << "the history went before the read";

    // A later Save still writes the scheme's own file.
    window().mnuUlozitIco_Click();
    EXPECT_TRUE(bytesOf(before.file).startsWith("ColourScheme\r\nBefore edited\r\n"));
}

TEST_F(Recent, AStoredListIsShownAtStartUp)
{
    store(SettingsKey, "Language", "English");
    // File3 and File5 are left out and must load as empty slots. The gap is not closed up, so
    // plain.col stays in slot 4.
    store(RecentKey, "File1", "C:\\Schemes\\night.col");
    store(RecentKey, "File2", path("day.col"));
    store(RecentKey, "File4", "plain.col");
    startProgram();

    const std::array<QString, 6> expected = {"", "C:\\Schemes\\night.col", path("day.col"), "", "plain.col", ""};
    EXPECT_EQ(RecentFiles, expected);
    EXPECT_EQ(window().mnuRecent1Ico.Caption(), "night.col");
    EXPECT_EQ(window().mnuRecent2Ico.Caption(), "day.col");
    EXPECT_EQ(window().mnuRecent4Ico.Caption(), "plain.col") << "a path without a folder is its own name";
    EXPECT_EQ(dialogs.unexpected(), 0);
}

} // namespace
} // namespace tavik::testing
