/*
 * Drives the editor window through its Open and Save menu actions and checks three results: the
 * text of the project file, the state of the window, and the dialogs that were asked for. No
 * dialog waits for a user. Replies are queued on dialogs_ in the order they will be needed, then
 * the action is triggered, then the recorded requests are examined. Most tests start from a saved
 * sample project and read its lines back, often to build altered files from them. A snapshot of
 * the editor taken before or after a step is compared with a later one to show what that step
 * changed.
 */
#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "platform/text/CodePage.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/StatusPanel.h"
#include "platform/vcl/ValueListEditor.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace lumarq {
namespace {

using dialogs::Answer;

// Rows count from 0 inside their own list, so a line of the saved file is found by adding the
// lines before it. Title rows follow one heading, which puts Vendor at 1 + 4 = 5. Slot rows follow
// two headings and ten title keys, which puts ScreenSaver at 12 + 6 = 18.
constexpr int Title = 0;
constexpr int Author = 1;
constexpr int Vendor = 4;
constexpr int Description = 7;
constexpr int Resolution = 9;
constexpr int ScreenSaver = 6;
constexpr int SkinMenuIdleImage = 8;

// What opening a refused file must leave as it was.
struct EditorState {
    // Both lists hold whole "key=value" entries, so a key that is lost or spelled differently
    // shows up as well as a changed value.
    QStringList titleBlock;
    QStringList slotEntries;
    std::array<ColorValue, ElementCount> colors;
    std::array<bool, ElementCount> opaque;
    QString projectFileName;
    // Compared too, so a refused file may neither mark the project as modified nor clear the mark.
    bool modified;

    // Compares member by member. A member added above joins each comparison of snapshots, but only
    // means something once state() fills it.
    bool operator==(const EditorState&) const = default;
};

class Project : public LumarqFixture {
protected:
    // A file that cannot be opened reads as empty, and linesOf turns that into an empty list.
    QByteArray bytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList linesOf(const QString& file) const
    {
        // Splitting "a CR LF b CR LF" gives "a", "b" and an empty last piece. Taking that piece
        // off leaves the real lines, and text in it means the last line was not ended.
        QStringList lines = QString::fromUtf8(bytes(file)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), "") << "every line ends in CR LF";
        return lines;
    }

    // Writes UTF-8 and replaces what the name held, so one name can serve several cases. The last
    // line gets its CR LF too, and an empty list gives a file of a single blank line.
    QString writeText(const QString& name, const QStringList& lines)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path(name);
    }

    EditorState state() const
    {
        // The values are matched to the members of EditorState by position, so both orders must
        // change together. They are copies, and later edits in the window leave a snapshot as it
        // was.
        return {form_->GeneralDefs->strings(), form_->ResourceList->strings(), ElementColors, ElementOpaque,
                form_->ProjectFileName, form_->Modified};
    }

    // A project with something in every part, saved as the file given.
    void saveSample(const QString& file)
    {
        // The comma here, and the outer spaces, backslashes, semicolon and quotes in the
        // description, must come back unchanged from the file.
        form_->GeneralDefs->setValueAt(Title, "Blue, red");
        form_->GeneralDefs->setValueAt(Description, " C:\\path\\x;y \"q\" ");
        // The path contains an equals sign, so the key must end at the first one of its line. No
        // picture is created under this name, and opening the sample is still expected to raise no
        // message.
        form_->ResourceList->setValueAt(ScreenSaver, path("a=b.gif"));
        form_->SetElementColor(3, MakeColor(255, 255, 255));
        // This flips the flag rather than setting it. A second call undoes the first, which the
        // round-trip test uses to move away from the saved state.
        form_->ToggleElementOpaque(9);
        // The reply has to be waiting before the trigger, because the dialog is answered while the
        // action runs.
        dialogs_.chooseFile(file);
        form_->mmSaveThemeAs->trigger();
        // A failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(form_->Modified);
    }

    // Queues the file choice only. With unsaved changes the question comes before the file dialog,
    // so a caller must queue its answer before calling this.
    void open(const QString& file)
    {
        dialogs_.chooseFile(file);
        form_->mmOpenTheme->trigger();
    }
};

