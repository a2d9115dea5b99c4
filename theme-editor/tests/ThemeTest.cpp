/*
 * Drives the Validate and Build commands through the editor's menu actions and checks the
 * messages, the page and row selected and the archive on disk. Answers are queued in dialogs_
 * before an action is triggered, because the command has already run when the trigger returns;
 * what was shown is then read back from the same object. A build checks the theme before it asks
 * for the archive's path, and writes the colour skin before the theme archive. An unsaved theme
 * brings up the save question, so tests that are not about it save first or clear Modified.
 */
#include "ArchiveTools.h"
#include "LumarqFixture.h"

#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/ResourceSlots.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace lumarq {
namespace {

using dialogs::Answer;
using dialogs::Icon;

// Rows of GeneralDefs, the title block's list.
constexpr int Title = 0;
constexpr int Url = 6;
// Rows of ResourceList, a separate list: 6 is the URL in the one and the screen saver in the
// other.
constexpr int NetSearchAnimation = 3;
constexpr int WaitAnimation = 5;
constexpr int ScreenSaver = 6;
constexpr int SkinApplicationImage = 7;
constexpr int SkinMenuIdleImage = 8;
constexpr int SwitchOffMelody = 10;


class Theme : public LumarqFixture {
protected:
    // The environment, the delay and the quit setting belong to the process and not to the window,
    // so a value left behind would reach the next test. This runs after a failed test too.
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        qunsetenv("ANSI_CODEPAGE");
        LongCommand::showAfter = std::chrono::milliseconds(500);
        QApplication::setQuitOnLastWindowClosed(true);
        LumarqFixture::TearDown();
    }

    // A complete theme, saved, so that Build asks nothing before its dialog.
    void saveCompleteTheme(const QString& title)
    {
        // The file name has to be queued before Save is triggered. A failed assertion ends only
        // this helper, not the calling test. Clearing dialogs_ at the end keeps the Save dialog
        // out of what shown and the file dialog checks count later.
        assignCompleteTheme(title);
        dialogs_.chooseFile(path("night.qxe"));
        form_->mmSaveTheme->trigger();
        ASSERT_FALSE(form_->Modified);
        dialogs_.clear();
    }

    void build(const QString& archive)
    {
        // One file and one OK are enough for a build that gets past its checks, whether it then
        // succeeds or fails. Callers see to it that Modified is false, or the save question would
        // come first.
        dialogs_.chooseFile(archive).answer(Answer::Ok);
        form_->mmBuild->trigger();
    }

    // The one message the command showed.
    dialogs::MessageBox shown() const
    {
        // Exactly one message must have been recorded since the last clear. A function with a
        // result cannot hold a fatal assertion, so without a message an empty box is returned and
        // the caller's own checks fail on it.
        EXPECT_EQ(dialogs_.messages().size(), 1u);
        return dialogs_.messages().empty() ? dialogs::MessageBox{} : dialogs_.messages().back();
    }

    QStringList configLines(const QString& archive) const
    {
        return text::splitLines(QString::fromUtf8(memberData(archive, "config.bfr")));
    }
};

TEST_F(Theme, AnUntouchedProjectAsksForTheTitleInItsOpenEditor)
{
    // Starts on another page, so that the jump to the General page can be seen. Nothing has been
    // changed yet, hence no save question comes before the warning.
    form_->mPages->setCurrentIndex(ColorPage);
    dialogs_.answer(Answer::Ok);
    form_->mmBuild->trigger();

    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Warning);
    EXPECT_EQ(box.buttons, dialogs::Buttons::Ok);
    EXPECT_EQ(box.text, "Cannot build theme. The title of the theme must be specified.");
    EXPECT_TRUE(dialogs_.fileDialogs().empty());
    EXPECT_EQ(form_->mPages->currentIndex(), GeneralPage);
    EXPECT_EQ(form_->GeneralDefs->currentRow(), Title);
    // The focus is on the editor inside the list, not on the list itself, hence the ancestor
    // check.
    EXPECT_TRUE(form_->GeneralDefs->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(form_->GeneralDefs->indexWidget(form_->GeneralDefs->model()->index(Title, 1)), nullptr)
        << "the Title row's editor is open";
}

