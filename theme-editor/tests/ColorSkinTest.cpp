/*
 * Drives the colour skin export through the real form: a test fills the value lists, queues the
 * answers to the dialogs, triggers the menu action and then inspects the messages, the folder and
 * the archive. The export first checks both skin pictures, then asks for a file name, and only
 * then writes the scheme and the pictures. Answers have to be queued before the trigger, since the
 * command has finished when the trigger returns. The failure tests also check that an older
 * archive keeps its bytes and that nothing is left behind in the folder.
 */
#include "ArchiveTools.h"
#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>

namespace lumarq {
namespace {

// Title and Version are rows of GeneralDefs, while the two picture constants below are rows of
// ResourceList; the tests depend on the order of both lists.
constexpr int Title = 0;
constexpr int Version = 3;
constexpr int SkinApplicationImage = 7;
constexpr int SkinMenuIdleImage = 8;

// The order matters, because the tests compare it with the order of the members in the archive.
const QStringList SkinMembers{"SkinScheme.col", "SkinApplicationImage.jpg", "SkinMenuIdleImage.jpg"};

class ColorSkin : public LumarqFixture {
protected:
    // The two pictures differ in colour, so their bytes differ and an export that swapped them
    // would be noticed.
    void assignSkinPictures()
    {
        writeJpeg(path("app.jpg"), QSize(132, 176), Qt::red);
        writeJpeg(path("idle.jpg"), QSize(132, 176), Qt::blue);
        form_->ResourceList->setValueAt(SkinApplicationImage, path("app.jpg"));
        form_->ResourceList->setValueAt(SkinMenuIdleImage, path("idle.jpg"));
    }

    void exportTo(const QString& archive)
    {
        dialogs_.chooseFile(archive);
        form_->mmExportColorSkin->trigger();
    }