TEST_F(Project, ANewProjectAsksForANameAndWritesExactly85Lines)
{
    form_->GeneralDefs->setValueAt(Title, "Night");
    ASSERT_TRUE(form_->Modified);
    const QString file = path("night.qxe");
    dialogs_.chooseFile(file);
    form_->mmSaveTheme->trigger();

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(asked.title, "Save Theme As...");
    EXPECT_EQ(asked.filter, "Orvalin Desktop Theme file|*.qxe");
    EXPECT_EQ(asked.defaultExtension, ".qxe");
    EXPECT_TRUE(asked.confirmOverwrite);

    const QStringList lines = linesOf(file);
    // Three headings, 10 title keys, 12 slots and 60 colours make 85.
    ASSERT_EQ(lines.size(), 85);
    EXPECT_EQ(lines[0], "[General]");
    EXPECT_EQ(lines[1], "Title=Night");
    EXPECT_EQ(lines[2], "Author=");
    EXPECT_EQ(lines[10], "Resolution=132x176 pixel");
    EXPECT_EQ(lines[11], "[Resources]");
    EXPECT_EQ(lines[12], "Switch on animation=");
    EXPECT_EQ(lines[24], "[Color Definitions]");
    // Colour n stands at index 24 + n: colour 2 at 26, and colour 60 at 84, the last line.
    EXPECT_EQ(lines[26], "2=216 224 224 100");
    EXPECT_TRUE(lines[84].startsWith("60="));
    // Once the CR LF pairs are taken out, a line feed that remains was written without its
    // carriage return.
    EXPECT_FALSE(bytes(file).replace("\r\n", "").contains('\n'));

    EXPECT_EQ(form_->ProjectFileName, file);
    EXPECT_EQ(form_->mStatusBarPanels[2]->text(), file);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "");
    EXPECT_FALSE(form_->Modified);

    // With a name, Save asks nothing and replaces the file.
    form_->GeneralDefs->setValueAt(Title, "Day");
    // No reply is queued here, and the count of file dialogs must stay at the one from the first
    // save.
    form_->mmSaveTheme->trigger();
    EXPECT_EQ(dialogs_.fileDialogs().size(), 1u);
    EXPECT_EQ(linesOf(file)[1], "Title=Day");
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Project, SaveAsAlwaysAsksAndCancellingChangesNothing)
{
    const QString first = path("first.qxe");
    saveSample(first);
    form_->GeneralDefs->setValueAt(Title, "Changed");

    dialogs_.cancelFile();
    form_->mmSaveThemeAs->trigger();
    // The record still holds the dialog from saveSample, so the cancelled one is the second, at
    // index 1.
    ASSERT_EQ(dialogs_.fileDialogs().size(), 2u);
    EXPECT_EQ(dialogs_.fileDialogs()[1].fileName, first) << "the dialog proposes the project's file";
    EXPECT_EQ(form_->ProjectFileName, first);
    EXPECT_TRUE(form_->Modified);
    // The edit lives in the window only, and the file keeps the title it was saved with.
    EXPECT_EQ(linesOf(first)[1], "Title=Blue, red");

    const QString second = path("second.qxe");
    dialogs_.chooseFile(second);
    form_->mmSaveThemeAs->trigger();
    EXPECT_EQ(form_->ProjectFileName, second);
    EXPECT_EQ(linesOf(second)[1], "Title=Changed");
    EXPECT_EQ(linesOf(first)[1], "Title=Blue, red");
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Project, SavingAndOpeningGivesTheSameProjectBack)
{
    // A real JPEG is needed because this slot also feeds the background picture, whose file name
    // is checked after opening.
    writeJpeg(path("idle.jpg"), QSize(132, 176), QColor(30, 160, 60));
    form_->ResourceList->setValueAt(SkinMenuIdleImage, path("idle.jpg"));
    const QString file = path("sample.qxe");
    saveSample(file);
    // Taken after the save, so it holds the file's name and an unmodified project, both of which
    // opening must bring back.
    const EditorState saved = state();
    EXPECT_EQ(saved.titleBlock[Author], "Author=");

    // Another project in every part, not saved.
    form_->GeneralDefs->setValueAt(Author, "Somebody");
    // Setting a value from code gets past the read-only row, so opening has to restore the
    // resolution from the file.
    form_->GeneralDefs->setValueAt(Resolution, "1x1");
    form_->ResourceList->setValueAt(ScreenSaver, QString());
    form_->ResourceList->setValueAt(SkinMenuIdleImage, QString());
    form_->SetElementColor(3, MakeColor(1, 2, 3));
    form_->ToggleElementOpaque(9);
    // Without a name the Open dialog must propose nothing, and the name found afterwards can only
    // come from opening.
    form_->SetProjectFileName(QString());
    ASSERT_TRUE(form_->BackgroundImageFile.isEmpty());

    // Answers the question about unsaved changes, which the edits above cause. It is queued ahead
    // of the file that open() adds.
    dialogs_.answer(Answer::No);
    open(file);
    ASSERT_EQ(dialogs_.fileDialogs().size(), 2u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[1];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(asked.title, "Open Theme");
    EXPECT_EQ(asked.defaultExtension, ".qxe");
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(asked.filter, "Orvalin Desktop Theme file|*.qxe");

    EXPECT_EQ(state(), saved);
    EXPECT_EQ(form_->mStatusBarPanels[2]->text(), file);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "");
    EXPECT_EQ(form_->BackgroundImageFile, path("idle.jpg"));
    for (const auto& layer : form_->Scenes->Items) {
        // Layers number elements from 1 while the colour and opacity calls count from 0. Colour
        // index 3 therefore shows on element 4, and opacity index 9 hides element 10.
        if (layer->ElementId == 4)
            EXPECT_EQ(layer->Color, MakeColor(255, 255, 255));
        if (layer->ElementId == 10)
            EXPECT_FALSE(layer->Visible);
    }
    // The rows are fixed again: slots read-only with their buttons, Resolution out of reach.
    for (int row = 0; row < 12; ++row) {
        EXPECT_TRUE(form_->ResourceList->isReadOnly(row)) << row;
        EXPECT_TRUE(form_->ResourceList->hasEllipsis(row)) << row;
    }
    EXPECT_TRUE(form_->GeneralDefs->isReadOnly(Resolution));
    EXPECT_FALSE(form_->GeneralDefs->setCurrentRow(Resolution));
}

