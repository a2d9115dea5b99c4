/*
 * Drives the main window through loading, saving, closing questions and start-up with a colour
 * scheme file, and checks what the user is shown and what ends up on disk. Test files are built
 * from line lists in the fixture's folder, dialog replies are queued before the action that needs
 * them, and the recorded dialogs are inspected afterwards. Language, RecentFiles and the stored
 * settings are shared with the window's code, so tests set or compare them directly. LoadScheme
 * does not set CurrentFile or the file label; whoever calls it does that after a successful read.
 * Failure cases take a snapshot of the document first and require it to be unchanged.
 */
#include "scheme-editor/tests/SchemeLines.h"
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include "platform/forms/Program.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace tavik::testing {
namespace {

using dialogs::Answer;

// Fixture for the document tests. Messages depend on the exact text in Language, so the
// constructor sets it to English; a test that needs other wording changes it before acting.
class Document : public TavikTest {
protected:
    Document() { Language = QStringLiteral("English"); }

    // Looks the form up on every call instead of keeping a reference, because some tests reset the
    // program and show the window again.
    frmMain& window() { return forms::form<frmMain>(); }

    // Reads the ticks by list row. Rows count from 0 and elements from 1, so index 10 of the
    // result belongs to element 11.
    ElementTicks ticks()
    {
        ElementTicks shown{};
        for (int row = 0; row < ElementCount; ++row)
            shown[static_cast<std::size_t>(row)] = window().lstItem.Selected(row);
        return shown;
    }

    // A scheme named "Before" with every element ticked, as if opened from before.col.
    void openBefore()
    {
        // A failing ASSERT returns from this helper alone, and the calling test carries on. The
        // two assignments after the load do the caller's share of opening a file, and clearing the
        // dialogs lets a test count just its own.
        ASSERT_TRUE(window().LoadScheme(writeFile("before.col", fileOf(tavikLines("Before")))));
        window().CurrentFile = path("before.col");
        window().lblFile.setCaption("before.col");
        dialogs.clear();
    }

    // Everything a failed read must leave alone.
    struct State {
        // The defaulted comparison goes member by member, so a new field is covered as soon as
        // state() fills it. The recent list is held twice, in memory and as the stored File1, to
        // catch a change that reaches one of them.
        ColourScheme scheme;
        ElementTicks ticks;
        QString name;
        QString file;
        QString label;
        bool modified;
        std::array<QString, 6> recent;
        QString storedFile1;
        bool operator==(const State&) const = default;
    };

    // The initialiser is positional: its order must follow the fields of State.
    State state()
    {
        return {window().Scheme, ticks(), window().txtName.Text(), window().CurrentFile, window().lblFile.Caption(),
                window().Modified, RecentFiles, stored(RecentKey, "File1")};
    }

