#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmAssociation.h"
#include "scheme-editor/modAssociate.h"
#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"
#include "platform/win32/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <cstdlib>
#include <vector>

namespace tavik::testing {
namespace {

// The association's keys below HKEY_CLASSES_ROOT, read as the program reads them.
QString classesValue(const QString& key)
{
    return GetClassesRootValue(key, QString(), ValueKind::Text).toText();
}

bool classesKeyExists(const QString& key)
{
    win32::HKEY opened = 0;
    const QByteArray path = key.toLatin1();
    if (win32::RegOpenKeyExA(win32::HKEY_CLASSES_ROOT, path.constData(), 0, win32::KEY_ALL_ACCESS, &opened)
        != win32::ERROR_SUCCESS)
        return false;
    win32::RegCloseKey(opened);
    return true;
}

void setClassesValue(const QString& key, const QString& value)
{
    win32::HKEY opened = 0;
    const QByteArray path = key.toLatin1();
    const QByteArray data = value.toLatin1();
    ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_CLASSES_ROOT, path.constData(), 0, nullptr,
                  win32::REG_OPTION_NON_VOLATILE, win32::KEY_ALL_ACCESS, nullptr, &opened, nullptr),
        win32::ERROR_SUCCESS);
    win32::RegSetValueExA(opened, "", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(data.constData()),
        static_cast<win32::DWORD>(data.size() + 1));
    win32::RegCloseKey(opened);
}

const char* const AssociationKeys[] = {
    ".col",
    "Tavik.FileColourScheme",
    "Tavik.FileColourScheme\\shell",
    "Tavik.FileColourScheme\\shell\\open",
    "Tavik.FileColourScheme\\shell\\open\\command",
    "Tavik.FileColourScheme\\DefaultIcon",
};

// The programs started are recorded, not run; the desktop's data folder is the test's own.
class Association : public TavikTest {
protected:
    Association()
        : previousStarter_(win32::setProgramStarter([this](const QString& program, const QStringList& arguments) {
            started.push_back(QStringList{program} + arguments);
            return std::optional<qint64>(4711);
        }))
        , previousDataHome_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("share"))));
    }
    ~Association() override
    {
        win32::setProgramStarter(previousStarter_);
        if (previousDataHome_.isNull())
            unsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previousDataHome_);
    }

    // The program as the desktop knows it once installed.
    void installDesktopEntry() const
    {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("share/applications"))));
        writeFile(QStringLiteral("share/applications/tavik.desktop"), "[Desktop Entry]\nType=Application\n");
    }

    // The dialog loaded in that language, its row ticked or not, then OK.
    static void confirm(const QString& word, std::optional<bool> tick)
    {
        Language = word;
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        if (tick)
            dialog.lwType.ListItems(1).setChecked(*tick);
        dialog.cmdOK.Click();
        forms::testing::settle();
        EXPECT_FALSE(forms::isLoaded<frmAssociation>());
    }

    static QString programFile() { return QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath(); }

    std::vector<QStringList> started;

private:
    win32::ProgramStarter previousStarter_;
    QByteArray previousDataHome_;
};