TEST_F(Project, AFileThatIsNotWholeIsRefusedAndNothingChanges)
{
    const QString good = path("good.qxe");
    saveSample(good);
    const QStringList lines = linesOf(good);
    // Both helpers work on a copy and take an index into the whole file, so each case differs from
    // the good file in one place.
    auto without = [&](int index) {
        QStringList out = lines;
        out.removeAt(index);
        return out;
    };
    auto replaced = [&](int index, const QString& line) {
        QStringList out = lines;
        out[index] = line;
        return out;
    };
    // Each case breaks one rule of the layout. The cuts follow the headings: the first 24 lines
    // end just before the colours, the first 84 drop colour 60, and starting at 11 drops the title
    // section. Index 30 is colour 6 with its right key, so only its value can be refused. Index 61
    // is colour 37, and replacing it keeps the count at 60 while one number is missing.
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"an eleventh title key", QStringList(lines).mid(0, 11) + QStringList{"Extra=1"} + lines.mid(11)},
        {"no Vendor", without(1 + Vendor)},
        {"another key for Vendor", replaced(1 + Vendor, "Seller=")},
        {"a slot missing", without(12 + ScreenSaver)},
        {"no colour section", lines.mid(0, 24)},
        {"a colour line that does not parse", replaced(30, "6=0 0 128 100")},
        {"59 colour lines", lines.mid(0, 84)},
        {"colour 37 missing for a 61st", replaced(61, "61=000 000 000 100")},
        {"no title section", lines.mid(11)},
        {"an empty file", {}},
    };
    // The title now differs from the one in the files, so a load that stopped halfway would show.
    // Clearing the mark on the next line keeps the unsaved-changes question away, and the error is
    // the only message.
    form_->GeneralDefs->setValueAt(Title, "Unsaved");
    form_->SetModified(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeText(QStringLiteral("bad.qxe"), c.lines);
        const EditorState before = state();
        dialogs_.clear();
        dialogs_.chooseFile(file).answer(Answer::Ok);
        form_->mmOpenTheme->trigger();
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        const dialogs::MessageBox box = dialogs_.messages()[0];
        EXPECT_EQ(box.icon, dialogs::Icon::Error);
        EXPECT_EQ(box.buttons, dialogs::Buttons::Ok);
        EXPECT_EQ(box.text, "Cannot load a theme from the file " + file + "\r\nThe file may be corrupt.");
        EXPECT_EQ(state(), before);
        EXPECT_EQ(form_->mStatusBarPanels[2]->text(), before.projectFileName);
    }
}