    // Texts in the order the boxes appeared, so one comparison checks wording, number and sequence
    // together.
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const dialogs::MessageBox& box : dialogs.messages())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(Document, FilesThatRead)
{
    // Accepted variants. The name "My Data" contains the keyword that ends the header, so a search
    // for Data inside the line would cut the header short. Blank lines are tolerated after the
    // last number, though not between the data lines.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* schemeName;
        bool element11Shown;
    } cases[] = {
        {"Tavik's own file", fileOf(tavikLines("Blue Tavik")), "Blue Tavik", true},
        {"Lumarq's file", fileOf(lumarqLines("1.0")), "Summer ID 0 Version 1.0", false},
        {"a name holding Data", fileOf(tavikLines("My Data")), "My Data", true},
        {"empty lines after the last number", fileOf(tavikLines() + QStringList{"", "  "}), "Blue Tavik", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the same known document before each case ensures that the checked name and
        // colours come from read.col and not from the previous case.
        openBefore();
        // Cleared by hand so that a mark found after the load can only have come from the load
        // itself.
        window().Modified = false;
        ASSERT_TRUE(window().LoadScheme(writeFile("read.col", c.bytes)));
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(window().Scheme.SchemeName, c.schemeName);
        EXPECT_EQ(window().txtName.Text(), c.schemeName);
        EXPECT_EQ(window().Scheme.SchemeKeyword, "ColourScheme");
        EXPECT_EQ(window().Scheme.DataKeyword, "Data");
        // ItemColors is used from index 1, so the loop runs to ElementCount inclusive, while the
        // list rows below start at 0.
        for (int k = 1; k <= ElementCount; ++k)
            ASSERT_EQ(window().Scheme.ItemColors[k], colourOf(k)) << k;
        // Row 10 is element 11, the one that Lumarq's file leaves transparent.
        EXPECT_EQ(window().lstItem.Selected(10), c.element11Shown);
        EXPECT_TRUE(window().lstItem.Selected(0));
        EXPECT_EQ(window().lstItem.ListIndex(), 0);
        EXPECT_TRUE(window().lstItem.Enabled());
        EXPECT_TRUE(window().ProjectOpen);
        EXPECT_FALSE(window().Modified) << "setting the name up marks nothing";
        EXPECT_EQ(window().CurrentFile, path("before.col")) << "the caller sets the file";
    }
}

// A file that fails shows its message and leaves the document exactly as it was.
TEST_F(Document, FilesThatFailChangeNothing)
{
    // Sixty elements with four numbers each make 240. Dropping the flag from the last line leaves
    // 239, and appending one more number gives 241, so both sides of the exact count are tried.
    QStringList numbers239 = tavikLines();
    numbers239.last() = "60 120 195";
    QStringList numbers241 = tavikLines();
    numbers241.last() += " 100";
    QStringList noName = tavikLines();
    noName.removeAt(1);
    // Which message appears depends on where reading fails: a wrong header gives the first, wrong
    // spacing or a wrong count the second, and an empty file or an unusable number the third.
    const char* notScheme = "This file is no colour scheme!";
    const char* badFile = "This file is bad!";
    const char* readError = "File read error!";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"an empty line in the data", fileOf(inserted(tavikLines(), lineOf(10), "")), badFile},
        {"two spaces in the data", fileOf(replaced(tavikLines(), lineOf(5), "5  10 250 100")), badFile},
        {"239 numbers", fileOf(numbers239), badFile},
        {"241 numbers", fileOf(numbers241), badFile},
        {"an empty first line", fileOf(inserted(tavikLines(), 0, "")), notScheme},
        {"a leading blank", fileOf(replaced(tavikLines(), 0, " ColourScheme")), notScheme},
        {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + fileOf(tavikLines()), notScheme},
        {"the keyword in another case", fileOf(replaced(tavikLines(), 0, "COLOURSCHEME")), notScheme},
        {"Data directly after ColourScheme", fileOf(noName), notScheme},
        {"an empty file", QByteArray(), readError},
        {"a number with a letter", fileOf(replaced(tavikLines(), lineOf(30), "30 6O 225 100")), readError},
        {"a channel of -1", fileOf(replaced(tavikLines(), lineOf(60), "60 120 -1 100")), readError},
    };
    // The document is given an unticked row and an edited name, so it differs from what before.col
    // holds. A failed load that reset or reloaded anything would then show up in the comparison.
    openBefore();
    window().lstItem.setSelected(4, false);
    window().txtName.setText("Edited");
    ASSERT_TRUE(window().Modified);
    const State before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_FALSE(window().LoadScheme(writeFile("bad.col", c.bytes)));
        // ASSERT and not EXPECT, because the next lines index the first message and must not run
        // when there is none.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].title, "Error");
        EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Error);
        EXPECT_EQ(dialogs.messages()[0].buttons, dialogs::Buttons::Ok);
        EXPECT_TRUE(state() == before);
        EXPECT_TRUE(window().ProjectOpen);
        EXPECT_TRUE(window().lstItem.Enabled());
    }
}