TEST_F(Association, TheDialogFollowsTheLanguageWithOneRowForColFiles)
{
    const struct {
        const char* word;
        const char* caption;
        const char* header3;
        const char* description;
    } cases[] = {
        {"Czech", "Asociace souboru", "Přípony", "Soubor barevného schéma"},
        {"English", "File Association", "File extensions", "File Colour Scheme"},
        {"Deutsch", "Datei Assoziation", "Dateinameerweiterunge", "Datei farbig schema"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Language = QString::fromUtf8(c.word);
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        EXPECT_EQ(dialog.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.lwType.ColumnHeaders(3).Text(), QString::fromUtf8(c.header3));
        ASSERT_EQ(dialog.lwType.ListItems.Count(), 1);
        const forms::ListItem& row = dialog.lwType.ListItems(1);
        EXPECT_EQ(row.Text(), "COL");
        EXPECT_EQ(row.SubItems(1), QString::fromUtf8(c.description));
        EXPECT_EQ(row.SubItems(2), "COL");
        EXPECT_EQ(row.SmallIcon(), 1);
        dialog.Unload();
        forms::testing::settle();
    }
}

// The row is ticked for any program associated with ".col" files, this one or another.
TEST_F(Association, TheRowIsTickedWhileColFilesHaveAnyAssociation)
{
    const struct {
        const char* name;
        const char* value; // nullptr: no ".col" key
        bool ticked;
    } cases[] = {
        {"None", nullptr, false},
        {"Empty", "", false},
        {"Tavik", "Tavik.FileColourScheme", true},
        {"AnotherProgram", "Other.Colours", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32::useMemoryRegistry();
        if (c.value)
            setClassesValue(QStringLiteral(".col"), QString::fromLatin1(c.value));
        Language = QStringLiteral("English");
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        EXPECT_EQ(dialog.lwType.ListItems(1).Checked(), c.ticked);
        dialog.window()->close();
        forms::testing::settle();
        EXPECT_FALSE(forms::isLoaded<frmAssociation>());
        // Closing by the close box writes nothing.
        EXPECT_EQ(classesKeyExists(QStringLiteral(".col")), c.value != nullptr);
        EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme")));
    }
    EXPECT_TRUE(started.empty());
}

TEST_F(Association, OkWithTheRowTickedAssociatesColFilesWithTheRunningProgram)
{
    setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
    confirm(QStringLiteral("Czech"), std::nullopt);
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "Tavik.FileColourScheme");
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme")), "Tavik File Colour Scheme");
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\open\\command")),
        u'"' + programFile() + QStringLiteral("\" %1"));
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\DefaultIcon")), programFile() + QStringLiteral(",0"));
    // No desktop entry is installed: the desktop is left alone.
    EXPECT_TRUE(started.empty());
}

// The desktop's own default program for the type follows a tick, as data to xdg-mime.
TEST_F(Association, ATickMakesTheInstalledProgramTheDesktopsDefault)
{
    installDesktopEntry();
    confirm(QStringLiteral("English"), true);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("xdg-mime"), QStringLiteral("default"),
                              QStringLiteral("tavik.desktop"), QStringLiteral("application/x-orvalin-color-scheme")}));
    confirm(QStringLiteral("English"), false);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(Association, AnAssociationThatCannotBeStoredIsToldOnceTheDialogHasClosed)
{
    win32::failRegistryWrites(true);
    bool openWhileTold = true;
    dialogs.answer(dialogs::Answer::Ok).whileOpen([&] { openWhileTold = forms::isLoaded<frmAssociation>(); });
    confirm(QStringLiteral("Deutsch"), true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, settingsWriteNotice("Deutsch", QString()).text);
    EXPECT_EQ(dialogs.messages()[0].title, "Fehler");
    EXPECT_FALSE(openWhileTold);
    win32::failRegistryWrites(false);
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "");
}

TEST_F(Association, OkWithTheRowUntickedRemovesEveryKeyOfTheAssociation)
{
    confirm(QStringLiteral("English"), true);
    for (const char* key : AssociationKeys)
        EXPECT_TRUE(classesKeyExists(QString::fromLatin1(key))) << key;
    confirm(QStringLiteral("English"), false);
    for (const char* key : AssociationKeys)
        EXPECT_FALSE(classesKeyExists(QString::fromLatin1(key))) << key;
    // Unticked with nothing to remove, OK still goes through.
    confirm(QStringLiteral("English"), false);
    EXPECT_FALSE(classesKeyExists(QStringLiteral(".col")));
}

// A key that cannot be deleted is passed over and the others go.
TEST_F(Association, RemovingPassesOverAKeyThatCannotBeDeleted)
{
    CreateAssociation(SchemeProgID, QStringLiteral(".col"), SchemeDescription, QStringLiteral("icon"), QString());
    setClassesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\edit\\command"), QStringLiteral("editor"));
    RemoveAssociation(SchemeProgID, QStringLiteral(".col"));
    EXPECT_FALSE(classesKeyExists(QStringLiteral(".col")));
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme\\DefaultIcon")));
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme\\shell\\open")));
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\edit\\command")), "editor");
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme")), "Tavik File Colour Scheme");
}

