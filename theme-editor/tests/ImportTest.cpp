/*
 * Exercises the editor's theme and colour skin import commands from end to end, by triggering the
 * menu actions of form_ on archives made for each test. An archive comes from the editor's own
 * build, from the zip tool, or from raw members that can lie about names, sizes and modes. Answers
 * to file dialogs and message boxes are queued in dialogs_ first, because the trigger runs the
 * whole command before it returns. The tests then compare the recorded messages, the two value
 * grids, the globals ElementColors and ElementOpaque, and the files on disk. Messages pile up in
 * dialogs_ until clear, so tests with several rounds clear between them.
 */
#include "ArchiveTools.h"
#include "LumarqFixture.h"
#include "PictureFiles.h"

#include "platform/text/Process.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "platform/zip/tests/RawZip.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/ResourceSlots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>

#include <chrono>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace lumarq {
namespace {

using dialogs::Answer;
using dialogs::Icon;
using ziptest::RawMember;

// Title is a row of GeneralDefs, while the constants from WaitAnimation on are rows of
// ResourceList; the two grids are numbered independently.
constexpr int Title = 0;
constexpr int Resolution = 9;
constexpr int WaitAnimation = 5;
constexpr int ScreenSaver = 6;
constexpr int SkinApplicationImage = 7;
constexpr int SkinMenuIdleImage = 8;

const char* const ThemeError = "Cannot import .wtz file. The file may be corrupt.";
// Covers a colour skin archive that cannot be read or is refused. A skin whose scheme fails to
// parse gives a different text, "Cannot import color skin (.ykm) file.", so the two cases can be
// told apart by message.
const char* const SkinFileError = "Cannot import .ykm file. The file may be corrupt.";

// A configuration written by hand: elements reordered, others added, the title given
// twice (empty first), no entry for Wait animation, a source with folder parts.
const char* const HandWrittenConfig = R"(<?xml version="1.0"?>
<theme_config_info>
  <resource_assignment>
    <res name="Color skin" src="skin.ykm"/>
    <res src="..\other\on.gif" name="Switch on animation"/>
    <res name="Switch off animation" src="off.gif"/>
    <res name="Idle background animation" src="idle.gif"/>
    <res name="Screen saver" src="saver.gif"/>
    <res name="Switch on melody" src="on.wav"/>
    <res name="Switch off melody" src="off.wav"/>
    <res name="Preferred book tone" src="tone.mid"/>
    <res name="Net search animation" src="net.gif"/>
    <res name="PIN input animation" src="pin.gif"/>
    <unknown name="Wait animation" src="wait.gif"/>
  </resource_assignment>
  <summary>
    <txt name="Title:" content=""/>
    <copyright content="(c) someone"/>
    <extra><txt name="Title:" content="Second &amp; last"/></extra>
    <txt name="Author:" content="Bo"/>
    <txt name="Resolution:" content="176x220 pixel"/>
  </summary>
</theme_config_info>
)";

// Fixture that makes archives and drives the two import actions. The helpers that trigger an
// action queue its answers themselves, so a test that expects the unsaved-changes question must
// queue that answer before calling them.
class Import : public LumarqFixture {
protected:
    void TearDown() override
    {
        // Nothing may appear outside the test's folder.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil-lumarq-import")));
        // The override hides the base version, so the fixture's own teardown runs only because it
        // is called here.
        LumarqFixture::TearDown();
    }

    // Builds the complete theme titled Night with some colours changed into Night.wtz.
    QString buildNight()
    {
        assignCompleteTheme("Night");
        form_->GeneralDefs->setValue("Resolution", "176x220 pixel");
        // One changed colour and one toggled opacity make the build differ from the defaults; a
        // round trip that dropped the colour scheme would otherwise go unnoticed.
        form_->SetElementColor(1, MakeColor(10, 20, 30));
        form_->ToggleElementOpaque(10);
        // Clears the flag set by the edits above, so that a later import is not stopped by the
        // unsaved-changes question.
        form_->SetModified(false);
        QDir().mkpath(path("out"));
        const QString archive = path("out/Night.wtz");
        dialogs_.chooseFile(archive).answer(Answer::Ok);
        form_->mmBuild->trigger();
        EXPECT_EQ(dialogs_.messages().back().text, "Theme was successfully built.");
        // Drops the build's own messages, so that counts and indexes in the calling test start
        // from the import.
        dialogs_.clear();
        return archive;
    }

    // Chooses the archive and answers the message boxes that follow with OK.
    void importTheme(const QString& archive, int boxes = 0)
    {
        // The file choice is queued before the OKs because the command asks for the file first.
        // With boxes left at 0 the test expects no message at all.
        dialogs_.chooseFile(archive);
        for (int i = 0; i < boxes; ++i)
            dialogs_.answer(Answer::Ok);
        form_->mmImportTheme->trigger();
    }

    void importColorSkin(const QString& archive, int boxes = 0)
    {
        // Same queueing as for a theme, but this command asks no unsaved-changes question and runs
        // no validation of the theme, so one box is enough for a failure where a theme may need
        // two.
        dialogs_.chooseFile(archive);
        for (int i = 0; i < boxes; ++i)
            dialogs_.answer(Answer::Ok);
        form_->mmImportColorSkin->trigger();
    }

    QStringList messageTexts() const
    {
        // Gives the texts in the order the boxes appeared; comparing the whole list also proves
        // that no further box came up.
        QStringList texts;
        for (const dialogs::MessageBox& box : dialogs_.messages())
            texts << box.text;
        return texts;
    }