TEST_F(Document, FilesThatCannotBeOpenedGiveReadError)
{
    // A directory with the right extension exists but cannot be read as a file, which is a
    // different failure from a missing path. Both have to end in the same message.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.col"));
    for (const char* name : {"missing.col", "folder.col"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        EXPECT_FALSE(window().LoadScheme(path(name)));
        EXPECT_EQ(messageTexts(), std::vector<QString>{"File read error!"});
    }
}

TEST_F(Document, MessagesFollowTheInterfaceLanguage)
{
    // The lower-case keyword is refused, so this one file triggers the header message in each
    // language.
    const QString file = writeFile("bad.col", "colourscheme\r\n");
    const struct {
        const char* language;
        std::vector<QString> texts;
        const char* title;
    } cases[] = {
        {"Czech", {"Nejedná se o soubor schématu!"}, "Chyba"},
        {"Deutsch", {"Diese Datei ist nicht farbe Schema!"}, "Fehler"},
        {"english", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        dialogs.clear();
        EXPECT_FALSE(window().LoadScheme(file));
        EXPECT_EQ(messageTexts(), c.texts);
        // The unknown language leaves no message to index.
        if (!c.texts.empty()) {
            EXPECT_EQ(dialogs.messages()[0].title, c.title);
        }
    }
}

TEST_F(Document, FlagsChannelsAndTheSafeScheme)
{
    // Element 7 gets a flag between 0 and 100, and element 3 a red channel above 255. The flag is
    // kept as 50 and counts as ticked; the channel is limited, so 300 6 252 becomes 255 6 252. A
    // negative channel, by contrast, fails the whole read.
    QStringList lines = replaced(tavikLines(), lineOf(7), "7 14 248 50");
    lines = replaced(lines, lineOf(3), "300 6 252 100");
    ASSERT_TRUE(window().LoadScheme(writeFile("odd.col", fileOf(lines))));
    EXPECT_TRUE(window().lstItem.Selected(6));
    EXPECT_EQ(window().Scheme.ItemFlags[7], 50);
    EXPECT_EQ(window().Scheme.ItemColors[3], win32::RGB(255, 6, 252));
    EXPECT_EQ(window().chkSecure.Value(), forms::vbChecked) << "no element is transparent";

    // The load left CurrentFile alone, so it is pointed at odd.col by hand before the save writes
    // there.
    window().Scheme.SchemeName = "Odd";
    window().CurrentFile = path("odd.col");
    window().SaveScheme("");
    // Saving derives the flags from the ticks: the 50 read for element 7 becomes 100, in memory as
    // well as in the file.
    EXPECT_EQ(window().Scheme.ItemFlags[7], 100);
    // The line breaks on both sides make the search match a whole line and not the tail of a
    // longer one.
    EXPECT_TRUE(bytesOf(path("odd.col")).contains("\r\n255 6 252 100\r\n"));
    EXPECT_TRUE(bytesOf(path("odd.col")).contains("\r\n7 14 248 100\r\n"));

    // A transparent element leaves the safe scheme as it was, ticked or not.
    const QString transparent = writeFile("transparent.col", fileOf(replaced(tavikLines(), lineOf(45), "45 90 210 0")));
    for (int value : {forms::vbChecked, forms::vbUnchecked}) {
        window().chkSecure.setValue(value);
        ASSERT_TRUE(window().LoadScheme(transparent));
        EXPECT_FALSE(window().lstItem.Selected(44));
        EXPECT_EQ(window().chkSecure.Value(), value);
    }
}

TEST_F(Document, ASavedSchemeReadsBackTheSame)
{
    openBefore();
    // The leading blank and the double blank must survive the round trip, so the name line may be
    // neither trimmed nor collapsed.
    window().txtName.setText(" My  own scheme");
    for (int row : {0, 22, 23, 59})
        window().lstItem.setSelected(row, false);
    window().Scheme.ItemColors[12] = win32::RGB(1, 2, 3);
    // Taken before the save, so the file is compared with what the window held and not with what
    // the save made of it.
    const State saved = state();
    dialogs.chooseFile(path("mine.col"));
    window().mnuSaveAsIco_Click();
    ASSERT_TRUE(QFile::exists(path("mine.col")));

    // Another scheme is loaded in between; otherwise values still in memory would pass for values
    // read from mine.col.
    ASSERT_TRUE(window().LoadScheme(writeFile("other.col", fileOf(tavikLines("Other")))));
    ASSERT_TRUE(window().LoadScheme(path("mine.col")));
    EXPECT_EQ(window().Scheme.SchemeName, " My  own scheme");
    EXPECT_EQ(window().Scheme.ItemColors, saved.scheme.ItemColors);
    EXPECT_EQ(ticks(), saved.ticks);
    // Element 1 was unticked and element 2 was not, which shows the two flag values a save writes:
    // 0 and 100.
    EXPECT_EQ(window().Scheme.ItemFlags[1], 0);
    EXPECT_EQ(window().Scheme.ItemFlags[2], 100);
}

// Reading the same file twice gives it two slots, as duplicates are not merged. Slot 0 stays empty
// and five are in use: a b c d e becomes new a b c d, then new new a b c.
TEST_F(Document, AGoodReadPutsTheFileOnTopOfTheRecentList)
{
    RecentFiles = {"", "/a.col", "/b.col", "/c.col", "/d.col", "/e.col"};
    const QString file = writeFile("new.col", fileOf(tavikLines()));
    ASSERT_TRUE(window().LoadScheme(file));
    ASSERT_TRUE(window().LoadScheme(file));
    const std::array<QString, 6> expected = {"", file, file, "/a.col", "/b.col", "/c.col"};
    EXPECT_EQ(RecentFiles, expected);
    // Each slot must also reach the settings under File1 to File5, matching the list in memory.
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(stored(RecentKey, QStringLiteral("File%1").arg(slot)), expected[static_cast<std::size_t>(slot)]);

    EXPECT_FALSE(window().LoadScheme(path("missing.col")));
    EXPECT_EQ(RecentFiles, expected);
}

TEST_F(Document, SaveWritesOverTheCurrentFileWithoutAQuestion)
{
    openBefore();
    window().txtName.setText("Renamed");
    window().Modified = true;
    window().mnuUlozitIco_Click();
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_TRUE(bytesOf(path("before.col")).startsWith("ColourScheme\r\nRenamed\r\nData\r\n1 2 254 100\r\n"));
    // Three header lines and sixty element lines, each ended by CR LF, give 63.
    EXPECT_EQ(bytesOf(path("before.col")).count("\r\n"), 63);
    EXPECT_FALSE(window().Modified);
    EXPECT_EQ(window().lblFile.Caption(), "before.col");
    // A finished save also leaves undo and redo disabled.
    EXPECT_FALSE(window().mnuUndoIco.Enabled());
    EXPECT_FALSE(window().mnuRedoIco.Enabled());
}

// The name is checked before the file: with an empty name no file dialog opens. With a name but no
// current file, Save goes on as Save As and then adopts the chosen path and its label.
TEST_F(Document, SaveWithoutANameOrAFile)
{
    window().txtName.setText("");
    window().mnuUlozitIco_Click();
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Enter name scheme!"});
    EXPECT_TRUE(dialogs.fileDialogs().empty());

    dialogs.clear();
    window().txtName.setText("Fresh");
    dialogs.chooseFile(path("fresh.col"));
    window().mnuUlozitIco_Click();
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs()[0].mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(window().CurrentFile, path("fresh.col"));
    EXPECT_EQ(window().lblFile.Caption(), "fresh.col");

    // With an unknown language the name check still stops the save, but without any message.
    Language = "Klingon";
    dialogs.clear();
    window().txtName.setText("");
    window().mnuSaveAsIco_Click();
    EXPECT_TRUE(dialogs.requests().empty());
}

// The four replies are consumed in order: choose, No, choose, Yes. No returns to the file dialog,
// while Cancel ends the whole command, so the second half sees one file dialog instead of two.
TEST_F(Document, SaveAsAsksBeforeReplacingAFile)
{
    openBefore();
    const QByteArray old = bytesOf(path("before.col"));
    window().txtName.setText("Second");
    writeFile("taken.col", "taken");

    // No shows the dialog again; Yes then replaces the file chosen the second time.
    dialogs.chooseFile(path("taken.col")).answer(Answer::No).chooseFile(path("before.col")).answer(Answer::Yes);
    window().mnuSaveAsIco_Click();
    EXPECT_EQ(dialogs.fileDialogs().size(), 2u);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const dialogs::MessageBox& box : dialogs.messages()) {
        EXPECT_EQ(box.text, "Přepsat existující soubor?");
        EXPECT_EQ(box.title, "Uložit jako...");
        EXPECT_EQ(box.icon, dialogs::Icon::Warning);
        EXPECT_EQ(box.buttons, dialogs::Buttons::YesNoCancel);
    }
    EXPECT_EQ(bytesOf(path("taken.col")), "taken");
    EXPECT_NE(bytesOf(path("before.col")), old);
    // The file dialog follows the language, here English, although the overwrite question above is
    // Czech.
    EXPECT_EQ(dialogs.fileDialogs()[0].title, "Save As...");
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, "Colour scheme Files (*.col)|*.col");
    EXPECT_EQ(dialogs.unexpected(), 0);

    // Cancel to the question writes nothing and changes nothing.
    dialogs.clear();
    window().txtName.setText("Third");
    // The first half has already replaced before.col, so the comparison needs its bytes as they
    // are now.
    const QByteArray second = bytesOf(path("before.col"));
    dialogs.chooseFile(path("taken.col")).answer(Answer::Cancel);
    window().mnuSaveAsIco_Click();
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(bytesOf(path("taken.col")), "taken");
    EXPECT_EQ(bytesOf(path("before.col")), second);
    EXPECT_TRUE(window().Modified);
    EXPECT_EQ(window().CurrentFile, path("before.col"));
}