TEST_F(Association, CreateAssociationWritesWhatItIsGiven)
{
    const QString program = programFile();
    const struct {
        const char* name;
        QString progId;
        QString icon;
        QString arguments;
        QString command; // "" when nothing is written
        bool iconKey;
    } cases[] = {
        {"NoArguments", QStringLiteral("Test.Type"), QStringLiteral("/icons/a.png"), QString(),
            u'"' + program + QStringLiteral("\" %1"), true},
        {"ArgumentsTrimmed", QStringLiteral("Test.Type"), QStringLiteral("/icons/a.png"),
            QStringLiteral("  --open \"%1\"  "), u'"' + program + QStringLiteral("\" --open \"%1\""), true},
        {"NoIcon", QStringLiteral("Test.Type"), QString(), QString(), u'"' + program + QStringLiteral("\" %1"), false},
        {"NoProgID", QString(), QStringLiteral("/icons/a.png"), QString(), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32::useMemoryRegistry();
        CreateAssociation(c.progId, QStringLiteral(".tst"), QStringLiteral("Test files"), c.icon, c.arguments);
        if (c.command.isEmpty()) {
            EXPECT_FALSE(classesKeyExists(QStringLiteral(".tst")));
            continue;
        }
        EXPECT_EQ(classesValue(QStringLiteral(".tst")), c.progId);
        EXPECT_EQ(classesValue(c.progId), "Test files");
        EXPECT_EQ(classesValue(c.progId + QStringLiteral("\\shell\\open\\command")), c.command);
        EXPECT_EQ(classesKeyExists(c.progId + QStringLiteral("\\DefaultIcon")), c.iconKey);
        if (c.iconKey) {
            EXPECT_EQ(classesValue(c.progId + QStringLiteral("\\DefaultIcon")), c.icon);
        }
    }
}

TEST_F(Association, AFolderGetsOneTrailingSeparator)
{
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/opt/tavik")), "/opt/tavik/");
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/opt/tavik/")), "/opt/tavik/");
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/")), "/");
    const ProgramFile file{QStringLiteral("/opt/my tools/"), QStringLiteral("tavik")};
    EXPECT_EQ(openCommand(file, QString()), "\"/opt/my tools/tavik\" %1");
    EXPECT_EQ(programIcon(file), "/opt/my tools/tavik,0");
}

// Return presses OK; Escape closes the dialog as its close box does, writing nothing.
TEST_F(Association, ReturnIsOkAndEscapeChangesNothing)
{
    Language = QStringLiteral("English");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Escape");
        setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        ASSERT_TRUE(dialog.lwType.ListItems(1).Checked());
        press(dialog, key);
        forms::testing::settle();
        EXPECT_FALSE(forms::isLoaded<frmAssociation>());
        EXPECT_EQ(classesValue(QStringLiteral(".col")),
                  key == Qt::Key_Return ? "Tavik.FileColourScheme" : "Other.Colours");
    }
}

// With a language word other than the three there is no row: nothing is ticked and OK
// only closes the dialog.
TEST_F(Association, WithoutARowOkChangesNothing)
{
    setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
    Language = QStringLiteral("other");
    frmAssociation& dialog = forms::form<frmAssociation>();
    dialog.Show();
    EXPECT_EQ(dialog.Caption(), "Asociace souboru");
    EXPECT_EQ(dialog.lwType.ColumnHeaders(3).Text(), QString::fromUtf8("Přípona"));
    EXPECT_EQ(dialog.lwType.ListItems.Count(), 0);
    dialog.cmdOK.Click();
    forms::testing::settle();
    EXPECT_FALSE(forms::isLoaded<frmAssociation>());
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "Other.Colours");
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme")));
}

} // namespace
} // namespace tavik::testing