    void writeBytes(const QString& file, const QByteArray& data)
    {
        // Creates missing parent folders, which lets a test plant a file in an extraction folder
        // before any import. Opening for writing truncates, so a second call with the same name
        // replaces the archive. The file is closed when f goes out of scope, before the import
        // reads it.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // A fatal assertion returns from the enclosing function, which is why this helper returns
        // void. It ends the helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // A colour skin archive made with Info-ZIP from the scheme text and two pictures,
    // the menu idle picture in the colour.
    QString infoZipSkin(const QString& archive, const QByteArray& scheme, const QColor& idle = Qt::green)
    {
        // The source folder is shared by all calls within a test; each call overwrites the three
        // files before packing them.
        const QString src = path("skin-src");
        QDir().mkpath(src);
        writeBytes(src + "/SkinScheme.col", scheme);
        writeJpeg(src + "/SkinApplicationImage.jpg", QSize(132, 176), Qt::yellow);
        writeJpeg(src + "/SkinMenuIdleImage.jpg", QSize(132, 176), idle);
        // Another order than Lumarq's, the scheme stored rather than deflated.
        EXPECT_EQ(runTool("zip", {"-q", "-j", "-6", archive, src + "/SkinMenuIdleImage.jpg",
                                  src + "/SkinApplicationImage.jpg"}).exitCode, 0);
        // The second run adds to the archive the first one created, which gives the order idle
        // picture, application picture, scheme. The progress test relies on that order. As zip
        // updates an archive that already exists, a caller wanting a fresh one under the same name
        // has to remove it first.
        EXPECT_EQ(runTool("zip", {"-q", "-j", "-0", archive, src + "/SkinScheme.col"}).exitCode, 0);
        return archive;
    }

    // The lines of a colour scheme file of Lumarq's dialect, every element the colour.
    static QByteArray schemeText(const char* colourLine)
    {
        QByteArray text = "ColourScheme Hand\r\nID 0\r\nVersion 1\r\nData\r\n";
        // One line per element, each three colour channels and a fourth number for opacity. For
        // example "100 150 200 000" gives every element MakeColor(100, 150, 200) and leaves
        // ElementOpaque false.
        for (int i = 0; i < ElementCount; ++i)
            text += QByteArray(colourLine) + "\r\n";
        return text;
    }

    // A theme archive of raw members: the configuration, a colour skin and more.
    QByteArray rawTheme(std::vector<RawMember> more, const QByteArray& config = HandWrittenConfig)
    {
        // The skin goes through a real archive on disk and is read back as bytes, since a theme
        // holds its colour skin as an archive within the archive.
        const QString skin = infoZipSkin(path("raw-skin.ykm"), schemeText("001 002 003 100"));
        return rawTheme(std::move(more), text::readFile(skin, text::unbounded), config);
    }

    // Mind the argument order of the two overloads: with two arguments the second is the
    // configuration, with three the second is the skin and the third the configuration. Both are
    // byte arrays, so the compiler does not catch a swap.
    static QByteArray rawTheme(std::vector<RawMember> more, const QByteArray& skin, const QByteArray& config)
    {
        // The configuration is deflated and the skin stored, so one archive covers both ways of
        // holding a member. The skin's name must stay the one HandWrittenConfig gives for "Color
        // skin".
        std::vector<RawMember> members{RawMember("config.bfr", config).deflated(), RawMember("skin.ykm", skin)};
        for (RawMember& member : more)
            members.push_back(std::move(member));
        return ziptest::rawZip(members);
    }

    // A colour skin archive of raw members: the scheme, the two pictures and more.
    QByteArray rawSkin(std::vector<RawMember> more)
    {
        // One picture serves for both members, as the tests using this archive look at names and
        // sizes rather than at pixels. The extra members come last, after the three good ones they
        // may clash with.
        writeJpeg(path("pic.jpg"), QSize(132, 176), Qt::yellow);
        const QByteArray picture = text::readFile(path("pic.jpg"), text::unbounded);
        std::vector<RawMember> members{RawMember("SkinScheme.col", schemeText("001 002 003 100")),
                                       RawMember("SkinApplicationImage.jpg", picture),
                                       RawMember("SkinMenuIdleImage.jpg", picture)};
        for (RawMember& member : more)
            members.push_back(std::move(member));
        return ziptest::rawZip(members);
    }
};

// An archive of the members but one, each as it was.
QByteArray without(const std::vector<ArchiveMember>& members, const QString& left,
                   const std::optional<QByteArray>& skin = std::nullopt)
{
    // Rebuilds an archive from what readArchive returned. Passing an empty name leaves out no
    // named member, which is how a caller swaps the colour skin alone; passing no skin keeps the
    // one there is.
    std::vector<RawMember> kept;
    for (const ArchiveMember& member : members) {
        if (member.name == left)
            continue;
        const bool isSkin = member.name.endsWith(".ykm");
        kept.emplace_back(member.name.toUtf8(), isSkin && skin ? *skin : member.data);
        // Method 8 is deflate in the ZIP format, so members that were compressed are compressed
        // again and the others stay stored.
        kept.back().deflate = member.method == 8;
    }
    return ziptest::rawZip(kept);
}

// While it lives, files cannot grow beyond the size: writes fail with EFBIG, as they
// fail with ENOSPC on a full disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the import, so files the test itself
    // needs must be written before one of these is created.
    explicit FileSizeLimit(rlim_t bytes)
    {
        text::prepareProcess(); // SIGXFSZ would end the test
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without privileges.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
    // Each object restores the limit it found, so a copy would restore it a second time, possibly
    // while another limit is meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

TEST_F(Import, ABuiltThemeImportsBackWhole)
{
    const QString archive = buildNight();
    // The state to compare with is taken before startEditor, while the form still shows the theme
    // that was built.
    const QStringList titleBlock = form_->GeneralDefs->strings();
    const auto colors = ElementColors;
    const auto opaque = ElementOpaque;
    QStringList sources;
    for (int row = 0; row < ResourceSlotCount; ++row)
        sources << form_->ResourceList->valueAt(row);
    startEditor();

    importTheme(archive);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(asked.title, "Import Theme");
    EXPECT_EQ(asked.filter, "Orvalin Downloadable Theme|*.wtz");
    EXPECT_EQ(asked.defaultExtension, ".wtz");
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(messageTexts(), QStringList{}) << "the validation that follows finds nothing";

    EXPECT_EQ(form_->GeneralDefs->strings(), titleBlock);
    EXPECT_EQ(form_->GeneralDefs->value("Resolution"), "176x220 pixel");
    const QString folder = path("out/Night");
    for (int row = 0; row < ResourceSlotCount; ++row) {
        SCOPED_TRACE(ResourceKeys[static_cast<size_t>(row)]);
        const QString value = form_->ResourceList->valueAt(row);
        // The two skin pictures come out of the nested colour skin, hence the ColorSkin folder
        // below the theme's. The other files land directly in the theme's folder, under the base
        // name of their source.
        if (row == SkinApplicationImage || row == SkinMenuIdleImage) {
            EXPECT_TRUE(value.startsWith(folder + "/ColorSkin/Skin")) << value.toStdString();
        } else {
            EXPECT_EQ(value, folder + u'/' + QFileInfo(sources[row]).fileName());
            EXPECT_EQ(text::readFile(value, text::unbounded), text::readFile(sources[row], text::unbounded));
        }
        EXPECT_TRUE(form_->ResourceList->isReadOnly(row) && form_->ResourceList->hasEllipsis(row));
    }
    EXPECT_EQ(text::readFile(folder + "/ColorSkin/SkinMenuIdleImage.jpg", text::unbounded), text::readFile(sources[SkinMenuIdleImage], text::unbounded));
    EXPECT_EQ(ElementColors, colors);
    EXPECT_EQ(ElementOpaque, opaque);
    // Element 10 was toggled in buildNight; this makes sure the comparison above was not between
    // two sets of defaults.
    EXPECT_FALSE(ElementOpaque[10]);
    // The background shown follows the menu idle picture, here the extracted copy and not the
    // source the theme was built from.
    EXPECT_EQ(form_->BackgroundImageFile, folder + "/ColorSkin/SkinMenuIdleImage.jpg");
    EXPECT_TRUE(form_->Modified);
    EXPECT_EQ(form_->ProjectFileName, "") << "an import keeps the project's file";
    // The extracted files stay.
    EXPECT_TRUE(QFileInfo(folder + "/config.bfr").isFile());
    EXPECT_TRUE(QFileInfo(folder + "/Night.ykm").isFile());
}

TEST_F(Import, CancellingShowsNoErrorButTheValidationStillRuns)
{
    // The OK is for the validation, which runs even though no file was chosen and complains of the
    // empty title.
    dialogs_.cancelFile().answer(Answer::Ok);
    form_->mmImportTheme->trigger();
    EXPECT_EQ(messageTexts(), QStringList{"Cannot build theme. The title of the theme must be specified."});
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Import, UnsavedChangesAreAskedAboutFirst)
{
    const QString archive = buildNight();
    form_->GeneralDefs->setValueAt(Title, "Changed");
    dialogs_.answer(Answer::Cancel);
    dialogs_.answer(Answer::Ok); // the validation's warning, should the import go on
    form_->mmImportTheme->trigger();
    // Exactly one message means the command stopped at Cancel: had it gone on, a file dialog or
    // the validation would have shown up as well.
    EXPECT_EQ(messageTexts(), QStringList{"The theme has unsaved changes. Do you want to save them now?"});
    EXPECT_TRUE(dialogs_.fileDialogs().empty());
    EXPECT_EQ(form_->GeneralDefs->value("Title"), "Changed");
    dialogs_.clear();

    // No discards the change and lets the import go on. Night is a complete theme, so the
    // validation adds no message after the question.
    dialogs_.answer(Answer::No);
    importTheme(archive);
    EXPECT_EQ(messageTexts(), QStringList{"The theme has unsaved changes. Do you want to save them now?"});
    EXPECT_EQ(form_->GeneralDefs->value("Title"), "Night");
}

TEST_F(Import, AForeignArchiveWithAHandWrittenConfigurationImports)
{
    const QString src = path("theme-src");
    QDir().mkpath(src);
    writeBytes(src + "/config.bfr", HandWrittenConfig);
    infoZipSkin(src + "/skin.ykm", schemeText("010 020 030 100"));
    for (const char* name : {"on.gif", "off.gif", "idle.gif", "saver.gif", "net.gif", "pin.gif"})
        writeGif(src + u'/' + name, {filled(QSize(20, 20), Qt::red)});
    for (const char* name : {"on.wav", "off.wav", "tone.mid"})
        writeBytes(src + u'/' + name, "RIFF");
    const QString archive = path("Hand.wtz");
    // The configuration last, the pictures stored.
    ASSERT_EQ(runTool("zip", {"-q", "-0", archive, "on.gif", "off.gif", "idle.gif", "saver.gif", "net.gif", "pin.gif"},
                      src).exitCode, 0);
    ASSERT_EQ(runTool("zip", {"-q", "-6", archive, "on.wav", "off.wav", "tone.mid", "skin.ykm", "config.bfr"}, src)
                  .exitCode, 0);

    // The one box is the validation's warning about Wait animation, whose entry in the
    // configuration has the wrong element name.
    importTheme(archive, 1);

    const QString folder = path("Hand");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].icon, Icon::Warning);
    // The slot holds the folder with its trailing slash and the message appends its own text to
    // that, which explains the blank after the slash.
    EXPECT_EQ(dialogs_.messages()[0].text, "Cannot build theme. " + folder + "/ file does not exist.")
        << "the missing Wait animation entry leaves its slot at the folder";
    EXPECT_EQ(form_->ResourceList->currentRow(), WaitAnimation);
    EXPECT_EQ(form_->ResourceList->valueAt(WaitAnimation), folder + u'/');
    // The configuration gives "..\other\on.gif"; only the last part counts, with the backslash
    // taken as a separator on this platform too.
    EXPECT_EQ(form_->ResourceList->value("Switch on animation"), folder + "/on.gif");
    EXPECT_EQ(form_->ResourceList->value("Screen saver"), folder + "/saver.gif");
    // The empty first title does not win over the second, the entity in "&amp;" is decoded, and
    // fields the configuration leaves out come back empty rather than missing.
    EXPECT_EQ(form_->GeneralDefs->strings(),
              (QStringList{"Title=Second & last", "Author=Bo", "Published=", "Version=", "Vendor=", "Price=", "URL=",
                           "Description=", "Copyright=(c) someone", "Resolution=176x220 pixel"}));
    EXPECT_EQ(ElementColors[0], MakeColor(10, 20, 30));
    EXPECT_EQ(form_->ResourceList->value("Skin Application Image"), folder + "/ColorSkin/SkinApplicationImage.jpg");
}