// Even a language word of none asks before a file is replaced.
TEST_F(Document, TheOverwriteQuestionIsAskedInCzechWhateverTheLanguage)
{
    openBefore();
    writeFile("taken.col", "taken");
    window().txtName.setText("Other");
    for (const char* language : {"Czech", "Deutsch", "Klingon"}) {
        SCOPED_TRACE(language);
        Language = language;
        dialogs.clear();
        // Cancelling every time leaves taken.col and CurrentFile untouched, so all languages start
        // from the same state.
        dialogs.chooseFile(path("taken.col")).answer(Answer::Cancel);
        window().mnuSaveAsIco_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Přepsat existující soubor?");
        EXPECT_EQ(dialogs.messages()[0].title, "Uložit jako...");
        EXPECT_EQ(bytesOf(path("taken.col")), "taken");
        EXPECT_EQ(window().CurrentFile, path("before.col"));
    }
}

TEST_F(Document, CancellingTheSaveAsDialogChangesNothing)
{
    openBefore();
    window().txtName.setText("Edited");
    // Taken after the edit, so the comparison also proves that the unsaved name and the Modified
    // mark outlive the cancelled dialog.
    const State before = state();
    dialogs.cancelFile();
    window().mnuSaveAsIco_Click();
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(window().cd1.CancelError());
}

