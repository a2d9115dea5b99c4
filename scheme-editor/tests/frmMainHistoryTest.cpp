/*
 * Checks the undo history of colour picks: its entries, its position and the two menu commands
 * that depend on them. Each pick adds an entry of row, old and new colour as text to three
 * parallel lists, and UndoPos counts how many of them are applied. Undo steps the position down
 * and restores the old colour, redo steps it up and sets the new one. Saving, opening or starting
 * a scheme empties the lists, so tests pick first and then run the command under test.
 */
#include "scheme-editor/tests/PickFixture.h"

#include "platform/forms/Program.h"

#include <QMainWindow>
#include <QTest>

namespace tavik::testing {
namespace {

using dialogs::Answer;

class History : public PickingWindow {
protected:
    History()
        : PickingWindow(0)
    {
    }

    static void undo() { run([] { window().mnuUndoIco_Click(); }); }
    static void redo() { run([] { window().mnuRedoIco_Click(); }); }

    // The pair holds undo first and redo second, in the same order as the constants below.
    static std::pair<bool, bool> commands() { return {window().mnuUndoIco.Enabled(), window().mnuRedoIco.Enabled()}; }
};

constexpr std::pair<bool, bool> Neither{false, false};
constexpr std::pair<bool, bool> UndoOnly{true, false};
constexpr std::pair<bool, bool> RedoOnly{false, true};
constexpr std::pair<bool, bool> Both{true, true};

TEST_F(History, EntriesAreTheRowAndBothColoursAsText)
{
    // The row is kept as given, counted from 0, and the colours are written in decimal: 0x102030
    // is 16 * 65536 + 32 * 256 + 48 = 1056816.
    window().PushUndoEntry(22, 0xFFFFFF, 0x102030);
    EXPECT_EQ(window().UndoItem, QStringList{"22"});
    EXPECT_EQ(window().UndoOld, QStringList{"16777215"});
    EXPECT_EQ(window().UndoNew, QStringList{"1056816"});
    EXPECT_EQ(window().UndoPos, 1);
    EXPECT_EQ(commands(), UndoOnly);
}

TEST_F(History, TheCommandsFollowTheEntriesAndThePosition)
{
    // Undo needs a position above 0 and redo a position below the number of entries. Three entries
    // at 0 allow only redo, at 1 or 2 both, at 3 only undo.
    const struct {
        int entries;
        int position;
        std::pair<bool, bool> enabled;
    } cases[] = {
        {0, 0, Neither}, {3, 0, RedoOnly}, {3, 1, Both}, {3, 2, Both}, {3, 3, UndoOnly}, {1, 1, UndoOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries << " entries at " << c.position);
        frmMain& main = window();
        // The window is shared by all cases, so the entries of the previous one are dropped first.
        main.DisableUndoRedo();
        for (int i = 0; i < c.entries; ++i)
            main.PushUndoEntry(i, 0, 1);
        main.UndoPos = static_cast<std::int16_t>(c.position);
        // Assigning the position does not touch the menus, so they have to be refreshed by hand.
        main.UpdateUndoRedoMenus();
        EXPECT_EQ(commands(), c.enabled);
    }
}

TEST_F(History, UndoingEveryPickRestoresTheColoursButNotTheMark)
{
    const ColorValue before[] = {colourOf(3), colourOf(17)};
    pick(3, 0x0000FF);
    pick(17, 0x00FF00);
    pick(3, 0xFF0000);
    // The picks marked the scheme; clearing that shows whether undo would set it again.
    window().Modified = false;

    undo();
    // Element 3 was picked twice, so the first undo returns to its first picked colour and not to
    // the one it started with.
    EXPECT_EQ(colourOf(3), 0x0000FFu);
    EXPECT_EQ(commands(), Both);
    undo();
    undo();
    EXPECT_EQ(colourOf(3), before[0]);
    EXPECT_EQ(colourOf(17), before[1]);
    EXPECT_EQ(commands(), RedoOnly);
    EXPECT_EQ(window().UndoPos, 0);
    EXPECT_FALSE(window().Modified) << "undo never marks the scheme";

    window().Modified = true;
    redo();
    redo();
    redo();
    EXPECT_EQ(colourOf(3), 0xFF0000u);
    EXPECT_EQ(colourOf(17), 0x00FF00u);
    EXPECT_EQ(commands(), UndoOnly);
    EXPECT_TRUE(window().Modified) << "nor unmarks it";
}

TEST_F(History, APickAfterUndoDropsWhatCouldBeRedone)
{
    pick(1, 0x000001);
    pick(2, 0x000002);
    pick(3, 0x000003);
    undo();
    undo();
    // Two undos took the position from 3 to 1. The pick cuts the entries after that and adds its
    // own, leaving rows 0 and 3 for elements 1 and 4, since picks count from 1 and rows from 0.
    pick(4, 0x000004);
    EXPECT_EQ(window().UndoItem, (QStringList{"0", "3"}));
    EXPECT_EQ(window().UndoNew, (QStringList{"1", "4"}));
    EXPECT_EQ(window().UndoPos, 2);
    EXPECT_EQ(commands(), UndoOnly);
    redo();
    EXPECT_EQ(window().UndoPos, 2) << "nothing to redo";
}

// The entry's row is selected before its colour comes back to the swatch.
TEST_F(History, UndoAndRedoSelectTheElementAndShowItsColour)
{
    const ColorValue before = colourOf(30);
    pick(30, 0x445566);
    // Moves the selection away, so finding row 29 selected afterwards can only be the work of
    // undo.
    run([] { window().lstItem.setListIndex(5); });
    undo();
    EXPECT_EQ(window().lstItem.ListIndex(), 29);
    EXPECT_EQ(window().lblSelItem.Caption(), window().lstItem.List(29));
    expectCurrentColour(before);
    run([] { window().lstItem.setListIndex(0); });
    redo();
    EXPECT_EQ(window().lstItem.ListIndex(), 29);
    expectCurrentColour(0x445566);
}

TEST_F(History, UndoAndRedoRedrawThePreviewsOfTheElementOnly)
{
    pick(23, 0x00FFFF);
    // With automatic redrawing off the colours still change, but the preview stays outdated until
    // a refresh is asked for.
    for (const bool autoRedraw : {true, false}) {
        SCOPED_TRACE(autoRedraw);
        run([=] { window().chkAuto.setValue(autoRedraw ? forms::vbChecked : forms::vbUnchecked); });
        for (const auto& command : {undo, redo}) {
            // Marked again before each command, so a redraw by undo is not credited to redo.
            markPreviews();
            command();
            EXPECT_EQ(redrawnPreviews(), autoRedraw ? std::set<int>{0} : std::set<int>{});
        }
    }
    EXPECT_EQ(colourOf(23), 0x00FFFFu);
    // The last command was a redo, so the refresh has to bring the first preview up to the picked
    // colour.
    run([] { window().cmdRefresh_Click(); });
    EXPECT_EQ(preview(0), composed(0));
}

// The display colours are the painter's alone: the element gets the picked colour.
TEST_F(History, RedoGivesExactlyThePickedColourWithLcdColours)
{
    run([] { window().chkLCD.setValue(forms::vbChecked); });
    pick(2, 0x123456);
    undo();
    redo();
    EXPECT_EQ(colourOf(2), 0x123456u);
    expectCurrentColour(0x123456);
}

// Old and new colour are equal here, yet the entry is kept, and undoing it selects the row and
// redraws as for any other.
TEST_F(History, APickOfTheSameColourIsAnEntryThatChangesNothing)
{
    const ColorValue same = colourOf(6);
    pick(6, same);
    run([] { window().lstItem.setListIndex(0); });
    markPreviews();
    undo();
    EXPECT_EQ(colourOf(6), same);
    EXPECT_EQ(window().lstItem.ListIndex(), 5);
    EXPECT_FALSE(redrawnPreviews().empty());
    EXPECT_EQ(commands(), RedoOnly);
}

TEST_F(History, ASuccessfulSaveEndsTheHistory)
{
    pick(1, 0x010101);
    pick(2, 0x020202);
    // Leaves one entry to undo and one to redo, so the save has to clear both directions.
    undo();
    window().txtName.setText("Saved");
    dialogs.chooseFile(path("saved.col"));
    window().mnuSaveAsIco_Click();
    EXPECT_TRUE(window().UndoItem.isEmpty());
    EXPECT_TRUE(window().UndoOld.isEmpty());
    EXPECT_TRUE(window().UndoNew.isEmpty());
    EXPECT_EQ(window().UndoPos, 0);
    EXPECT_EQ(commands(), Neither);

    // A cancelled or failed save keeps it.
    pick(3, 0x030303);
    dialogs.cancelFile();
    window().mnuSaveAsIco_Click();
    EXPECT_EQ(window().UndoPos, 1);
    // The folder does not exist, so a direct save fails while writing; only a save that succeeds
    // may end the history.
    window().CurrentFile = path("no/such/folder.col");
    window().mnuUlozitIco_Click();
    EXPECT_EQ(window().UndoPos, 1);
    EXPECT_EQ(commands(), UndoOnly);
}

TEST_F(History, BothCommandsAreDisabledAfterStartUp)
{
    EXPECT_EQ(commands(), Neither);
    EXPECT_TRUE(window().UndoItem.isEmpty());
}

// The history belongs to the open scheme: a new scheme and an opened file end it
// once the save question is answered, and then undo takes back the next pick only.
TEST_F(History, ANewSchemeOrAnOpenedFileEndsTheHistory)
{
    window().txtName.setText("Kept");
    // Zero means that the file was written. It must exist before the loop because two of the cases
    // open it.
    ASSERT_EQ(window().SaveScheme(path("kept.col")), 0);
    const QString file = path("kept.col");
    const struct {
        const char* name;
        std::function<void(dialogs::ScriptedDialogHost&)> command;
    } cases[] = {
        {"a built-in scheme", [](auto&) { window().mnuRedIco_Click(); }},
        {"Open",
         [&file](auto& host) {
             // The file is queued after the loop's No, matching the order in which the question
             // and the dialog appear.
             host.chooseFile(file);
             window().mnuOtevritIco_Click();
         }},
        {"a recent file",
         [&file](auto&) {
             RecentFiles[1] = file;
             window().mnuRecent1Ico_Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pick(3, 0x030303);
        pick(4, 0x040404);
        // The picks marked the scheme as modified, so each command first asks whether to save.
        dialogs.answer(Answer::No);
        run([&] { c.command(dialogs); });
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(window().UndoItem.isEmpty());
        EXPECT_EQ(commands(), Neither);
        // Taken after the load, these are the new scheme's colours. Undo must return element 5 to
        // them and leave element 4 alone, although an entry for element 4 existed before.
        const ColorValue loaded[] = {colourOf(4), colourOf(5)};
        pick(5, 0x050505);
        undo();
        EXPECT_EQ(commands(), RedoOnly);
        EXPECT_EQ(colourOf(5), loaded[1]);
        EXPECT_EQ(colourOf(4), loaded[0]);
    }
}

// Cancel at the save question or in the Open dialog, and a file that cannot be
// read from the Open dialog, leave the history as it was.
TEST_F(History, ACancelledOrFailedOpenKeepsTheHistory)
{
    pick(3, 0x030303);
    // Cancel keeps the modified mark, so the question comes up again for the next command and
    // needs the No queued there.
    dialogs.answer(Answer::Cancel);
    run([] { window().mnuBlueIco_Click(); });
    dialogs.answer(Answer::No).cancelFile();
    run([] { window().mnuOtevritIco_Click(); });
    // No cleared the modified mark, so no question comes before this one.
    dialogs.chooseFile(writeFile("bad.col", "not a scheme")).answer(Answer::Ok);
    run([] { window().mnuOtevritIco_Click(); });
    EXPECT_EQ(dialogs.messages().back().text, "This file is no colour scheme!");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(window().UndoPos, 1);
    EXPECT_EQ(commands(), UndoOnly);
}

TEST_F(History, DisableUndoRedoEmptiesTheHistory)
{
    const ColorValue before = colourOf(5);
    pick(1, 0x010101);
    pick(2, 0x020202);
    undo();
    window().DisableUndoRedo();
    EXPECT_TRUE(window().UndoItem.isEmpty());
    EXPECT_EQ(window().UndoPos, 0);
    EXPECT_EQ(commands(), Neither);
    // The next pick is all that undo takes back.
    pick(5, 0x050505);
    undo();
    EXPECT_EQ(commands(), RedoOnly);
    EXPECT_EQ(colourOf(5), before);
    // Emptying the history does not revert anything: the pick that could still be undone stays in
    // the scheme.
    EXPECT_EQ(colourOf(1), 0x010101u);
}

// A full history forgets its oldest entry, and the position stays within 16 bits.
TEST_F(History, AFullHistoryDropsItsOldestEntry)
{
    frmMain& main = window();
    // 32767 is the largest 16-bit signed value. The new colours run from 0 to 32766, so each entry
    // can be recognised by its number, and the remainder keeps the rows between 0 and 59.
    for (int i = 0; i < 32767; ++i)
        main.PushUndoEntry(i % 60, 0, static_cast<ColorValue>(i));
    ASSERT_EQ(main.UndoPos, 32767);
    main.PushUndoEntry(7, 0, 32767);
    EXPECT_EQ(main.UndoPos, 32767);
    EXPECT_EQ(main.UndoItem.size(), 32767);
    // The entry with colour 0 was dropped to make room, so the list now runs from 1 to 32767 with
    // its length and position unchanged.
    EXPECT_EQ(main.UndoNew.front(), "1");
    EXPECT_EQ(main.UndoNew.back(), "32767");
    EXPECT_EQ(commands(), UndoOnly);
}

// The shortcuts work only while their commands are enabled.
TEST_F(History, TheShortcutsFollowTheCommands)
{
    frmMain& main = window();
    // Key presses reach the menu shortcuts only in the active window, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.window()));
    const auto key = [&main](Qt::Key letter) {
        QTest::keyClick(main.containerWidget(), letter, Qt::ControlModifier);
        forms::testing::settle();
    };
    main.DisableUndoRedo();
    pick(4, 0x0A0B0C);
    // The pick stays but its entry is gone, so Ctrl+Z finds its command disabled and must leave
    // the colour.
    main.DisableUndoRedo();
    key(Qt::Key_Z);
    EXPECT_EQ(colourOf(4), 0x0A0B0Cu);

    pick(4, 0x0D0E0F);
    // Nothing has been undone yet, so Ctrl+R must leave the position at 1.
    key(Qt::Key_R);
    EXPECT_EQ(main.UndoPos, 1);
    key(Qt::Key_Z);
    EXPECT_EQ(colourOf(4), 0x0A0B0Cu);
    // The history is already at its start, and a second Ctrl+Z must not take the position below 0.
    key(Qt::Key_Z);
    EXPECT_EQ(main.UndoPos, 0);
    key(Qt::Key_R);
    EXPECT_EQ(colourOf(4), 0x0D0E0Fu);
}

} // namespace
} // namespace tavik::testing