TEST_F(Import, NamesMatchTheArchivesMembersWithoutRegardToLetterCase)
{
    // Packed where letter case does not count: the members' names are not the ones
    // the configuration and the colour skin's format give.
    writeJpeg(path("pic.jpg"), QSize(132, 176), Qt::yellow);
    const QByteArray picture = text::readFile(path("pic.jpg"), text::unbounded);
    const QByteArray skin = ziptest::rawZip({RawMember("SKINSCHEME.COL", schemeText("010 020 030 100")),
                                             RawMember("SKINAPPLICATIONIMAGE.JPG", picture),
                                             RawMember("SkinMenuIdleImage.JPG", picture)});
    // Apart from the skin, ON.GIF is the only resource packed, so most slots have nothing to point
    // at. Still a single box is queued and expected: the validation stops at the first slot it
    // finds wanting.
    writeBytes(path("Upper.wtz"), ziptest::rawZip({RawMember("CONFIG.BFR", HandWrittenConfig).deflated(),
                                                   RawMember("Skin.YKM", skin), RawMember("ON.GIF", "gif")}));

    importTheme(path("Upper.wtz"), 1);

    const QString folder = path("Upper");
    EXPECT_EQ(messageTexts(), QStringList{"Cannot build theme. " + folder + "/ file does not exist."});
    EXPECT_EQ(form_->GeneralDefs->value("Title"), "Second & last");
    // The slot takes the spelling of the archive's member, not the "on.gif" of the configuration.
    // On a file system that distinguishes case the other spelling would name no file.
    EXPECT_EQ(form_->ResourceList->value("Switch on animation"), folder + "/ON.GIF");
    EXPECT_EQ(form_->ResourceList->value("Switch off animation"), folder + "/") << "not in the archive";
    EXPECT_EQ(ElementColors[0], MakeColor(10, 20, 30));
    EXPECT_EQ(form_->ResourceList->value("Skin Application Image"),
              folder + "/ColorSkin/SKINAPPLICATIONIMAGE.JPG");
    EXPECT_EQ(form_->ResourceList->value("Skin Menu Idle Image"), folder + "/ColorSkin/SkinMenuIdleImage.JPG");
}