TEST_F(Theme, ValidationNamesTheFirstSlotThatFailsAndSelectsItsRow)
{
    // Slots are checked in row order and only the first failure is told: with row 3 empty and row
    // 5's file gone, row 3 is named. A path to an existing folder counts as a missing file.
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString message; // after "Cannot build theme. "; %1: the test's folder
        int row;
    } cases[] = {
        {"nothing assigned",
         [&] {
             for (int row = 0; row < ResourceSlotCount; ++row)
                 form_->ResourceList->setValueAt(row, "");
         },
         "Switch on animation resource is not assigned.", 0},
        {"net search animation empty, a later slot's file gone",
         [&] {
             form_->ResourceList->setValueAt(NetSearchAnimation, "");
             QFile::remove(resourceFile(WaitAnimation));
         },
         "Net search animation resource is not assigned.", NetSearchAnimation},
        {"screen saver's file deleted", [&] { QFile::remove(resourceFile(ScreenSaver)); },
         "%1/res/screen_saver.gif file does not exist.", ScreenSaver},
        {"a folder where a file belongs",
         [&] { form_->ResourceList->setValueAt(SwitchOffMelody, path("res") + u'/'); },
         "%1/res/ file does not exist.", SwitchOffMelody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the slots again and brings back the file that the case before removed. Without
        // that the last case, about row 10, would stop at the screen saver in row 6.
        assignCompleteTheme("Night");
        c.spoil();
        // Leaves the Resources page, so that the switch back to it is the command's doing.
        form_->mPages->setCurrentIndex(GeneralPage);
        dialogs_.clear();
        dialogs_.answer(Answer::Ok);

        form_->mmValidate->trigger();

        const dialogs::MessageBox box = shown();
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_EQ(box.text, "Cannot build theme. " + c.message.arg(folder_.path()));
        EXPECT_EQ(form_->mPages->currentIndex(), ResourcesPage);
        EXPECT_EQ(form_->ResourceList->currentRow(), c.row);
        EXPECT_TRUE(form_->ResourceList->hasFocus());
    }
}

TEST_F(Theme, ACompleteThemeValidates)
{
    // The theme is still unsaved here; validating does not ask about that, so the success message
    // is the only one.
    assignCompleteTheme("Night");
    dialogs_.answer(Answer::Ok);
    form_->mmValidate->trigger();
    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.text, "Theme validated successfully.");
}

