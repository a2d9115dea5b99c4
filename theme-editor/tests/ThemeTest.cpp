#include "ArchiveTools.h"
#include "LumarqFixture.h"

#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ResourceSlots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <functional>

namespace lumarq {
namespace {

using dialogs::Answer;
using dialogs::Icon;

constexpr int Title = 0;
constexpr int Url = 6;
constexpr int NetSearchAnimation = 3;
constexpr int WaitAnimation = 5;
constexpr int ScreenSaver = 6;
constexpr int SwitchOffMelody = 10;


class Theme : public LumarqFixture {
protected:
    void TearDown() override
    {
        qunsetenv("TMPDIR");
        qunsetenv("ANSI_CODEPAGE");
        LumarqFixture::TearDown();
    }

    // A complete theme, saved, so that Build asks nothing before its dialog.
    void saveCompleteTheme(const QString& title)
    {
        assignCompleteTheme(title);
        dialogs_.chooseFile(path("night.qxe"));
        form_->mmSaveTheme->trigger();
        ASSERT_FALSE(form_->Modified);
        dialogs_.clear();
    }

    void build(const QString& archive)
    {
        dialogs_.chooseFile(archive).answer(Answer::Ok);
        form_->mmBuild->trigger();
    }

    // The one message the command showed.
    dialogs::MessageBox shown() const
    {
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
    EXPECT_TRUE(form_->GeneralDefs->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(form_->GeneralDefs->indexWidget(form_->GeneralDefs->model()->index(Title, 1)), nullptr)
        << "the Title row's editor is open";
}

TEST_F(Theme, ValidationNamesTheFirstSlotThatFailsAndSelectsItsRow)
{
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
        assignCompleteTheme("Night");
        c.spoil();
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
    const QStringList before = entriesIn(folder_.path());
    const QString archive = path("Night.wtz");
    build(archive);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Save);
    EXPECT_EQ(asked.title, "Build theme");
    EXPECT_EQ(asked.filter, "Orvalin Desktop Theme|*.wtz");
    EXPECT_EQ(asked.defaultExtension, ".wtz");
    EXPECT_EQ(asked.fileName, "Night.wtz");
    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.text, "Theme was successfully built.");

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
    EXPECT_EQ(members[2].data, text::readFile(resourceFile(0), text::unbounded));

    const QStringList config = configLines(archive);
    ASSERT_EQ(config.size(), 38);
    EXPECT_EQ(config[6], "\t\t<txt name=\"Title:\"   content=\"Night\"/>");
    EXPECT_EQ(config[25], "\t<res name=\"Color skin\"       src=\"Night.ykm\"/>");
    EXPECT_EQ(config[21], "\t<res name=\"Switch on animation\"       src=\"switch_on_animation.gif\"/>");

    // The colour skin inside is a whole archive of its own.
    QFile skin(path("inner.ykm"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write(members[1].data);
    skin.close();
    EXPECT_EQ(memberNames(path("inner.ykm")), (QStringList{"SkinScheme.col", "SkinApplicationImage.jpg",
                                                           "SkinMenuIdleImage.jpg"}));
    QFile::remove(path("inner.ykm"));

    QStringList after = before;
    after << "Night.wtz";
    after.sort();
    EXPECT_EQ(entriesIn(folder_.path()), after);
    EXPECT_FALSE(QFileInfo::exists("config.bfr"));
    EXPECT_FALSE(QFileInfo::exists("Night.ykm"));
    EXPECT_FALSE(form_->Modified) << "building changes nothing of the editor";
}

TEST_F(Theme, WithoutAProjectFileTheWorkGoesIntoTheSystemsTemporaryFolder)
{
    assignCompleteTheme("Night");
    form_->SetModified(false);
    QDir().mkpath(path("tmp"));
    qputenv("TMPDIR", QFile::encodeName(path("tmp")));

    build(path("out.wtz"));

    EXPECT_EQ(shown().text, "Theme was successfully built.");
    EXPECT_EQ(memberNames(path("out.wtz")).size(), 12);
    EXPECT_EQ(entriesIn(path("tmp")), QStringList{});
    EXPECT_EQ(temporaryFoldersIn(folder_.path()), QStringList{});
}

TEST_F(Theme, TheSaveQuestionComesFirstAndOnlyYesGoesOn)
{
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
        EXPECT_TRUE(form_->Modified);
        // What was not asked for stays queued; drop it for the next case.
        dialogs_.clear();
    }
}

TEST_F(Theme, TwoSlotFilesOfOneNameFailTheBuildAndLeaveTheOldArchive)
{
    saveCompleteTheme("Night");
    const QString archive = path("Night.wtz");
    build(archive);
    const QByteArray before = text::readFile(archive, text::unbounded);
    dialogs_.clear();

    QDir().mkpath(path("other"));
    QFile::copy(resourceFile(0), path("other/switch_on_animation.gif"));
    form_->ResourceList->setValueAt(1, path("other/switch_on_animation.gif"));
    form_->SetModified(false);
    build(archive);

    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Error);
    EXPECT_EQ(box.text, "Cannot build theme.");
    EXPECT_EQ(text::readFile(archive, text::unbounded), before);
    EXPECT_EQ(entriesIn(folder_.path()), (QStringList{"Night.wtz", "night.qxe", "other", "res"}));
}

TEST_F(Theme, AReadOnlyArchiveIsNotReplaced)
{
    saveCompleteTheme("Night");
    const QString archive = path("Night.wtz");
    build(archive);
    const QByteArray before = text::readFile(archive, text::unbounded);
    ASSERT_TRUE(QFile::setPermissions(archive, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    dialogs_.clear();
    build(archive);

    const dialogs::MessageBox box = shown();
    EXPECT_EQ(box.icon, Icon::Error);
    EXPECT_EQ(box.text, "Cannot build theme.");
    EXPECT_EQ(text::readFile(archive, text::unbounded), before);
    EXPECT_EQ(entriesIn(folder_.path()), (QStringList{"Night.wtz", "night.qxe", "res"}));
}

TEST_F(Theme, TheConfigurationIsUtf8WhateverTheCodePageAndReadsBackThroughXmlReaders)
{
    qputenv("ANSI_CODEPAGE", "CP1251");
    saveCompleteTheme("Ночь & <день> \"x\"");
    form_->GeneralDefs->setValueAt(Url, "http://example.org/?a=1&b=2");
    form_->SetModified(false);
    const QString archive = path("night.wtz");
    build(archive);
    ASSERT_EQ(shown().text, "Theme was successfully built.");

    QDir().mkpath(path("x"));
    QFile config(path("x/config.bfr"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(memberData(archive, "config.bfr"));
    config.close();
    const ToolResult lint = runTool("xmllint", {"--noout", config.fileName()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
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