TEST_F(Import, ImportingTwiceExtractsOverTheFirst)
{
    const QString archive = buildNight();
    startEditor();
    importTheme(archive);
    const QString extracted = path("out/Night/screen_saver.gif");
    const QByteArray original = text::readFile(extracted, text::unbounded);
    // Spoils one extracted file, so that equal bytes after the second import can only come from
    // extracting it again.
    writeBytes(extracted, "changed since");
    dialogs_.clear();

    dialogs_.answer(Answer::No); // the unsaved-changes question, nothing about files
    importTheme(archive);

    EXPECT_EQ(messageTexts(), QStringList{"The theme has unsaved changes. Do you want to save them now?"});
    EXPECT_EQ(text::readFile(extracted, text::unbounded), original);
    EXPECT_EQ(form_->ResourceList->valueAt(ScreenSaver), extracted);
}

TEST_F(Import, WhatTheArchiveDoesNotHoldIsNeverTakenFromTheFolder)
{
    const QString archive = buildNight();
    startEditor();
    importTheme(archive);
    dialogs_.clear();

    // Archives of the same name, while the files of the earlier import are still in
    // the folder, Night.ykm among them.
    QByteArray namesNightSkin = HandWrittenConfig;
    // Points the configuration at the one skin name that still exists in the folder from the first
    // import. Looking for it on disk instead of in the archive would succeed, and the case would
    // wrongly pass as an import.
    namesNightSkin.replace("skin.ykm", "Night.ykm");
    const struct {
        const char* name;
        QByteArray archive;
        bool keepsTitleBlock; // else it is set before the colour skin is read
    } cases[] = {
        {"no configuration", ziptest::rawZip({RawMember("Night.ykm", "x")}), true},
        {"no colour skin", ziptest::rawZip({RawMember("config.bfr", namesNightSkin)}), false},
        {"a colour skin that is no archive",
         ziptest::rawZip({RawMember("config.bfr", HandWrittenConfig), RawMember("skin.ykm", "not an archive")}), false},
        {"no file at all", ziptest::rawZip({RawMember("folder/").mode(040755)}), true},
        {"no archive at all", "plain text", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(archive, c.archive);
        // Taken anew for each case, because a case that gets as far as its configuration changes
        // the title block for the ones after it.
        const QStringList titleBlock = form_->GeneralDefs->strings();
        // In the order the command asks: the unsaved-changes question, the file, the error box,
        // and a validation warning should one follow.
        dialogs_.answer(Answer::No).chooseFile(archive).answer(Answer::Ok).answer(Answer::Ok);
        form_->mmImportTheme->trigger();
        // Message 0 is the question and message 1 the error. A third depends on whether the
        // validation finds fault with what is left in the form, so the count is only bounded from
        // below. The assertion is fatal because the lines below index into the list.
        ASSERT_GE(dialogs_.messages().size(), 2u) << messageTexts().join(u'|').toStdString();
        EXPECT_EQ(dialogs_.messages()[1].icon, Icon::Error);
        EXPECT_EQ(dialogs_.messages()[1].text, ThemeError);
        if (c.keepsTitleBlock)
            EXPECT_EQ(form_->GeneralDefs->strings(), titleBlock) << "nothing was set yet";
        else
            EXPECT_EQ(form_->GeneralDefs->value("Title"), "Second & last");
        dialogs_.clear();
    }
}

TEST_F(Import, AConfigurationThatIsNotWellFormedEndsTheCommandInTheDefaultErrorBox)
{
    const QString archive = path("Bad.wtz");
    // The txt element is still open when theme closes. Unlike a missing configuration, this ends
    // the whole command, so a single OK is queued and no validation box is expected.
    writeBytes(archive, ziptest::rawZip({RawMember("config.bfr", "<theme><txt name=\"Title:\"></theme>")}));
    dialogs_.chooseFile(archive).answer(Answer::Ok);
    form_->mmImportTheme->trigger();
    ASSERT_EQ(dialogs_.messages().size(), 1u) << "no validation follows";
    EXPECT_EQ(dialogs_.messages()[0].icon, Icon::Error);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("The theme configuration is not well-formed XML"));
    EXPECT_FALSE(form_->Modified);
}