TEST_F(Document, TheDialogIsSetForTheLanguage)
{
    const struct {
        const char* language;
        const char* title;
        const char* filter;
    } cases[] = {
        {"Czech", "Uložit jako...", "Soubory barevného schéma (*.col)|*.col"},
        {"Deutsch", "Speichern als...", "Datei farbig schema (*.col)|*.col"},
    };
    // Without a name Save As stops before its dialog, and there would be no title or filter to
    // check.
    window().txtName.setText("Named");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        dialogs.clear();
        dialogs.cancelFile();
        window().mnuSaveAsIco_Click();
        ASSERT_EQ(dialogs.fileDialogs().size(), 1u);
        EXPECT_EQ(dialogs.fileDialogs()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.fileDialogs()[0].filter, QString::fromUtf8(c.filter));
    }
}

// A write that fails reports it, keeps the old file's bytes and the document's marks.
TEST_F(Document, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    openBefore();
    const QByteArray old = bytesOf(path("before.col"));
    // A name of 2000 characters pushes the file past the 1024-byte limit set below, so the write
    // fails partway through.
    window().txtName.setText(QString(2000, u'n'));
    const State before = state();

    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    // By default SIGXFSZ ends the process when a write crosses the limit. While it is ignored, the
    // write returns an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. The hard limit stays, so an ordinary user can raise the soft
    // one again.
    limit.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The limit applies to the whole process, so it is put back straight after the save, before
    // the checks or any later write.
    window().mnuUlozitIco_Click();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(messageTexts(), std::vector<QString>{"File cannot be saved!"});
    EXPECT_EQ(bytesOf(path("before.col")), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"before.col"});
    EXPECT_TRUE(state() == before);

    dialogs.clear();
    // The folder does not exist, so the file cannot be created. CurrentFile must go on naming
    // before.col and not the path that failed.
    dialogs.chooseFile(path("no-folder/x.col"));
    window().mnuSaveAsIco_Click();
    EXPECT_EQ(messageTexts(), std::vector<QString>{"File cannot be saved!"});
    EXPECT_TRUE(state() == before);

    // A read-only file is not replaced, whoever runs the program.
    ASSERT_TRUE(QFile::setPermissions(path("before.col"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    dialogs.clear();
    window().mnuUlozitIco_Click();
    EXPECT_EQ(messageTexts(), std::vector<QString>{"File cannot be saved!"});
    EXPECT_EQ(bytesOf(path("before.col")), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"before.col"});
    EXPECT_TRUE(state() == before);
}

// TestMakeProject tells its caller whether to go on. True means nothing is left to lose:
// unmodified, discarded with No, or saved with Yes. False means stop, and the Modified mark stays.
TEST_F(Document, TheSaveChangesQuestion)
{
    openBefore();
    EXPECT_TRUE(window().TestMakeProject()) << "nothing to save, nothing asked";
    EXPECT_TRUE(dialogs.requests().empty());

    window().txtName.setText("Changed");
    dialogs.answer(Answer::Cancel);
    EXPECT_FALSE(window().TestMakeProject());
    EXPECT_TRUE(window().Modified);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Save changes in actual scheme?");
    EXPECT_EQ(dialogs.messages()[0].title, "Actual scheme");
    EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.messages()[0].buttons, dialogs::Buttons::YesNoCancel);

    dialogs.clear();
    dialogs.answer(Answer::No);
    EXPECT_TRUE(window().TestMakeProject());
    EXPECT_FALSE(window().Modified);
    // No clears the mark without writing, so the file still carries the old name although the
    // window shows "Changed".
    EXPECT_TRUE(bytesOf(path("before.col")).startsWith("ColourScheme\r\nBefore\r\n"));

    window().txtName.setText("Saved");
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(window().TestMakeProject());
    EXPECT_FALSE(window().Modified);
    EXPECT_TRUE(bytesOf(path("before.col")).startsWith("ColourScheme\r\nSaved\r\n"));

    // In an unknown language the question cannot be put. The result is then false with no dialog,
    // so the changes are kept and not silently dropped.
    window().Modified = true;
    Language = "Klingon";
    dialogs.clear();
    EXPECT_FALSE(window().TestMakeProject());
    EXPECT_TRUE(dialogs.requests().empty());
}