TEST_F(Theme, ACompleteThemeBuildsWithItsMembersInOrderAndLeavesNothingBehind)
{
    saveCompleteTheme("Night");
    // Listed before the build, so that whatever the build leaves in the project folder shows up in
    // the comparison at the end.
    const QStringList before = entriesIn(folder_.path());
    const QString archive = path("Night.wtz");
    build(archive);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(asked.title, "Build theme");
    EXPECT_EQ(asked.filter, "Orvalin Desktop Theme|*.wtz");
    EXPECT_EQ(asked.defaultExtension, ".wtz");
    // The suggested name follows the title Night, not the project file night.qxe.
    EXPECT_EQ(asked.fileName, "Night.wtz");
    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.text, "Theme was successfully built.");

    // The order is that of the configuration's resource lines, not of the rows: the screen saver
    // of row 6 comes before the net search animation of row 3. Two generated members and ten slot
    // files make twelve; the two skin pictures travel inside Night.ykm.
    QStringList expected{"config.bfr", "Night.ykm"};
    for (const char* key :
         {"Switch on animation", "Switch off animation", "Idle background animation", "Screen saver",
          "Switch on melody", "Switch off melody", "Preferred book tone", "Net search animation",
          "PIN input animation", "Wait animation"})
        expected << QFileInfo(resourceFile(form_->ResourceList->findRow(key))).fileName();
    const std::vector<ArchiveMember> members = readArchive(archive);
    ASSERT_EQ(members.size(), 12u);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].name, expected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(members[i].method, 8) << "deflated";
    }
    EXPECT_TRUE(unzipTestPasses(archive));
    // Members 0 and 1 are generated, so row 0's file is at index 2, and it must come out byte for
    // byte.
    EXPECT_EQ(members[2].data, text::readFile(resourceFile(0), text::unbounded));

    const QStringList config = configLines(archive);
    // The break after the last line yields no empty 39th line.
    ASSERT_EQ(config.size(), 38);
    EXPECT_EQ(config[6], "\t\t<txt name=\"Title:\"   content=\"Night\"/>");
    EXPECT_EQ(config[25], "\t<res name=\"Color skin\"       src=\"Night.ykm\"/>");
    EXPECT_EQ(config[21], "\t<res name=\"Switch on animation\"       src=\"switch_on_animation.gif\"/>");

    // The colour skin inside is a whole archive of its own.
    QFile skin(path("inner.ykm"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write(members[1].data);
    // Closing flushes the bytes, which must be on disk before the archive is opened by its path.
    skin.close();
    EXPECT_EQ(memberNames(path("inner.ykm")), (QStringList{"SkinScheme.col", "SkinApplicationImage.jpg",
                                                           "SkinMenuIdleImage.jpg"}));
    QFile::remove(path("inner.ykm"));

    // The archive must be the only addition, which rules out a leftover working folder. Sorting
    // puts its name where the listing has it.
    QStringList after = before;
    after << "Night.wtz";
    after.sort();
    EXPECT_EQ(entriesIn(folder_.path()), after);
    // Relative names are looked up in the process's current folder, where the two generated
    // members must not appear either.
    EXPECT_FALSE(QFileInfo::exists("config.bfr"));
    EXPECT_FALSE(QFileInfo::exists("Night.ykm"));
    EXPECT_FALSE(form_->Modified) << "building changes nothing of the editor";
}

TEST_F(Theme, WithoutAProjectFileTheWorkGoesIntoTheSystemsTemporaryFolder)
{
    assignCompleteTheme("Night");
    // Clearing the flag by hand keeps the save question away without giving the theme a project
    // file.
    form_->SetModified(false);
    QDir().mkpath(path("tmp"));
    // On Unix, Qt takes the temporary folder from TMPDIR, so the test can watch a folder of its
    // own and find it empty after the build.
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));

    build(path("out.wtz"));

    EXPECT_EQ(shown().text, "Theme was successfully built.");
    EXPECT_EQ(memberNames(path("out.wtz")).size(), 12);
    EXPECT_EQ(entriesIn(path("tmp")), QStringList{});
    EXPECT_EQ(temporaryFoldersIn(folder_.path()), QStringList{});
}

TEST_F(Theme, TheSaveQuestionComesFirstAndOnlyYesGoesOn)
{
    // Yes followed by a cancelled Save dialog still goes on to the build's dialog, which makes two
    // file dialogs. No and closing the question both end the command with none.
    const struct {
        const char* name;
        Answer answer;
        bool goesOn;
    } cases[] = {
        {"No", Answer::No, false},
        {"closed", Answer::Cancel, false},
        {"Yes, and the Save dialog cancelled", Answer::Yes, true},
    };
    assignCompleteTheme("Night");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.clear();
        dialogs_.answer(c.answer);
        // Cancels are queued in the order in which the dialogs appear, the Save dialog's before
        // the build's.
        if (c.answer == Answer::Yes)
            dialogs_.cancelFile();
        dialogs_.cancelFile(); // the build's own dialog, when it comes
        form_->mmBuild->trigger();

        ASSERT_GE(dialogs_.messages().size(), 1u);
        const dialogs::MessageBox question = dialogs_.messages()[0];
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.buttons, dialogs::Buttons::YesNo);
        EXPECT_EQ(question.text, "Theme is not saved. Save the theme before build. Do you want to save it now?");
        EXPECT_EQ(dialogs_.messages().size(), 1u) << "no validation message either way";
        const auto files = dialogs_.fileDialogs();
        EXPECT_EQ(files.size(), c.goesOn ? 2u : 0u);
        if (c.goesOn)
            EXPECT_EQ(files.back().title, "Build theme");
        // No case saves anything, so the theme stays modified and the next case meets the question
        // again.
        EXPECT_TRUE(form_->Modified);
        // What was not asked for stays queued; drop it for the next case.
        dialogs_.clear();
    }
}