TEST_F(Import, ControlCharactersInValuesBecomeBlanks)
{
    const QString archive = path("Lines.wtz");
    QByteArray config = HandWrittenConfig;
    // The two references decode to a carriage return and a line feed. Each becomes one blank,
    // hence the two blanks in "one  two".
    config.replace("Second &amp; last", "one&#13;&#10;two");
    writeBytes(archive, rawTheme({}, config));
    importTheme(archive, 1);
    EXPECT_EQ(form_->GeneralDefs->value("Title"), "one  two");

    dialogs_.clear();
    dialogs_.chooseFile(path("lines.qxe"));
    form_->mmSaveThemeAs->trigger();
    // A line break kept in the title would spread it over further lines of the saved project and
    // change this count.
    EXPECT_EQ(text::readLines(path("lines.qxe"), text::unbounded).size(), 85);
}

// A configuration written on Windows holds its Russian title in CP1251, declared or not.
TEST_F(Import, AConfigurationWrittenInCp1251ShowsItsRussianTitle)
{
    // The second declaration names no encoding, which in XML means UTF-8. The title's first bytes,
    // C7 E8, are not valid UTF-8, since C7 needs a continuation byte from 80 to BF after it.
    for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(declaration);
        QByteArray config = HandWrittenConfig;
        config.replace("<?xml version=\"1.0\"?>", declaration);
        // The bytes are CP1251: C7 E8 EC ED FF FF spells the first word of the title expected
        // below, one byte per letter.
        config.replace("Second &amp; last", "\xC7\xE8\xEC\xED\xFF\xFF \xED\xEE\xF7\xFC");
        config.replace("content=\"Bo\"", "content=\"\xA8\xEB\xEA\xE8\xED\"");
        const QString archive = path("Winter.wtz");
        writeBytes(archive, rawTheme({}, config));
        // Emptied so that the second pass cannot succeed on the title left by the first, and
        // marked unmodified so that no question comes before the import.
        form_->GeneralDefs->setValue("Title", "");
        form_->SetModified(false);
        dialogs_.clear();
        importTheme(archive, 1);
        EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join(" | ").toStdString();
        EXPECT_EQ(form_->GeneralDefs->value("Title"), QStringLiteral("Зимняя ночь"));
        EXPECT_EQ(form_->GeneralDefs->value("Author"), QStringLiteral("Ёлкин"));
    }
}

TEST_F(Import, HostileArchivesAreFlattenedOrRefusedWithNothingWrittenOutside)
{
    const struct {
        const char* name;
        RawMember member;
        const char* extracted; // nullptr: nothing of it is written
        bool refused;
    } cases[] = {
        {"parent folder", RawMember("../evil", "x"), "evil", false},
        {"absolute path", RawMember("/tmp/evil-lumarq-import", "x"), "evil-lumarq-import", false},
        {"drive and backslash", RawMember("C:\\evil", "x"), "evil", false},
        {"climbing through a folder", RawMember("a/../../evil", "x"), "evil", false},
        {"symbolic link", RawMember("evil", "../../outside").mode(0120777), nullptr, false},
        {"a name that is no name", RawMember("a/..", "x"), nullptr, true},
        {"stored size that lies", RawMember("evil", "abcdef").claimingSize(3), nullptr, true},
    };
    const QString archive = path("out/Hostile.wtz");
    const QString folder = path("out/Hostile");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder; the cases share the name evil, and a file left by
        // one would hide a failure in the next.
        QDir(folder).removeRecursively();
        std::vector<RawMember> more{c.member};
        writeBytes(archive, rawTheme(more));
        form_->SetModified(false);
        dialogs_.clear();
        importTheme(archive, 2);

        // From out/Hostile both "../evil" and "a/../../evil" would land in out, next to the
        // archive, where this listing would show them. The absolute path is checked in TearDown.
        EXPECT_EQ(entriesIn(path("out")), (QStringList{"Hostile", "Hostile.wtz"}));
        // value(0) is empty when there was no message, so an accepted archive compares unequal
        // without an index check. Its validation warning, if any, is a different text.
        EXPECT_EQ(messageTexts().value(0) == ThemeError, c.refused);
        if (c.extracted) {
            EXPECT_TRUE(QFileInfo(folder + u'/' + c.extracted).isFile());
            EXPECT_FALSE(QFileInfo(folder + u'/' + c.extracted).isSymLink());
        } else {
            // exists() follows a link and is false when the target is missing, so a dangling link
            // is only found by asking isSymLink() as well.
            EXPECT_FALSE(QFileInfo(folder + "/evil").exists() || QFileInfo(folder + "/evil").isSymLink());
        }
    }
}