    // Reads the scheme straight out of the archive, so the tests see what was packed and not what
    // the form holds.
    QStringList schemeLines(const QString& archive)
    {
        return text::splitLines(QString::fromUtf8(memberData(archive, "SkinScheme.col")));
    }
};

TEST_F(ColorSkin, EachMissingSkinPictureIsNamedWithTheResourcesPageAndItsRowShown)
{
    // An empty name leaves the slot unassigned; any other is taken inside the test's folder, where
    // "gone.jpg" is never made. With both slots empty only the application image is reported, as
    // the checks stop at the first failure.
    const struct {
        const char* name;
        QString application;
        QString menuIdle;
        const char* message;
        int row;
    } cases[] = {
        {"none assigned", "", "", "Skin Application Image resource is not defined. Cannot create color scheme file.",
         SkinApplicationImage},
        {"menu idle image not assigned", "app.jpg", "",
         "Skin Menu Idle Image resource is not defined. Cannot create color scheme file.", SkinMenuIdleImage},
        {"application image deleted", "gone.jpg", "idle.jpg",
         "Skin Application Image resource file does not exist. Cannot create color scheme file.",
         SkinApplicationImage},
        {"menu idle image deleted", "app.jpg", "gone.jpg",
         "Skin Menu Idle Image resource file does not exist. Cannot create color scheme file.", SkinMenuIdleImage},
    };
    assignSkinPictures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.clear();
        dialogs_.answer(dialogs::Answer::Ok);
        // Starting from another page makes the later check of the current page prove that the
        // command switched it.
        form_->mPages->setCurrentIndex(GeneralPage);
        form_->ResourceList->setValueAt(SkinApplicationImage, c.application.isEmpty() ? "" : path(c.application));
        form_->ResourceList->setValueAt(SkinMenuIdleImage, c.menuIdle.isEmpty() ? "" : path(c.menuIdle));

        form_->mmExportColorSkin->trigger();

        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
        EXPECT_EQ(dialogs_.messages()[0].buttons, dialogs::Buttons::Ok);
        EXPECT_EQ(dialogs_.messages()[0].text, c.message);
        EXPECT_TRUE(dialogs_.fileDialogs().empty()) << "nothing is asked once a check failed";
        EXPECT_EQ(form_->mPages->currentIndex(), ResourcesPage);
        EXPECT_EQ(form_->ResourceList->currentRow(), c.row);
    }
    // Only the two pictures are there: no failed check left an archive or a scratch folder.
    EXPECT_EQ(entriesIn(folder_.path()), (QStringList{"app.jpg", "idle.jpg"}));
}

TEST_F(ColorSkin, TheTitleNamesTheArchiveAndTheSchemeOfExactlyThreeMembers)
{
    assignSkinPictures();
    form_->GeneralDefs->setValueAt(Title, "Night");
    const QString archive = path("Night.ykm");
    exportTo(archive);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(asked.title, "Export Color Skin As...");
    EXPECT_EQ(asked.filter, "Orvalin Color Skin|*.ykm");
    EXPECT_EQ(asked.defaultExtension, ".ykm");
    EXPECT_EQ(asked.fileName, "Night.ykm");
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_TRUE(dialogs_.messages().empty()) << "a successful export says nothing";

    const std::vector<ArchiveMember> members = readArchive(archive);
    ASSERT_EQ(members.size(), 3u);
    for (size_t i = 0; i < members.size(); ++i) {
        // The vector counts in size_t and the Qt list in the signed qsizetype, hence the cast.
        EXPECT_EQ(members[i].name, SkinMembers[static_cast<qsizetype>(i)]);
        EXPECT_EQ(members[i].method, 8) << "deflated";
    }
    EXPECT_TRUE(unzipTestPasses(archive));
    const QStringList scheme = schemeLines(archive);
    ASSERT_EQ(scheme.size(), 64);
    // Nothing set a version, so the scheme says "Version 0".
    EXPECT_EQ(scheme.mid(0, 5), (QStringList{"ColourScheme Night", "ID 0", "Version 0", "Data", "000 000 000 100"}));
    // The pictures must arrive byte for byte; loading and saving a JPEG again would change them.
    EXPECT_EQ(members[1].data, text::readFile(path("app.jpg"), text::unbounded));
    EXPECT_EQ(members[2].data, text::readFile(path("idle.jpg"), text::unbounded));

    EXPECT_EQ(temporaryFoldersIn(folder_.path()), QStringList{});
    EXPECT_EQ(entriesIn(folder_.path()),
              (QStringList{"Night.ykm", "app.jpg", "idle.jpg"}));
}

// The title wins over the archive's name in the scheme. Without one, "a.ykm.ykm" loses just its
// last extension and gives "a.ykm", and the dialog proposes no name. "Day/Night" is proposed as
// "Day_Night.ykm", since a slash cannot stand in a file name, but the scheme keeps the slash.
TEST_F(ColorSkin, TheSchemeNameAndVersionFollowTheTitleBlockOrTheArchiveName)
{
    const struct {
        const char* title;
        const char* version;
        const char* archive;
        const char* proposed;
        QStringList header;
    } cases[] = {
        {"", "", "Blue.ykm", "", {"ColourScheme Blue", "ID 0", "Version 0"}},
        {"", "3", "a.ykm.ykm", "", {"ColourScheme a.ykm", "ID 0", "Version 3"}},
        {"Night", "2.1", "other.ykm", "Night.ykm", {"ColourScheme Night", "ID 0", "Version 2.1"}},
        {"Day/Night", "", "dn.ykm", "Day_Night.ykm", {"ColourScheme Day/Night", "ID 0", "Version 0"}},
    };
    assignSkinPictures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        // Drops the dialogs recorded for the previous case, so that the count of one below holds
        // for this case alone.
        dialogs_.clear();
        form_->GeneralDefs->setValueAt(Title, c.title);
        form_->GeneralDefs->setValueAt(Version, c.version);
        exportTo(path(c.archive));
        ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
        EXPECT_EQ(dialogs_.fileDialogs()[0].fileName, c.proposed);
        EXPECT_EQ(schemeLines(path(c.archive)).mid(0, 3), c.header);
    }
}

