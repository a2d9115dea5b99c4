/*
 * Checks the built-in Blue, Red and Green schemes, from the click on their menu items to the
 * colours, ticks, labels and previews that follow. choose() makes the click, and expectScheme()
 * compares the window with the tables of built-in colours and flags. openBefore() first puts a
 * scheme from a file in the window, so that a test can tell what a built-in scheme replaces and
 * what it leaves alone. state() serves the case where the user refuses the change and nothing may
 * move.
 */
#include "scheme-editor/tests/PreviewFixture.h"
#include "scheme-editor/tests/SchemeLines.h"

#include "scheme-editor/modReg.h"

namespace tavik::testing {
namespace {

using dialogs::Answer;

class Schemes : public ShownMainWindow {
protected:
    // Reads the ticks from the list and not from the scheme's flags, so expectScheme() notices a
    // list that did not follow the scheme.
    static ElementTicks ticks()
    {
        ElementTicks shown{};
        for (int row = 0; row < ElementCount; ++row)
            shown[static_cast<std::size_t>(row)] = window().lstItem.Selected(row);
        return shown;
    }

    // A scheme named "Before", every element shown, opened from before.col and on
    // the recent list.
    void openBefore()
    {
        show();
        const QString file = writeFile("before.col", fileOf(tavikLines("Before")));
        // A failed ASSERT_TRUE inside the lambda leaves only the lambda; openBefore() itself would
        // go on, with the failure recorded.
        run([&file] { ASSERT_TRUE(window().LoadScheme(file)); });
        // LoadScheme() is called directly here, without the Open command around it, so the path,
        // the label and the modified mark are set by hand to match an opened file.
        window().CurrentFile = file;
        window().lblFile.setCaption("before.col");
        window().Modified = false;
        dialogs.clear();
    }

    static void choose(BuiltInScheme which)
    {
        run([which] {
            switch (which) {
            case BuiltInScheme::Blue:
                window().mnuBlueIco.Click();
                break;
            case BuiltInScheme::Red:
                window().mnuRedIco.Click();
                break;
            case BuiltInScheme::Green:
                window().mnuGreenIco.Click();
                break;
            }
        });
    }

    // Holds for any language, so the scheme's name and the file label are left to the callers.
    static void expectScheme(BuiltInScheme which)
    {
        EXPECT_EQ(window().Scheme.ItemColors, builtInSchemeColors(which));
        EXPECT_EQ(window().Scheme.ItemFlags, builtInSchemeFlags(which));
        EXPECT_EQ(ticks(), ticksFromFlags(builtInSchemeFlags(which)));
        EXPECT_EQ(window().Scheme.SchemeKeyword, "ColourScheme");
        EXPECT_EQ(window().Scheme.DataKeyword, "Data");
    }