// A second import into the same folder, of an archive that lacks a file the first one
// held: the slot is left as for a missing entry, and the validation reports it.
TEST_F(Import, AFileTheArchiveLacksIsNotTakenFromAnEarlierImport)
{
    const QString archive = buildNight();
    // Read while the archive is intact: each case below overwrites it with a version made from
    // this full list, so the gaps do not add up.
    const std::vector<ArchiveMember> theme = readArchive(archive);
    startEditor();
    importTheme(archive);
    ASSERT_EQ(messageTexts(), QStringList{});
    const QString folder = path("out/Night");
    const std::vector<ArchiveMember> skin = readArchive(folder + "/Night.ykm");

    const struct {
        const char* lacks;
        bool inSkin;
        int row;
        QString slot;
    } cases[] = {
        {"wait_animation.gif", false, WaitAnimation, folder + u'/'},
        {"SkinMenuIdleImage.jpg", true, SkinMenuIdleImage, folder + "/ColorSkin/"},
        {"SkinApplicationImage.jpg", true, SkinApplicationImage, folder + "/ColorSkin/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lacks);
        // For a skin picture the theme keeps all its members and only its .ykm is replaced by one
        // lacking the picture. Otherwise the member is left out of the theme itself.
        writeBytes(archive, c.inSkin ? without(theme, {}, without(skin, c.lacks)) : without(theme, c.lacks));
        dialogs_.clear();
        dialogs_.answer(Answer::No); // the unsaved-changes question
        importTheme(archive, 1);

        EXPECT_EQ(messageTexts(), (QStringList{"The theme has unsaved changes. Do you want to save them now?",
                                               "Cannot build theme. " + c.slot + " file does not exist."}));
        EXPECT_EQ(form_->ResourceList->currentRow(), c.row);
        EXPECT_EQ(form_->ResourceList->valueAt(c.row), c.slot);
        // Shows that the file was there to be found, so the slot above was left at the folder on
        // purpose and not for want of a file.
        EXPECT_TRUE(QFileInfo(c.slot + c.lacks).isFile()) << "the earlier import's file stays";
        EXPECT_EQ(form_->GeneralDefs->value("Title"), "Night");
    }
}

TEST_F(Import, AColourSkinLackingAPictureLeavesItsSlotAtTheFolder)
{
    importColorSkin(infoZipSkin(path("Hand.ykm"), schemeText("100 150 200 100")));
    // The picture is read from the folder the first import filled. The new archive takes the old
    // one's name, so it extracts into that same folder, where both pictures already lie.
    writeBytes(path("Hand.ykm"), ziptest::rawZip({RawMember("SkinScheme.col", schemeText("001 002 003 100")),
                                                  RawMember("SkinMenuIdleImage.jpg",
                                                            text::readFile(path("Hand/SkinMenuIdleImage.jpg"),
                                                                           text::unbounded))}));
    importColorSkin(path("Hand.ykm"));

    EXPECT_EQ(messageTexts(), QStringList{});
    EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), path("Hand/"));
    EXPECT_TRUE(QFileInfo(path("Hand/SkinApplicationImage.jpg")).isFile()) << "the earlier import's file stays";
    EXPECT_EQ(form_->ResourceList->valueAt(SkinMenuIdleImage), path("Hand/SkinMenuIdleImage.jpg"));
    // The scheme is applied although a picture is missing: the colours are now those of the second
    // archive, no longer 100, 150, 200.
    EXPECT_EQ(ElementColors[0], MakeColor(1, 2, 3));
}

// Members that flatten to one name, compared as the import matches names: one would
// replace the other, a good configuration swapped for a bad one.
TEST_F(Import, ArchivesWithMembersOfOneNameAreRefusedBeforeAnythingIsWritten)
{
    QByteArray bad = HandWrittenConfig;
    bad.replace("Second &amp; last", "Swapped");
    const QByteArray clashingSkin = rawSkin({RawMember("x/SKINSCHEME.COL", schemeText("009 009 009 100"))});
    const struct {
        const char* name;
        bool colourSkin;
        QByteArray archive;
        const char* emptyFolder;
    } cases[] = {
        {"a configuration in a folder", false, rawTheme({RawMember("a/config.bfr", bad)}), "Clash"},
        {"letter case only", false, rawTheme({RawMember("sub/OFF.gif", "x"), RawMember("off.gif", "y")}), "Clash"},
        {"in the theme's colour skin", false, rawTheme({}, clashingSkin, HandWrittenConfig), "Clash/ColorSkin"},
        {"a colour skin", true, clashingSkin, "Clash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Clash")).removeRecursively();
        const QString archive = path(c.colourSkin ? "Clash.ykm" : "Clash.wtz");
        writeBytes(archive, c.archive);
        form_->GeneralDefs->setValue("Title", "");
        form_->ResourceList->setValueAt(SkinApplicationImage, "");
        const auto colors = ElementColors;
        form_->SetModified(false);
        dialogs_.clear();
        if (c.colourSkin)
            importColorSkin(archive, 1);
        else
            importTheme(archive, 2);

        EXPECT_EQ(messageTexts().value(0), c.colourSkin ? SkinFileError : ThemeError);
        EXPECT_EQ(entriesIn(path(c.emptyFolder)), QStringList{});
        // Compared with the bad title and not with an empty one, because a theme refused for its
        // colour skin has already set the good title by then.
        EXPECT_NE(form_->GeneralDefs->value("Title"), "Swapped");
        EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), "");
        EXPECT_EQ(ElementColors, colors);
    }
}