// Yes asks for the save; when it does not happen, the caller stops and the changes stay.
TEST_F(Document, YesWithoutASaveStopsTheCaller)
{
    // No file is opened here, so CurrentFile is empty and a Yes leads to the file dialog. Three
    // ways for the save to fail follow: a cancelled dialog, an empty name and a folder that does
    // not exist.
    window().txtName.setText("Unsaved");
    ASSERT_TRUE(window().CurrentFile.isEmpty());
    dialogs.answer(Answer::Yes).cancelFile();
    EXPECT_FALSE(window().TestMakeProject());
    EXPECT_TRUE(window().Modified);

    window().txtName.setText("");
    dialogs.clear();
    dialogs.answer(Answer::Yes);
    EXPECT_FALSE(window().TestMakeProject());
    EXPECT_EQ(messageTexts(), (std::vector<QString>{"Save changes in actual scheme?", "Enter name scheme!"}));
    EXPECT_TRUE(window().Modified);

    window().txtName.setText("Named");
    dialogs.clear();
    dialogs.answer(Answer::Yes).chooseFile(path("no-folder/x.col"));
    EXPECT_FALSE(window().TestMakeProject());
    EXPECT_TRUE(window().Modified);
}

// ProjectOpen is false while a scheme is being set up. The name field updates SchemeName either
// way but marks the scheme modified only when ProjectOpen is true, which lets code fill the field
// without leaving unsaved changes.
TEST_F(Document, TheNameFieldMarksTheSchemeModifiedOnlyOutsideTheSetUp)
{
    window().Modified = false;
    window().ProjectOpen = false;
    window().txtName.setText("Set up");
    EXPECT_EQ(window().Scheme.SchemeName, "Set up");
    EXPECT_FALSE(window().Modified);

    window().ProjectOpen = true;
    window().txtName.setText("Typed");
    EXPECT_EQ(window().Scheme.SchemeName, "Typed");
    EXPECT_TRUE(window().Modified);
}