// The background picture fails on its own: the project is still opened whole.
TEST_F(Project, ASkinPictureThatDoesNotDecodeIsReportedAndTheProjectOpens)
{
    QFile broken(path("idle.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    // Closing writes the buffered bytes out before the slot reads the file.
    broken.close();
    const QString file = path("sample.qxe");
    form_->ResourceList->setValueAt(SkinMenuIdleImage, path("idle.jpg"));
    dialogs_.answer(Answer::Ok);
    saveSample(file);
    const EditorState saved = state();
    form_->ResourceList->setValueAt(SkinMenuIdleImage, QString());
    form_->SetModified(false);

    // Drops what was recorded while saving, so the single message counted below belongs to
    // opening.
    dialogs_.clear();
    dialogs_.chooseFile(file).answer(Answer::Ok);
    form_->mmOpenTheme->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.contains("cannot be read as JPEG"));
    // The slot keeps the path of the broken picture, and the project counts as unmodified.
    EXPECT_EQ(state(), saved);
    EXPECT_TRUE(form_->ResourceList->hasEllipsis(SkinMenuIdleImage));
    EXPECT_TRUE(form_->GeneralDefs->isReadOnly(Resolution));
}

TEST_F(Project, SectionsInAnyOrderAndKeysInAnyCaseOpen)
{
    const QString good = path("good.qxe");
    saveSample(good);
    const EditorState saved = state();
    const QStringList lines = linesOf(good);
    QStringList shuffled{"[resources]"};
    // Only the part before the first equals sign changes case, so "Screen saver=" becomes "screen
    // saver=" and the path after it stays intact. The rows are also written last to first.
    for (int i = 24 - 1; i >= 12; --i)
        shuffled << lines[i].left(lines[i].indexOf('=')).toLower() + lines[i].mid(lines[i].indexOf('='));
    shuffled << "[COLOR DEFINITIONS]";
    for (int i = 84; i >= 25; --i)
        shuffled << lines[i];
    shuffled << "[General]";
    for (int i = 1; i <= 10; ++i)
        shuffled << lines[i].left(lines[i].indexOf('=')).toUpper() + lines[i].mid(lines[i].indexOf('='));
    const QString file = writeText("shuffled.qxe", shuffled);

    form_->GeneralDefs->setValueAt(Title, "Other");
    form_->SetElementColor(3, MakeColor(1, 2, 3));
    form_->SetModified(false);
    open(file);
    EXPECT_TRUE(dialogs_.messages().empty());
    // Equal entries mean the keys are back in the window's own spelling and order. The parts are
    // compared one by one because the file name rightly differs from the snapshot.
    EXPECT_EQ(form_->GeneralDefs->strings(), saved.titleBlock);
    EXPECT_EQ(form_->ResourceList->strings(), saved.slotEntries);
    EXPECT_EQ(ElementColors, saved.colors);
    EXPECT_EQ(ElementOpaque, saved.opaque);
    EXPECT_EQ(form_->ProjectFileName, file);
}

// A project saved on Windows holds its Russian text in CP1251.
TEST_F(Project, AProjectWrittenOnWindowsOpensWithItsRussianText)
{
    const QString good = path("good.qxe");
    saveSample(good);
    QStringList lines = linesOf(good);
    lines[1 + Title] = QStringLiteral("Title=Зимняя ночь");
    // Ё and the angle quotes lie outside the unbroken run from А to я in CP1251, so they test more
    // of the table than plain letters do.
    lines[1 + Author] = QStringLiteral("Author=Ёлкин «Ъ»");
    const QString file = path("windows.qxe");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Encoded by hand because writeText writes UTF-8. The title begins with the bytes C7 E8, which
    // is not a valid UTF-8 sequence.
    f.write(text::encode(text::joinLines(lines), "CP1251"));
    f.close();

    open(file);
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(form_->GeneralDefs->valueAt(Title), QStringLiteral("Зимняя ночь"));
    EXPECT_EQ(form_->GeneralDefs->valueAt(Author), QStringLiteral("Ёлкин «Ъ»"));
    EXPECT_EQ(form_->ProjectFileName, file);
}

TEST_F(Project, OpeningWithUnsavedChangesAsksFirst)
{
    const QString other = path("other.qxe");
    saveSample(other);
    const QString current = path("current.qxe");
    // Saving again under a second name gives two files with the same content and leaves this one
    // as the open project.
    dialogs_.chooseFile(current);
    form_->mmSaveThemeAs->trigger();
    dialogs_.clear();

    enum class Then { Nothing, Opens };
    const struct {
        const char* name;
        // An empty string stands for a file dialog that is cancelled.
        std::vector<std::variant<Answer, QString>> replies; // answers and chosen files, in order
        // Counts Save and Open dialogs together.
        int fileDialogs;
        Then then;
        bool savedAs;
    } cases[] = {
        {"Cancel", {Answer::Cancel}, 0, Then::Nothing, false},
        {"No", {Answer::No, other}, 1, Then::Opens, false},
        {"Yes, Save dialog cancelled", {Answer::Yes, QString()}, 1, Then::Nothing, false},
        {"Yes, saved", {Answer::Yes, path("saved.qxe"), other}, 2, Then::Opens, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the current project be reopened without a question, so each case starts from the
        // same state whatever the one before it did.
        form_->SetModified(false);
        dialogs_.chooseFile(current);
        form_->mmOpenTheme->trigger();
        ASSERT_EQ(form_->ProjectFileName, current);
        form_->GeneralDefs->setValueAt(Title, "Unsaved");
        ASSERT_TRUE(form_->Modified);
        dialogs_.clear();
        for (const auto& reply : c.replies) {
            if (const auto* answer = std::get_if<Answer>(&reply))
                dialogs_.answer(*answer);
            else if (std::get<QString>(reply).isEmpty())
                dialogs_.cancelFile();
            else
                dialogs_.chooseFile(std::get<QString>(reply));
        }
        form_->mmOpenTheme->trigger();

        ASSERT_EQ(dialogs_.messages().size(), 1u);
        const dialogs::MessageBox question = dialogs_.messages()[0];
        EXPECT_EQ(question.icon, dialogs::Icon::Question);
        EXPECT_EQ(question.buttons, dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(question.text, "The theme has unsaved changes. Do you want to save them now?");
        // "No" leads straight to the Open dialog. "Yes" asks for a name first, and cancelling that
        // must also stop the opening, so the Open dialog never comes.
        ASSERT_EQ(dialogs_.fileDialogs().size(), static_cast<size_t>(c.fileDialogs));
        if (c.replies.front() == std::variant<Answer, QString>(Answer::Yes))
            EXPECT_EQ(dialogs_.fileDialogs()[0].mode, dialogs::FileDialog::Mode::Save)
                << "Yes asks for a name although the project has one";
        if (c.savedAs)
            EXPECT_EQ(linesOf(path("saved.qxe"))[1], "Title=Unsaved");
        if (c.then == Then::Opens) {
            EXPECT_EQ(form_->ProjectFileName, other);
            EXPECT_EQ(form_->GeneralDefs->valueAt(Title), "Blue, red");
            EXPECT_FALSE(form_->Modified);
        } else {
            EXPECT_EQ(form_->ProjectFileName, current);
            EXPECT_EQ(form_->GeneralDefs->valueAt(Title), "Unsaved");
            EXPECT_TRUE(form_->Modified);
        }
        // A reply left over would mean that an expected dialog did not appear.
        EXPECT_EQ(dialogs_.pending(), 0u);
    }
}

TEST_F(Project, SavingIntoAFolderThatDoesNotExistIsReportedAndStaysModified)
{
    form_->GeneralDefs->setValueAt(Title, "Night");
    const QString file = path("missing/night.qxe");
    dialogs_.chooseFile(file).answer(Answer::Ok);
    form_->mmSaveTheme->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
    // Only the beginning is compared, because the text may go on with the reason for the failure.
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Cannot create file \"" + file + "\""))
        << dialogs_.messages()[0].text.toStdString();
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(form_->mStatusBarPanels[0]->text(), "Modified");
    EXPECT_FALSE(QFile::exists(file));
}

// A project file made read-only is not replaced, whoever runs the program.
TEST_F(Project, SavingOverAReadOnlyProjectIsReportedAndStaysModified)
{
    const QString file = path("night.qxe");
    saveSample(file);
    const QByteArray old = bytes(file);
    // For root the mode bits do not stop a write, and renaming another file over this one needs
    // permission on the folder only. The refusal therefore cannot be left to the system in every
    // case.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    form_->GeneralDefs->setValueAt(Title, "Changed");
    dialogs_.answer(Answer::Ok);
    form_->mmSaveTheme->trigger();

    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
    EXPECT_EQ(dialogs_.messages()[0].text, "Cannot create file \"" + file + "\". Permission denied");
    EXPECT_EQ(bytes(file), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // found.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"night.qxe"});
    EXPECT_TRUE(form_->Modified);
}

// A save cut short by the file-size limit (as a full disk would) keeps the old project.
TEST_F(Project, AnInterruptedSaveLeavesTheOldFile)
{
    const QString file = path("night.qxe");
    saveSample(file);
    const QByteArray old = bytes(file);
    // 8000 characters take the file past the 4096 bytes allowed below, so writing fails partway.
    form_->GeneralDefs->setValueAt(Description, QString(8000, u'x'));

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises this signal, which ends the process by default. While it is
    // ignored, the write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
    // back without privileges.
    struct rlimit limit = before;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    dialogs_.answer(Answer::Ok);
    // No assertion stands between this call and the restoring lines, since one that returned early
    // would leave the limit in force for the rest of the process.
    form_->mmSaveTheme->trigger();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Cannot create file")) << dialogs_.messages()[0].text.toStdString();
    EXPECT_EQ(bytes(file), old);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"night.qxe"});
    EXPECT_TRUE(form_->Modified);
}

} // namespace
} // namespace lumarq