// A few kilobytes that state far more than any theme, and than any disk may have room for.
TEST_F(Import, AnArchiveStatingMoreThanAnyThemeIsRefusedBeforeAnythingIsWritten)
{
    std::vector<RawMember> bomb;
    // Each member holds one byte but states 0x16000000, which is 352 MiB; the three together state
    // 1056 MiB.
    for (int i = 0; i < 3; ++i)
        bomb.push_back(RawMember("anim" + QByteArray::number(i) + ".gif", "x").claimingSize(0x16000000));
    const struct {
        const char* name;
        bool colourSkin;
        QByteArray archive;
        const char* emptyFolder;
    } cases[] = {
        {"theme", false, rawTheme(bomb), "Bomb"},
        {"the theme's colour skin", false, rawTheme({}, rawSkin(bomb), HandWrittenConfig), "Bomb/ColorSkin"},
        {"colour skin", true, rawSkin(bomb), "Bomb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Bomb")).removeRecursively();
        const QString archive = path(c.colourSkin ? "Bomb.ykm" : "Bomb.wtz");
        writeBytes(archive, c.archive);
        dialogs_.clear();
        if (c.colourSkin)
            importColorSkin(archive, 1);
        else
            importTheme(archive, 2);
        EXPECT_EQ(messageTexts().value(0), c.colourSkin ? SkinFileError : ThemeError);
        EXPECT_EQ(entriesIn(path(c.emptyFolder)), QStringList{});
    }
}

TEST_F(Import, ADiskThatFillsUpIsToldAsSuch)
{
    // Well compressed, so that only the member itself outgrows the limit.
    const RawMember big = RawMember("big.gif", QByteArray(200000, 'z')).deflated();
    const struct {
        const char* name;
        bool colourSkin;
        QByteArray archive;
        const char* member;
    } cases[] = {
        {"theme", false, rawTheme({big}), "Full/big.gif"},
        {"the theme's colour skin", false, rawTheme({}, rawSkin({big}), HandWrittenConfig), "Full/ColorSkin/big.gif"},
        {"colour skin", true, rawSkin({big}), "Full/big.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = path(c.colourSkin ? "Full.ykm" : "Full.wtz");
        writeBytes(archive, c.archive);
        dialogs_.clear();
        {
            // The inner block confines the limit to the import: the archive is written before it,
            // and the old limit is back before the results are checked.
            const FileSizeLimit limit(65536);
            if (c.colourSkin)
                importColorSkin(archive, 1);
            else
                importTheme(archive, 2);
        }
        ASSERT_FALSE(dialogs_.messages().empty());
        EXPECT_EQ(dialogs_.messages()[0].icon, Icon::Error);
        // "File too large" is the system's text for EFBIG, the error the limit provokes; the
        // import reports it as a full disk and not as a corrupt archive.
        EXPECT_EQ(messageTexts()[0], QStringLiteral("Cannot import .%1 file. The disk is full.\n"
                                                    "Cannot create file \"%2\". File too large")
                                         .arg(c.colourSkin ? "ykm" : "wtz", path(c.member)));
        // What was written up to the limit is removed again, so no truncated file is left to be
        // mistaken for the member.
        EXPECT_FALSE(QFileInfo::exists(path(c.member)));
    }
}

TEST_F(Import, AnArchiveWithoutAnExtensionGetsAFolderOfItsOwn)
{
    const QString archive = buildNight();
    // The archive now bears the very name its folder would get, and a folder cannot be created
    // where a file exists. The import therefore adds "_files" to the name.
    ASSERT_TRUE(QFile::rename(archive, path("out/Night")));
    startEditor();
    importTheme(path("out/Night"));
    EXPECT_EQ(messageTexts(), QStringList{});
    EXPECT_EQ(form_->ResourceList->valueAt(ScreenSaver), path("out/Night_files/screen_saver.gif"));
    EXPECT_FALSE(QFileInfo::exists(path("out/config.bfr")));
}

TEST_F(Import, AColourSkinSetsThePicturesAndTheColoursOnly)
{
    form_->GeneralDefs->setValueAt(Title, "Kept");
    form_->ResourceList->setValueAt(ScreenSaver, path("kept.gif"));
    const QString archive = infoZipSkin(path("Hand.ykm"), schemeText("100 150 200 000"));

    importColorSkin(archive);

    ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
    const dialogs::FileDialog asked = dialogs_.fileDialogs()[0];
    EXPECT_EQ(asked.title, "Import Color Skin");
    EXPECT_EQ(asked.filter, "Orvalin Color Skin|*.ykm");
    EXPECT_EQ(asked.defaultExtension, ".ykm");
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(messageTexts(), QStringList{}) << "no unsaved-changes question either";
    EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), path("Hand/SkinApplicationImage.jpg"));
    EXPECT_EQ(form_->ResourceList->valueAt(SkinMenuIdleImage), path("Hand/SkinMenuIdleImage.jpg"));
    EXPECT_EQ(form_->BackgroundImageFile, path("Hand/SkinMenuIdleImage.jpg"));
    EXPECT_EQ(ElementColors[59], MakeColor(100, 150, 200));
    EXPECT_FALSE(ElementOpaque[59]);
    EXPECT_EQ(form_->GeneralDefs->value("Title"), "Kept");
    EXPECT_EQ(form_->ResourceList->valueAt(ScreenSaver), path("kept.gif"));
}