// Members are stored under their bare names: two that share one, letter case aside,
// fail the check with both named and the first slot's row shown; the skin pictures
// travel renamed inside the colour skin and may have any name.
TEST_F(Theme, MembersOfOneNameFailTheCheckWithBothNamed)
{
    // The row shown belongs to the first slot of the pair, so a clash of rows 0 and 10 selects row
    // 0. The configuration and the colour skin have no row, so the slot that clashes with them is
    // selected. The colour skin is named after the title, hence Night.ykm clashes with night.YKM.
    const struct {
        const char* name;
        int row;
        const char* file; // in the test's folder
        QString message;  // after "Cannot build theme. "; empty: the theme validates
        int selected;
    } cases[] = {
        {"two slots' files in two folders", 1, "other/switch_on_animation.gif",
         "The files of \"Switch on animation\" and \"Switch off animation\" have the same name.", 0},
        {"letter case aside", SwitchOffMelody, "other/SWITCH_ON_Animation.GIF",
         "The files of \"Switch on animation\" and \"Switch off melody\" have the same name.", 0},
        {"a slot's file named as the configuration", WaitAnimation, "other/Config.BFR",
         "The files of \"Wait animation\" and \"Configuration information\" have the same name.", WaitAnimation},
        {"a slot's file named as the colour skin", ScreenSaver, "other/night.YKM",
         "The files of \"Screen saver\" and \"Color skin\" have the same name.", ScreenSaver},
        {"a skin picture named as a slot's file", SkinApplicationImage, "other/screen_saver.gif", "", 0},
        {"both skin pictures of one name", SkinMenuIdleImage, "other/skin_application_image.jpg", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assignCompleteTheme("Night");
        QDir().mkpath(path("other"));
        // QFile::copy does not overwrite, so an existing file of this name would make the
        // assertion below fail.
        QFile::remove(path(c.file));
        ASSERT_TRUE(QFile::copy(resourceFile(c.row), path(c.file)));
        form_->ResourceList->setValueAt(c.row, path(c.file));
        // Row 8 now points to a copy that bears the name of row 7's file. Row 7 uses its file in
        // res, so the two pictures share one name in two folders.
        if (c.row == SkinMenuIdleImage)
            form_->ResourceList->setValueAt(SkinApplicationImage, resourceFile(SkinApplicationImage));
        form_->mPages->setCurrentIndex(GeneralPage);
        dialogs_.clear();
        dialogs_.answer(Answer::Ok);

        form_->mmValidate->trigger();

        const dialogs::MessageBox box = shown();
        if (c.message.isEmpty()) {
            EXPECT_EQ(box.text, "Theme validated successfully.");
            continue;
        }
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_EQ(box.text, "Cannot build theme. " + c.message);
        EXPECT_EQ(form_->mPages->currentIndex(), ResourcesPage);
        EXPECT_EQ(form_->ResourceList->currentRow(), c.selected);
        EXPECT_TRUE(form_->ResourceList->hasFocus());
    }
}

TEST_F(Theme, MembersOfOneNameStopTheBuildBeforeItsDialog)
{
    saveCompleteTheme("Night");
    const QString archive = path("Night.wtz");
    // This first build puts an archive in place, whose bytes must survive the second, refused one.
    build(archive);
    const QByteArray before = text::readFile(archive, text::unbounded);
    dialogs_.clear();

    QDir().mkpath(path("other"));
    QFile::copy(resourceFile(0), path("other/switch_on_animation.gif"));
    form_->ResourceList->setValueAt(1, path("other/switch_on_animation.gif"));
    // With Modified set, the save question would come up and shown would not find the one message
    // about the names.
    form_->SetModified(false);
    dialogs_.answer(Answer::Ok);
    form_->mmBuild->trigger();

    EXPECT_EQ(shown().text, "Cannot build theme. The files of \"Switch on animation\" and \"Switch off animation\" "
                            "have the same name.");
    EXPECT_TRUE(dialogs_.fileDialogs().empty());
    EXPECT_EQ(text::readFile(archive, text::unbounded), before);
    // Upper case sorts before lower case in this listing. Exactly four names mean that no working
    // folder was left.
    EXPECT_EQ(entriesIn(folder_.path()), (QStringList{"Night.wtz", "night.qxe", "other", "res"}));
}

// Every failure of a build tells its reason on a second line, and leaves neither an
// archive nor a working folder behind.
TEST_F(Theme, AFailedBuildSaysWhyOnASecondLine)
{
    // Each of these letters takes two bytes in UTF-8, so the name has 400 bytes, or 404 with .ykm,
    // past the 255 that common Linux file systems allow.
    const QString longTitle(200, QChar(0x0416));
    // Each case breaks another stage. The read-only archive refuses the finished work; the long
    // title already fails at the colour skin, inside a working folder named with eight digits or
    // capitals beside the project file. When both the project's path and TMPDIR lead to a plain
    // file, the two places are tried in turn and each refusal gets a line of its own. The system's
    // reason is left open there.
    const struct {
        const char* name;
        std::function<void()> spoil;
        Icon icon;
        QString pattern; // of the whole message
    } cases[] = {
        {"an archive its owner may not write",
         [&] {
             build(path("out.wtz"));
             dialogs_.clear();
             ASSERT_TRUE(QFile::setPermissions(path("out.wtz"), QFile::ReadOwner | QFile::ReadGroup));
         },
         Icon::Error,
         QRegularExpression::escape("Cannot build theme.\r\nCannot create file \"" + path("out.wtz")
                                    + "\". Permission denied")},
        {"a title too long for a file name",
         [&] {
             form_->GeneralDefs->setValueAt(Title, longTitle);
             form_->SetModified(false);
         },
         Icon::Warning,
         QRegularExpression::escape("Cannot create color skin.\r\nCannot create file \"" + folder_.path() + "/")
             + "[0-9A-Z]{8}/" + QRegularExpression::escape(longTitle + ".ykm\". File name too long")},
        {"no folder that takes the work",
         [&] {
             QFile file(path("a-file"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             form_->SetProjectFileName(path("a-file/sub/night.qxe"));
             qputenv("TMPDIR", QFile::encodeName(path("a-file")));
         },
         Icon::Error,
         QRegularExpression::escape("Cannot build theme.\r\nCannot create folder \"" + path("a-file/sub"))
             + "\"\\. [^\r\n]+\r\n" + QRegularExpression::escape("Cannot create folder \"" + path("a-file"))
             + "\"\\. [^\r\n]+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new editor, because a spoiler may have changed the old one's title or
        // project file name.
        startEditor();
        saveCompleteTheme("Night");
        c.spoil();
        // Taken after spoiling, since the first and the last spoiler create files themselves; a
        // difference can then only come from the failing build.
        const QStringList before = entriesIn(folder_.path());
        const QByteArray archive = QFileInfo::exists(path("out.wtz")) ? text::readFile(path("out.wtz"), text::unbounded)
                                                                      : QByteArray();
        build(path("out.wtz"));

        const dialogs::MessageBox box = shown();
        EXPECT_EQ(box.icon, c.icon);
        // Anchored at both ends, so that additional text before or after the expected lines is a
        // mismatch.
        EXPECT_TRUE(QRegularExpression("^" + c.pattern + "$").match(box.text).hasMatch()) << box.text.toStdString();
        EXPECT_EQ(entriesIn(folder_.path()), before);
        if (!archive.isEmpty())
            EXPECT_EQ(text::readFile(path("out.wtz"), text::unbounded), archive);
        // Gives back write permission and removes what the case made, so that the next one starts
        // without it. For files the case never made, the calls just return false.
        QFile::setPermissions(path("out.wtz"), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path("out.wtz"));
        QFile::remove(path("a-file"));
        qunsetenv("TMPDIR");
        dialogs_.clear();
    }
}

// A project folder that cannot take the working folder (read-only, or here no folder
// at all) leaves the work to the system's temporary folder.
TEST_F(Theme, AProjectFolderThatCannotTakeTheWorkSendsItToTheSystemsTemporaryFolder)
{
    saveCompleteTheme("Night");
    QFile file(path("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The project's folder is now a plain file, in which no working folder can be created. TMPDIR
    // has to be set before the build, which falls back to it.
    form_->SetProjectFileName(path("a-file/night.qxe"));
    QDir().mkpath(path("tmp"));
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));

    build(path("out.wtz"));

    EXPECT_EQ(shown().text, "Theme was successfully built.");
    EXPECT_EQ(memberNames(path("out.wtz")).size(), 12);
    EXPECT_EQ(entriesIn(path("tmp")), QStringList{});
}

// A build keeps the window alive: between members the window's thread processes its
// events and the progress dialog names the member being written, without a way to
// cancel; the commands are off and a close waits for the end, on every way out.
TEST_F(Theme, ABuildShowsItsProgressWhileTheCommandsAndACloseWait)
{
    // Without a delay the dialog is there from the first member on; a short build could otherwise
    // end before it shows.
    LongCommand::showAfter = std::chrono::milliseconds(0);
    // The form closes in the middle of the test, and as the last window it would otherwise make
    // the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    saveCompleteTheme("Night");
    const QString archive = path("Night.wtz");
    QStringList themeMembers{"config.bfr", "Night.ykm"};
    for (const char* key :
         {"Switch on animation", "Switch off animation", "Idle background animation", "Screen saver",
          "Switch on melody", "Switch off melody", "Preferred book tone", "Net search animation",
          "PIN input animation", "Wait animation"})
        themeMembers << QFileInfo(resourceFile(form_->ResourceList->findRow(key))).fileName();
    const QStringList skinMembers{"SkinScheme.col", "SkinApplicationImage.jpg", "SkinMenuIdleImage.jpg"};

    // The successful run has to come first: it leaves the archive that the failing run then makes
    // read-only.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a build that fails" : "a build that succeeds");
        if (fails)
            ASSERT_TRUE(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup));
        // The first pass ends with the window closed, so the second has to show it again.
        form_->show();
        QStringList written;
        bool allOff = true;
        bool closed = true;
        QTimer watcher;
        // With an interval of 0 the timer is due whenever events are processed, so its function
        // runs in the middle of the build.
        watcher.setInterval(0);
        const int page = form_->mPages->currentIndex();
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // A failed assertion in here leaves only this function; the build itself goes on.
            ASSERT_NE(LongCommand::running(), nullptr);
            QProgressDialog* dialog = LongCommand::running()->dialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->windowTitle(), "Build theme");
            EXPECT_TRUE(dialog->findChildren<QPushButton*>().isEmpty()) << "no Cancel";
            EXPECT_TRUE(dialogs_.messages().empty());
            const QString label = dialog->labelText();
            // The timer can fire several times for one member, so only a change of the label is
            // recorded, which gives one entry per member.
            if (written.isEmpty() || written.back() != label)
                written << label;
            // One tick that finds any of these commands enabled turns this false for good.
            allOff = allOff && !form_->mmBuild->isEnabled() && !form_->mmFile->menuAction()->isEnabled()
                && !form_->mmExit->isEnabled() && !form_->mmPasteColor->isEnabled();
            // While the first member is being written, the window gets a close request, Ctrl+Tab
            // and a click on the Color tab. The close must be refused, and the page is compared
            // with the earlier one after the build.
            if (written.size() == 1) {
                closed = form_->close();
                // The user's input reaches nothing of the window meanwhile.
                QKeyEvent nextPage(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
                QApplication::sendEvent(form_->mPages, &nextPage);
                QTabBar* tabs = form_->mPages->tabBar();
                const QPointF at = tabs->tabRect(ColorPage).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, {});
                QApplication::sendEvent(tabs, &press);
            }
        });
        watcher.start();
        dialogs_.clear();
        build(archive);
        // Stopped before further events are processed, because its function expects a running
        // command and would fail once the build has ended.
        watcher.stop();

        EXPECT_EQ(shown().text, fails ? "Cannot build theme.\r\nCannot create file \"" + archive + "\". Permission denied"
                                      : "Theme was successfully built.");
        // The colour skin's three members are written first, so they appear even when the archive
        // cannot be created. The theme's twelve follow only on success, which makes 3 labels
        // against 15.
        QStringList expected;
        for (const QString& member : fails ? skinMembers : skinMembers + themeMembers)
            expected << "Writing \"" + member + "\"...";
        EXPECT_EQ(written, expected);
        EXPECT_TRUE(allOff);
        EXPECT_EQ(form_->mPages->currentIndex(), page);
        EXPECT_EQ(LongCommand::running(), nullptr);
        EXPECT_EQ(form_->findChild<QProgressDialog*>(), nullptr);
        EXPECT_TRUE(form_->mmBuild->isEnabled());
        EXPECT_TRUE(form_->mmFile->menuAction()->isEnabled());
        EXPECT_TRUE(form_->mmExit->isEnabled());
        EXPECT_FALSE(closed) << "the close waits";
        EXPECT_TRUE(form_->isVisible());
        // The postponed close also waits for a modal box: the window must still be visible after
        // events have been processed, and goes only once the box is closed.
        if (!fails) {
            // The command's message box, as the real one is modal, holds it on.
            QDialog box(form_.get());
            box.setModal(true);
            box.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(form_->isVisible());
            box.close();
        }
        // The close arrives through the event loop, so the test processes events for up to five
        // seconds until it does.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }, 5000))
            << "the close comes once the build has ended";
    }
    QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(Theme, TheConfigurationIsUtf8WhateverTheCodePageAndReadsBackThroughXmlReaders)
{
    // In CP1251 the Cyrillic title has other bytes than in UTF-8, so a configuration written in
    // the set code page would not give the readers below the expected title.
    qputenv("ANSI_CODEPAGE", "CP1251");
    saveCompleteTheme("Ночь & <день> \"x\"");
    form_->GeneralDefs->setValueAt(Url, "http://example.org/?a=1&b=2");
    // The URL was changed after saving, so the flag is cleared to keep the save question away.
    form_->SetModified(false);
    const QString archive = path("night.wtz");
    build(archive);
    ASSERT_EQ(shown().text, "Theme was successfully built.");

    QDir().mkpath(path("x"));
    QFile config(path("x/config.bfr"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(memberData(archive, "config.bfr"));
    config.close();
    // The exit code is 0 only if the file is well-formed; --noout keeps the document itself out of
    // the output.
    const ToolResult lint = runTool("xmllint", {"--noout", config.fileName()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
    // A second reader returns the decoded values, so escaping and encoding are checked together.
    // Elements without content are skipped, and the result goes out as UTF-8 bytes through the
    // buffer, which keeps Python's locale out of the comparison.
    const ToolResult read = runTool(
        "python3", {"-c",
                    "import sys, xml.etree.ElementTree as E\n"
                    "r = E.parse(sys.argv[1]).getroot()\n"
                    "v = {t.get('name'): t.get('content') for t in r.iter() if t.get('content') is not None}\n"
                    "sys.stdout.buffer.write((v['Title:'] + '\\n' + v['URL:'] + '\\n').encode())\n",
                    config.fileName()});
    EXPECT_EQ(read.exitCode, 0) << read.output.toStdString();
    EXPECT_EQ(read.output, "Ночь & <день> \"x\"\nhttp://example.org/?a=1&b=2\n");
}

} // namespace
} // namespace lumarq