using CommandLine = Document;

// CommandLine is an alias of Document, so these tests share its fixture but run under a suite name
// of their own.
TEST_F(CommandLine, OpensTheFileNamedQuotedOrNot)
{
    // Both the folder and the file name contain a blank, so a path split at blanks would fail in
    // the unquoted case. The whole path is passed as one argument.
    ASSERT_TRUE(QDir(folder.path()).mkdir("my schemes"));
    const QString file = writeFile("my schemes/night sky.col", fileOf(tavikLines("Night")));
    for (const QString& line : {'"' + file + '"', file}) {
        SCOPED_TRACE(line.toStdString());
        forms::setCommandLine({line});
        frmMain& opened = showMainWindow();
        EXPECT_EQ(opened.Scheme.SchemeName, "Night");
        EXPECT_EQ(opened.CurrentFile, file);
        EXPECT_EQ(opened.lblFile.Caption(), "night sky.col");
        EXPECT_FALSE(opened.Modified);
        EXPECT_EQ(RecentFiles[1], file);
        // Resets the program so that the second spelling goes through its own start-up.
        forms::resetProgram();
    }
}

// Through the whole start-up: the file is read after the blue scheme was set up and
// the previews first drawn, and its transparent element is the one left unticked.
TEST_F(CommandLine, TheFileKeepsItsTicksThroughTheStartUp)
{
    store(SettingsKey, "Language", "English");
    forms::setCommandLine({writeFile("summer.col", fileOf(lumarqLines("1.0")))});
    startProgram();
    frmMain& opened = window();
    ASSERT_EQ(opened.Scheme.SchemeName, "Summer ID 0 Version 1.0");
    ElementTicks expected{};
    expected.fill(true);
    // Index 10 is element 11. All other ticks must be on, so one left over from the blue scheme
    // would be caught.
    expected[10] = false;
    EXPECT_EQ(ticks(), expected);
    EXPECT_FALSE(opened.Modified);
}

// A refused file leaves the scheme set up at start-up in place, with its label and no current
// file, and the window still opens.
TEST_F(CommandLine, AFileThatIsNoSchemeIsReportedAndTheWindowStays)
{
    forms::setCommandLine({writeFile("notes.col", "shopping list\r\n")});
    frmMain& opened = showMainWindow();
    EXPECT_EQ(messageTexts(), std::vector<QString>{"This file is no colour scheme!"});
    EXPECT_TRUE(opened.Visible());
    EXPECT_EQ(opened.CurrentFile, "");
    EXPECT_EQ(opened.lblFile.Caption(), "New project - Blue");
}

} // namespace
} // namespace tavik::testing