TEST_F(ColorSkin, AnExistingArchiveIsReplacedByExactlyTheNewMembers)
{
    assignSkinPictures();
    form_->GeneralDefs->setValueAt(Title, "Night");
    const QString archive = path("Night.ykm");
    // The old archive holds "app.jpg" and "idle.jpg", names a skin does not use, so an export that
    // added to it would leave five members instead of three.
    const ToolResult made = runTool("zip", {"-q", "-j", archive, path("app.jpg"), path("idle.jpg")});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

    exportTo(archive);

    EXPECT_EQ(memberNames(archive), SkinMembers);
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ColorSkin, APictureThatVanishesBeforeItIsCopiedFailsAndLeavesTheOldArchive)
{
    assignSkinPictures();
    form_->GeneralDefs->setValueAt(Title, "Night");
    const QString archive = path("Night.ykm");
    exportTo(archive);
    const QByteArray before = text::readFile(archive, text::unbounded);

    // With a colour changed, a new archive would differ from the old one, so equal bytes below
    // mean that the old one was left alone.
    form_->SetElementColor(0, MakeColor(1, 2, 3));
    dialogs_.clear();
    // The picture is deleted while the file dialog is open, after the check that it exists and
    // before the copy. The failure therefore comes from the copying and is a warning, not the
    // error shown for a missing resource.
    dialogs_.chooseFile(archive).whileOpen([&] { QFile::remove(path("idle.jpg")); }).answer(dialogs::Answer::Ok);
    form_->mmExportColorSkin->trigger();

    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Warning);
    EXPECT_EQ(dialogs_.messages()[0].text,
              "Cannot create color skin.\r\nCannot open file \"" + path("idle.jpg") + "\". No such file or directory");
    EXPECT_EQ(text::readFile(archive, text::unbounded), before);
    EXPECT_EQ(entriesIn(folder_.path()),
              (QStringList{"Night.ykm", "app.jpg"}));
}

TEST_F(ColorSkin, AReadOnlyArchiveIsNotReplaced)
{
    assignSkinPictures();
    form_->GeneralDefs->setValueAt(Title, "Night");
    const QString archive = path("Night.ykm");
    exportTo(archive);
    const QByteArray before = text::readFile(archive, text::unbounded);
    // Only the file is made read-only. The folder stays writable, so a plain rename over the
    // archive could succeed; the refusal has to come from the archive's own permissions.
    ASSERT_TRUE(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    form_->SetElementColor(0, MakeColor(1, 2, 3));
    dialogs_.clear();
    dialogs_.chooseFile(archive).answer(dialogs::Answer::Ok);
    form_->mmExportColorSkin->trigger();

    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text,
              "Cannot create color skin.\r\nCannot create file \"" + archive + "\". Permission denied");
    EXPECT_EQ(text::readFile(archive, text::unbounded), before);
    EXPECT_EQ(entriesIn(folder_.path()), (QStringList{"Night.ykm", "app.jpg", "idle.jpg"}));
}

// The export keeps the window alive as the build does, under its own title.
TEST_F(ColorSkin, AnExportShowsItsProgressWhileTheCommandsWait)
{
    // With no delay the progress dialog appears even for an export this short. The setting is
    // static and outlives the test, so it is put back below.
    LongCommand::showAfter = std::chrono::milliseconds(0);
    assignSkinPictures();
    form_->GeneralDefs->setValueAt(Title, "Night");
    QStringList written;
    bool allOff = true;
    QTimer watcher;
    // An interval of 0 fires whenever events are processed, so the watcher gets its turns while
    // the export keeps the window alive.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // A failed ASSERT in here leaves the lambda only, not the test, but still marks the test
        // as failed.
        ASSERT_NE(LongCommand::running(), nullptr);
        QProgressDialog* dialog = LongCommand::running()->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Export Color Skin");
        // Several ticks can see the same label, so a text is noted only when it differs from the
        // last one.
        if (written.isEmpty() || written.back() != dialog->labelText())
            written << dialog->labelText();
        // Once a tick finds either action enabled, allOff stays false to the end.
        allOff = allOff && !form_->mmExportColorSkin->isEnabled() && !form_->mmBuild->isEnabled();
    });
    watcher.start();
    exportTo(path("Night.ykm"));
    // A tick with no command running would fail the watcher's first check, so it is stopped as
    // soon as the export returns.
    watcher.stop();
    LongCommand::showAfter = std::chrono::milliseconds(500);

    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(written, (QStringList{"Writing \"SkinScheme.col\"...", "Writing \"SkinApplicationImage.jpg\"...",
                                    "Writing \"SkinMenuIdleImage.jpg\"..."}));
    EXPECT_TRUE(allOff);
    EXPECT_EQ(form_->findChild<QProgressDialog*>(), nullptr);
    EXPECT_TRUE(form_->mmExportColorSkin->isEnabled());
    EXPECT_TRUE(form_->mmBuild->isEnabled());
}

TEST_F(ColorSkin, CancellingTheDialogWritesNothing)
{
    // The pictures are needed even here: without them the export would stop at its checks and
    // never reach the dialog to be cancelled.
    assignSkinPictures();
    dialogs_.cancelFile();
    form_->mmExportColorSkin->trigger();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(entriesIn(folder_.path()),
              (QStringList{"app.jpg", "idle.jpg"}));
}

} // namespace
} // namespace lumarq