// The same skin name extracts the new background over the one shown, under its path.
// An import keeps the window alive as a build does, naming each member it extracts.
TEST_F(Import, AnImportShowsItsProgressWhileTheCommandsWait)
{
    const QString archive = infoZipSkin(path("Hand.ykm"), schemeText("100 150 200 100"));
    // Shows the dialog from the start, as so small an import would end before the usual delay. The
    // setting is static and outlives the test, hence the reset after the import.
    LongCommand::showAfter = std::chrono::milliseconds(0);
    QStringList extracted;
    bool allOff = true;
    QTimer watcher;
    // With an interval of 0 the timer fires whenever events are processed. That happens within the
    // trigger only because the running command processes them.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!LongCommand::running())
            return;
        QProgressDialog* dialog = LongCommand::running()->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Import Color Skin");
        // The timer may fire several times during one member, so a label is noted only when it
        // differs from the last one.
        if (extracted.isEmpty() || extracted.back() != dialog->labelText())
            extracted << dialog->labelText();
        // Once a look finds either action enabled, the result stays false. That the watcher looked
        // at all is proved by the list of labels, which would otherwise be empty.
        allOff = allOff && !form_->mmImportTheme->isEnabled() && !form_->mmImportColorSkin->isEnabled();
    });
    watcher.start();
    importColorSkin(archive);
    watcher.stop();
    LongCommand::showAfter = std::chrono::milliseconds(500);

    EXPECT_TRUE(dialogs_.messages().empty()) << messageTexts().join(u'|').toStdString();
    EXPECT_EQ(extracted, (QStringList{"Extracting \"SkinMenuIdleImage.jpg\"...",
                                      "Extracting \"SkinApplicationImage.jpg\"...", "Extracting \"SkinScheme.col\"..."}));
    EXPECT_TRUE(allOff);
    EXPECT_EQ(form_->findChild<QProgressDialog*>(), nullptr);
    EXPECT_TRUE(form_->mmImportTheme->isEnabled());
    EXPECT_TRUE(form_->mmImportColorSkin->isEnabled());
}

TEST_F(Import, ASkinImportedAgainShowsItsNewBackground)
{
    importColorSkin(infoZipSkin(path("Hand.ykm"), schemeText("100 150 200 100")));
    const QString idle = path("Hand/SkinMenuIdleImage.jpg");
    ASSERT_EQ(form_->BackgroundImageFile, idle);
    // The thresholds are loose because JPEG does not keep colours exactly: pure green has 255
    // here, and anything above 200 will do.
    EXPECT_GT(qGreen(form_->BackgroundImage.pixel(60, 80)), 200);

    // Without this, zip would update the existing archive instead of creating one.
    ASSERT_TRUE(QFile::remove(path("Hand.ykm")));
    importColorSkin(infoZipSkin(path("Hand.ykm"), schemeText("100 150 200 100"), Qt::red));
    EXPECT_EQ(messageTexts(), QStringList{});
    // The path is the same as before, so only the pixels tell whether the new picture was loaded
    // or the old one kept.
    EXPECT_EQ(form_->BackgroundImageFile, idle);
    EXPECT_GT(qRed(form_->BackgroundImage.pixel(60, 80)), 200);
    EXPECT_LT(qGreen(form_->BackgroundImage.pixel(60, 80)), 60);
}

TEST_F(Import, AColourSkinWhoseSchemeDoesNotParseKeepsTheColours)
{
    const auto colors = ElementColors;
    // The colour scheme editor's dialect with a channel of two digits.
    QByteArray scheme = "ColourScheme\r\nTavik\r\nData\r\n";
    for (int i = 0; i < ElementCount; ++i)
        scheme += i == 4 ? "50 100 150 100\r\n" : "100 150 200 100\r\n";
    const QString archive = infoZipSkin(path("Tavik.ykm"), scheme);

    importColorSkin(archive, 1);

    EXPECT_EQ(messageTexts(), QStringList{"Cannot import color skin (.ykm) file. The file may be corrupt."});
    EXPECT_EQ(ElementColors, colors);
    // The pictures are set even though the scheme fails; only the colours are held back.
    EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), path("Tavik/SkinApplicationImage.jpg"));
    EXPECT_EQ(form_->ResourceList->valueAt(SkinMenuIdleImage), path("Tavik/SkinMenuIdleImage.jpg"));
}

TEST_F(Import, AColourSkinThatCannotBeReadOrHasNoSchemeFails)
{
    writeBytes(path("Broken.ykm"), "not an archive");
    importColorSkin(path("Broken.ykm"), 1);
    EXPECT_EQ(messageTexts(), QStringList{SkinFileError});
    // An archive that cannot be read fails before the picture slots are touched, unlike the case
    // below.
    EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), "");
    dialogs_.clear();

    // A scheme an earlier import left in the folder is not this skin's.
    writeBytes(path("Old/SkinScheme.col"), schemeText("001 001 001 100"));
    // Extracts into the folder Old, next to the planted scheme, but brings no scheme itself.
    writeBytes(path("Old.ykm"), ziptest::rawZip({RawMember("SkinApplicationImage.jpg", "x")}));
    importColorSkin(path("Old.ykm"), 1);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("Cannot open file")) << messageTexts()[0].toStdString();
    // The planted scheme would have made every element MakeColor(1, 1, 1).
    EXPECT_NE(ElementColors[0], MakeColor(1, 1, 1));
    EXPECT_EQ(form_->ResourceList->valueAt(SkinApplicationImage), path("Old/SkinApplicationImage.jpg"));
}

} // namespace
} // namespace lumarq