    // Holds the whole scheme and the ticks shown for it, so a change in either one alone breaks
    // the equality. The Undo item is not included.
    struct State {
        ColourScheme scheme;
        ElementTicks ticks;
        QString name, file, label;
        bool modified;
        bool operator==(const State&) const = default;
    };
    static State state()
    {
        return {window().Scheme, ticks(), window().txtName.Text(), window().CurrentFile, window().lblFile.Caption(),
                window().Modified};
    }
};

// Loaded without a preview drawn or anything marked; the first activation draws.
TEST_F(Schemes, TheWindowLoadsWithTheBlueSchemeAndItsFirstActivationDrawsIt)
{
    // Creates the window without showing it, so what follows is the work of the load alone.
    run([] { forms::form<frmMain>(); });
    expectScheme(BuiltInScheme::Blue);
    EXPECT_EQ(window().txtName.Text(), "Blue Tavik");
    EXPECT_EQ(window().Scheme.SchemeName, "Blue Tavik");
    EXPECT_EQ(window().lblFile.Caption(), "New project - Blue");
    EXPECT_EQ(window().CurrentFile, "");
    EXPECT_FALSE(window().Modified);
    EXPECT_TRUE(window().ProjectOpen);
    EXPECT_EQ(window().lstItem.ListIndex(), 0);
    EXPECT_EQ(window().lblSelItem.Caption(), window().lstItem.List(0));
    // The colour has its blue part in the high byte: 0x800000 is red 0, green 0 and blue 0x80,
    // which is the 128 expected in the label below.
    EXPECT_EQ(window().Picture6.BackColor(), 0x800000);
    EXPECT_EQ(window().lblBS.Caption(), "128");
    // Before the first activation no preview may match the composed picture; after it each of the
    // ten must.
    for (int p = 0; p < 10; ++p)
        EXPECT_NE(preview(p), composed(p)) << p;

    showMainWindow();
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << p;
    EXPECT_EQ(zoomed(), preview(0));
    // Drawing the previews must not count as a change by the user.
    EXPECT_FALSE(window().Modified);
}

TEST_F(Schemes, EachSchemeInEachLanguage)
{
    // No row repeats the scheme of the row before, so a match cannot be left over from the last
    // round. Each language and each scheme comes twice.
    const struct {
        BuiltInScheme which;
        const char* language;
        const char* name;
        const char* label;
    } cases[] = {
        {BuiltInScheme::Red, "English", "Red Tavik", "New project - Red"},
        {BuiltInScheme::Green, "Czech", "Zelená Tavik", "Nový projekt - Zelená"},
        {BuiltInScheme::Blue, "Deutsch", "Blau Tavik", "Neu project - Blau"},
        {BuiltInScheme::Green, "Deutsch", "Grünn Tavik", "Neu project - Grünn"},
        {BuiltInScheme::Red, "Czech", "Červená Tavik", "Nový projekt - Červená"},
        {BuiltInScheme::Blue, "English", "Blue Tavik", "New project - Blue"},
    };
    openBefore();
    // With slot 2 filled as well, a list that moved would show; choosing a built-in scheme must
    // not touch the recent files.
    RecentFiles[2] = "/old/second.col";
    const std::array<QString, 6> recent = RecentFiles;
    const QString storedFirst = stored(RecentKey, "File1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Language = c.language;
        // Enabled by hand in each round, because the choice before has disabled both and the check
        // below would otherwise prove nothing.
        window().mnuUndoIco.setEnabled(true);
        window().mnuRedoIco.setEnabled(true);
        // Moves the selection away from the first row, so that its return to row 0 can be seen.
        run([] { window().lstItem.setListIndex(30); });
        // Marks the pictures just before the click, so redrawnPreviews() reports what this click
        // alone has drawn.
        markPreviews();
        choose(c.which);
        expectScheme(c.which);
        EXPECT_EQ(window().Scheme.SchemeName, QString::fromUtf8(c.name));
        EXPECT_EQ(window().txtName.Text(), QString::fromUtf8(c.name));
        EXPECT_EQ(window().lblFile.Caption(), QString::fromUtf8(c.label));
        EXPECT_EQ(window().CurrentFile, "");
        EXPECT_FALSE(window().Modified);
        EXPECT_TRUE(window().ProjectOpen);
        EXPECT_TRUE(window().lstItem.Enabled());
        EXPECT_EQ(window().lstItem.ListIndex(), 0);
        EXPECT_EQ(window().lblSelItem.Caption(), window().lstItem.List(0));
        // Ticked by the read of before.col, which has no transparent element.
        EXPECT_EQ(window().chkSecure.Value(), forms::vbChecked);
        EXPECT_FALSE(window().mnuUndoIco.Enabled());
        EXPECT_FALSE(window().mnuRedoIco.Enabled());
        EXPECT_EQ(RecentFiles, recent);
        EXPECT_EQ(stored(RecentKey, "File1"), storedFirst);
        EXPECT_EQ(redrawnPreviews(), allPreviews());
        for (int p = 0; p < 10; ++p)
            EXPECT_EQ(preview(p), composed(p)) << p;
        EXPECT_TRUE(dialogs.requests().empty());
    }
}

TEST_F(Schemes, AnotherLanguageWordKeepsTheNameAndTheLabel)
{
    openBefore();
    // A word that matches no language sets no text. The colours, the flags and the empty path are
    // those of the new scheme, while the name and the label stay from the file.
    Language = "Klingon";
    choose(BuiltInScheme::Green);
    expectScheme(BuiltInScheme::Green);
    EXPECT_EQ(window().Scheme.SchemeName, "Before");
    EXPECT_EQ(window().txtName.Text(), "Before");
    EXPECT_EQ(window().lblFile.Caption(), "before.col");
    EXPECT_EQ(window().CurrentFile, "");
    EXPECT_FALSE(window().Modified);
}

TEST_F(Schemes, WhileModifiedTheQuestionComesFirst)
{
    openBefore();
    window().txtName.setText("Changed");
    window().mnuUndoIco.setEnabled(true);
    const State before = state();
    dialogs.answer(Answer::Cancel);
    choose(BuiltInScheme::Red);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Save changes in actual scheme?");
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(window().mnuUndoIco.Enabled());

    // The scheme already shown is set up anew all the same.
    choose(BuiltInScheme::Red);
    dialogs.clear();
    // Changes the name, a tick and a colour, so that choosing Red again has something to restore
    // in each. The colour is written straight into the scheme, past the window's controls.
    window().txtName.setText("Renamed");
    run([] { window().lstItem.setSelected(1, false); });
    window().Scheme.ItemColors[2] = win32::RGB(1, 1, 1);
    ASSERT_TRUE(window().Modified);
    dialogs.answer(Answer::No);
    choose(BuiltInScheme::Red);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    expectScheme(BuiltInScheme::Red);
    EXPECT_EQ(window().txtName.Text(), "Red Tavik");
    EXPECT_FALSE(window().Modified);
    // The answer No must leave the file on disk as it was first written.
    EXPECT_EQ(bytesOf(path("before.col")), fileOf(tavikLines("Before")));
}

TEST_F(Schemes, SaveAfterABuiltInSchemeAsksForAFile)
{
    show();
    choose(BuiltInScheme::Green);
    // A built-in scheme has no path, so Save has to ask for one; the cancel is queued for that
    // dialog.
    dialogs.cancelFile();
    run([] { window().mnuUlozitIco_Click(); });
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(window().CurrentFile, "");
}

TEST_F(Schemes, WrittenAndReadBackTheSame)
{
    show();
    for (const BuiltInScheme which : {BuiltInScheme::Blue, BuiltInScheme::Red, BuiltInScheme::Green}) {
        SCOPED_TRACE(static_cast<int>(which));
        choose(which);
        const QString name = window().Scheme.SchemeName;
        const QString file = path(QStringLiteral("scheme%1.col").arg(static_cast<int>(which)));
        run([&file] { window().SaveScheme(file); });
        // Reads the file without the window, so the flags below are those on disk and not what the
        // list shows.
        const SchemeReadResult read = readSchemeFile(file);
        ASSERT_TRUE(read.ok());
        for (int element = 1; element <= ElementCount; ++element) {
            // Element 45 is transparent in all three schemes, element 35 in Blue only. The file
            // holds 0 for a transparent element and 100 for the others.
            const bool transparent = element == 45 || (element == 35 && which == BuiltInScheme::Blue);
            EXPECT_EQ(read.scheme.ItemFlags[static_cast<std::size_t>(element)], transparent ? 0 : 100) << element;
        }
        // Puts a different scheme in the window first, Green after Red and Red after the others,
        // so the load has to bring back each value itself.
        choose(which == BuiltInScheme::Red ? BuiltInScheme::Green : BuiltInScheme::Red);
        run([&file] { ASSERT_TRUE(window().LoadScheme(file)); });
        expectScheme(which);
        EXPECT_EQ(window().Scheme.SchemeName, name);
    }
}

TEST_F(Schemes, UnderTheSafeSchemeTheTransparentElementsStaySo)
{
    show();
    // Ticked before any scheme is chosen. The choice must neither untick it nor let it alter the
    // flags, so element 45 stays transparent with the tick on.
    run([] { window().chkSecure.setValue(forms::vbChecked); });
    for (const BuiltInScheme which : {BuiltInScheme::Blue, BuiltInScheme::Red, BuiltInScheme::Green}) {
        choose(which);
        expectScheme(which);
        EXPECT_EQ(window().chkSecure.Value(), forms::vbChecked);
    }
}

} // namespace
} // namespace tavik::testing
