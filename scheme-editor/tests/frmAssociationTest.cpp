/*
 * Checks the file association dialog, and the functions beneath it, against a registry in memory
 * and a scripted desktop. The fixture swaps the program starter and runner for lambdas that record
 * their calls, so a test can compare what was run, while desktopDefault plays the desktop's own
 * state. Most tests prepare that state, drive the dialog through confirm() and then look at the
 * registry keys, the recorded calls, the user's list file and the message boxes. The fixture is
 * built once per test, so loops that need a clean start for each case ask for a new registry
 * themselves.
 */
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmAssociation.h"
#include "scheme-editor/modAssociate.h"
#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"
#include "platform/win32/Shell.h"

#include <QCoreApplication>
#include <QDateTime>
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
    // An empty text does not tell a missing key from an empty value; tests that need the
    // difference ask classesKeyExists().
    return GetClassesRootValue(key, QString(), ValueKind::Text).toText();
}

// Opens the key instead of reading a value, so a key whose unnamed value is empty still counts as
// existing.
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

// Creates the key or opens the one already there, and replaces its unnamed value. A failed ASSERT
// returns from this helper only; the calling test runs on, marked as failed.
void setClassesValue(const QString& key, const QString& value)
{
    win32::HKEY opened = 0;
    const QByteArray path = key.toLatin1();
    const QByteArray data = value.toLatin1();
    ASSERT_EQ(win32::RegCreateKeyExA(win32::HKEY_CLASSES_ROOT, path.constData(), 0, nullptr,
                  win32::REG_OPTION_NON_VOLATILE, win32::KEY_ALL_ACCESS, nullptr, &opened, nullptr),
        win32::ERROR_SUCCESS);
    // The size of REG_SZ data includes the terminating null: "Other.Colours" has 13 characters and
    // is stored as 14 bytes.
    win32::RegSetValueExA(opened, "", 0, win32::REG_SZ, reinterpret_cast<const win32::BYTE*>(data.constData()),
        static_cast<win32::DWORD>(data.size() + 1));
    win32::RegCloseKey(opened);
}

// Parents are listed as well as the innermost keys, so that a removal which clears the leaves and
// leaves an empty parent behind is noticed.
const char* const AssociationKeys[] = {
    ".col",
    "Tavik.FileColourScheme",
    "Tavik.FileColourScheme\\shell",
    "Tavik.FileColourScheme\\shell\\open",
    "Tavik.FileColourScheme\\shell\\open\\command",
    "Tavik.FileColourScheme\\DefaultIcon",
};

// xdg-mime as the tests' desktop answers it, its default program for the type kept
// here; none is run. The desktop's folders are the test's own.
class Association : public TavikTest {
protected:
    // Each setter returns the handler it replaces, which is kept for the destructor. The lambdas
    // capture this, so they must not stay installed longer than the fixture lives.
    Association()
        : previousStarter_(win32::setProgramStarter([this](const QString& program, const QStringList& arguments) {
            started.push_back(QStringList{program} + arguments);
            return std::optional<qint64>(4711);
        }))
        , previousRunner_(win32::setProgramRunner([this](const QString& program, const QStringList& arguments) {
            return xdgMime(program, arguments);
        }))
    {
        // An unset variable is saved as nullopt, apart from one set to an empty text, so that the
        // destructor can unset it again instead of leaving it empty.
        for (const char* variable : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"})
            savedEnvironment_.emplace_back(variable, qEnvironmentVariableIsSet(variable)
                    ? std::optional(qgetenv(variable)) : std::nullopt);
        // The temporary folder is a member of the base class and therefore exists by now, so
        // path() can be used here.
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("share"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path(QStringLiteral("system"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        QDir().mkpath(path(QStringLiteral("config")));
    }
    ~Association() override
    {
        // This body runs before the base class destructor, so the lambdas that hold this are
        // already out when that one resets the program and settles its events.
        win32::setProgramStarter(previousStarter_);
        win32::setProgramRunner(previousRunner_);
        for (const auto& [variable, value] : savedEnvironment_) {
            if (value)
                qputenv(variable, *value);
            else
                unsetenv(variable);
        }
    }

    // A program as the desktop knows it once installed.
    void installDesktopEntry(const QString& name = QStringLiteral("tavik.desktop")) const
    {
        // mkpath() also succeeds when the folder is there already, so several entries can be
        // installed one after another.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("share/applications"))));
        writeFile(QStringLiteral("share/applications/") + name, "[Desktop Entry]\nType=Application\n");
    }

    QString mimeAppsList() const { return path(QStringLiteral("config/mimeapps.list")); }

    // The dialog loaded in that language, its row ticked or not, then OK.
    static void confirm(const QString& word, std::optional<bool> tick)
    {
        // The word has to be in place before the form is created, because the dialog takes its
        // texts from it while loading.
        Language = word;
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        // With nullopt the row keeps the tick the dialog gave it from the registry, which lets a
        // test confirm the dialog as it came up.
        if (tick)
            dialog.lwType.ListItems(1).setChecked(*tick);
        dialog.cmdOK.Click();
        forms::testing::settle();
        // OK unloads the form, so the check asks by type and no longer uses the reference taken
        // above.
        EXPECT_FALSE(forms::isLoaded<frmAssociation>());
    }

    // Under test the running program is the test executable, so its path is the one expected in
    // the open command and the icon.
    static QString programFile() { return QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath(); }

    static QString keptDefault()
    {
        // The value sits under the ProgID key itself, so it goes when an untick removes that key
        // and stays as long as the key does.
        return GetClassesRootValue(SchemeProgID, QStringLiteral("DesktopDefault"), ValueKind::Text).toText();
    }

    std::vector<QStringList> started;
    // What xdg-mime was run with, and how the desktop answers.
    std::vector<QStringList> ran;
    bool xdgMimeMissing = false;
    bool xdgMimeFails = false;
    QString desktopDefault;

private:
    // Plays the desktop for the two xdg-mime calls the tests expect: a query answers with
    // desktopDefault, and a set changes it, so that a later query sees the result of an earlier
    // set. Any other command line fails the test.
    std::optional<win32::ProgramRun> xdgMime(const QString& program, const QStringList& arguments)
    {
        // Recorded before any answer is chosen, so an attempt counts even when the program is
        // played as missing.
        ran.push_back(QStringList{program} + arguments);
        EXPECT_EQ(program, "xdg-mime");
        if (xdgMimeMissing)
            return std::nullopt;
        // QStringList::value() gives an empty text for an index past the end, so a short argument
        // list falls through to the failure below without a range check.
        if (arguments.value(0) == "query" && arguments.value(1) == "default"
            && arguments.value(2) == "application/x-orvalin-color-scheme")
            return win32::ProgramRun{0, desktopDefault.toUtf8() + "\n"};
        if (arguments.value(0) == "default" && arguments.size() == 3
            && arguments.value(2) == "application/x-orvalin-color-scheme") {
            // xdgMimeFails concerns only the set call; the query still answers, so the code under
            // test gets as far as trying to set the default. desktopDefault then stays as it was.
            if (xdgMimeFails)
                return win32::ProgramRun{3, {}};
            desktopDefault = arguments.value(1);
            return win32::ProgramRun{0, {}};
        }
        ADD_FAILURE() << "xdg-mime " << arguments.join(u' ').toStdString();
        return win32::ProgramRun{1, {}};
    }

    win32::ProgramStarter previousStarter_;
    win32::ProgramRunner previousRunner_;
    // The names are pointers to string literals, which live for the whole run, so they need no
    // copy.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> savedEnvironment_;
};

// The program comes first and its arguments follow, the same shape as the entries of ran, so the
// two compare directly.
const QStringList QueryDefault{QStringLiteral("xdg-mime"), QStringLiteral("query"), QStringLiteral("default"),
    QStringLiteral("application/x-orvalin-color-scheme")};

// The call that makes the entry the default: xdg-mime takes the desktop entry before the type.
QStringList makeDefault(const char* entry)
{
    return {QStringLiteral("xdg-mime"), QStringLiteral("default"), QString::fromLatin1(entry),
        QStringLiteral("application/x-orvalin-color-scheme")};
}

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
        // Set anew in each round; the Unload() at the end of the round makes the next form()
        // create a dialog that reads this word.
        Language = QString::fromUtf8(c.word);
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        EXPECT_EQ(dialog.Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.lwType.ColumnHeaders(3).Text(), QString::fromUtf8(c.header3));
        ASSERT_EQ(dialog.lwType.ListItems.Count(), 1);
        const forms::ListItem& row = dialog.lwType.ListItems(1);
        EXPECT_EQ(row.Text(), "COL");
        EXPECT_EQ(row.SubItems(1), QString::fromUtf8(c.description));
        // Column headers count from 1 and include the row's own text, sub-items count from the
        // second column: header 3 stands above SubItems(2).
        EXPECT_EQ(row.SubItems(2), "COL");
        EXPECT_EQ(row.SmallIcon(), 1);
        dialog.Unload();
        forms::testing::settle();
    }
}

// The row is ticked for any program associated with ".col" files, this one or another.
TEST_F(Association, TheRowIsTickedWhileColFilesHaveAnyAssociation)
{
    // The "Empty" case shows that the tick depends on the value and not on the key: ".col" exists
    // there but names no program, and the row stays unticked.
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
        // Without a new registry the value of the case before would still be there.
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
    EXPECT_TRUE(ran.empty());
}

TEST_F(Association, OkWithTheRowTickedAssociatesColFilesWithTheRunningProgram)
{
    setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
    // The other program's association has ticked the row already, so OK alone, with the row
    // untouched, is enough to take the files over.
    confirm(QStringLiteral("Czech"), std::nullopt);
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "Tavik.FileColourScheme");
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme")), "Tavik File Colour Scheme");
    // The path is quoted because a folder name may hold spaces; the %1 after it stands outside the
    // quotes.
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\open\\command")),
        u'"' + programFile() + QStringLiteral("\" %1"));
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\DefaultIcon")), programFile() + QStringLiteral(",0"));
    // No desktop entry is installed: the desktop is left alone (and the user told).
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(started.empty());
}

// The desktop's default for the type follows a tick, as data to xdg-mime, and the one
// it replaced is kept beside the association's keys until an untick gives it back. A
// second tick finds Tavik the default and keeps the first one's.
TEST_F(Association, ATickMakesTavikTheDesktopsDefaultAndAnUntickGivesTheOneBefore)
{
    installDesktopEntry();
    installDesktopEntry(QStringLiteral("other.desktop"));
    desktopDefault = QStringLiteral("other.desktop");
    confirm(QStringLiteral("English"), true);
    // The query has to come before the set, since afterwards the desktop would name tavik.desktop
    // and the earlier default would be lost.
    EXPECT_EQ(ran, (std::vector<QStringList>{QueryDefault, makeDefault("tavik.desktop")}));
    EXPECT_EQ(desktopDefault, "tavik.desktop");
    EXPECT_EQ(keptDefault(), "other.desktop");

    // Cleared before each OK, so that the comparison below sees the calls of that OK alone.
    ran.clear();
    confirm(QStringLiteral("English"), true);
    EXPECT_EQ(ran, (std::vector<QStringList>{QueryDefault, makeDefault("tavik.desktop")}));
    // The second query answered tavik.desktop. Had that answer been stored, the untick would have
    // had no other program to go back to.
    EXPECT_EQ(keptDefault(), "other.desktop");

    ran.clear();
    confirm(QStringLiteral("English"), false);
    // The untick asks first whether Tavik is still the default, and only then sets the kept entry
    // again.
    EXPECT_EQ(ran, (std::vector<QStringList>{QueryDefault, makeDefault("other.desktop")}));
    EXPECT_EQ(desktopDefault, "other.desktop");
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme")));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(started.empty());
}

// A program the user made the default after the tick is theirs: the untick leaves it.
TEST_F(Association, AnUntickLeavesADefaultChosenSince)
{
    installDesktopEntry();
    installDesktopEntry(QStringLiteral("other.desktop"));
    desktopDefault = QStringLiteral("other.desktop");
    confirm(QStringLiteral("English"), true);
    // Assigned directly, this stands for a change made outside the program, which leaves no trace
    // in ran.
    desktopDefault = QStringLiteral("third.desktop");
    ran.clear();
    confirm(QStringLiteral("English"), false);
    // The query answers third.desktop, not tavik.desktop, so no set call follows and the user's
    // choice stands.
    EXPECT_EQ(ran, std::vector<QStringList>{QueryDefault});
    EXPECT_EQ(desktopDefault, "third.desktop");
    EXPECT_TRUE(dialogs.messages().empty());
}

// Where the desktop had no default of another program before the tick, or that
// program is gone, the untick takes Tavik's entry out of the user's list, whose other
// lines stay, and runs nothing.
TEST_F(Association, WithoutADefaultBeforeAnUntickTakesTavikOutOfTheUsersList)
{
    // The type appears in two sections, so the test also shows that only the line under [Default
    // Applications] is taken out. The comment, the added association and the text/plain line have
    // to come through byte for byte.
    const QByteArray list = "# mine\n[Added Associations]\napplication/x-orvalin-color-scheme=tavik.desktop;\n"
                            "[Default Applications]\ntext/plain=gedit.desktop\n"
                            "application/x-orvalin-color-scheme=tavik.desktop\n";
    const QByteArray untouched = "# mine\n[Added Associations]\napplication/x-orvalin-color-scheme=tavik.desktop;\n"
                                 "[Default Applications]\ntext/plain=gedit.desktop\n";
    // Four ways to have nothing to restore: no default at all, Tavik itself as the default, a path
    // where an entry's name is expected, and an entry removed between the tick and the untick.
    const struct {
        const char* name;
        const char* before; // the desktop's default at the tick
        bool stillInstalled;
    } cases[] = {
        {"None", "", true},
        {"TavikFromTheCacheAlready", "tavik.desktop", true},
        {"NoEntryId", "/usr/bin/other", true},
        {"NoLongerInstalled", "other.desktop", false},
    };
    installDesktopEntry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32::useMemoryRegistry();
        // Removed and installed again, so that each case starts with the entry present, whatever
        // the case before did to it.
        QFile::remove(path(QStringLiteral("share/applications/other.desktop")));
        installDesktopEntry(QStringLiteral("other.desktop"));
        desktopDefault = QString::fromLatin1(c.before);
        confirm(QStringLiteral("English"), true);
        // Only now, after the tick, so that the entry was installed when it was the default and is
        // missing when the untick looks for it.
        if (!c.stillInstalled)
            QFile::remove(path(QStringLiteral("share/applications/other.desktop")));
        // The scripted xdg-mime writes no file, so the list a real desktop would hold after the
        // tick is put there by hand.
        writeFile(QStringLiteral("config/mimeapps.list"), list);
        ran.clear();
        confirm(QStringLiteral("English"), false);
        // Not even a query is run; the list file alone decides.
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(bytesOf(mimeAppsList()), untouched);
        // Nothing of Tavik's left: nothing written.
        const QDateTime written = QFileInfo(mimeAppsList()).lastModified();
        confirm(QStringLiteral("English"), false);
        // The time is compared as well as the bytes, because a rewrite with the same content would
        // not show in the bytes.
        EXPECT_EQ(QFileInfo(mimeAppsList()).lastModified(), written);
        EXPECT_EQ(bytesOf(mimeAppsList()), untouched);
    }
    QFile::remove(mimeAppsList());
    confirm(QStringLiteral("English"), false);
    EXPECT_FALSE(QFileInfo::exists(mimeAppsList())) << "no list is made";
    EXPECT_TRUE(dialogs.messages().empty());
}

// One box for each OK whose desktop side failed, after the dialog has closed; the
// association in the settings is written or removed all the same.
TEST_F(Association, ADesktopThatCannotBeSetIsToldOncePerOk)
{
    // The first three cases fail while ticking, the last three while unticking. Each reason is a
    // fragment that the box's text must contain, in the language of that case.
    const struct {
        const char* name;
        const char* language;
        bool tick;
        bool entryInstalled;
        bool missing;
        bool fails;
        bool readOnlyList;
        const char* reason;
        const char* title;
    } cases[] = {
        {"NotInstalled", "English", true, false, false, false, false, "tavik.desktop is not installed", "Error"},
        {"NoXdgMime", "Deutsch", true, true, true, false, false, "xdg-mime (Paket xdg-utils) fehlt", "Fehler"},
        {"DefaultFails", "Czech", true, true, false, true, false, "xdg-mime (balík xdg-utils) chybí", "Chyba"},
        {"RestoreWithoutXdgMime", "English", false, true, true, false, false, "xdg-mime (package xdg-utils)", "Error"},
        {"RestoreFails", "Czech", false, true, false, true, false, "xdg-mime (balík xdg-utils) chybí", "Chyba"},
        {"ListReadOnly", "English", false, true, false, false, true, "The file cannot be saved:", "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32::useMemoryRegistry();
        dialogs.clear();
        // Entries, switches and the list outlast a round, so each case sets them all again before
        // its own conditions apply.
        QFile::remove(path(QStringLiteral("share/applications/tavik.desktop")));
        if (c.entryInstalled)
            installDesktopEntry();
        installDesktopEntry(QStringLiteral("other.desktop"));
        xdgMimeMissing = false;
        xdgMimeFails = false;
        QFile::remove(mimeAppsList());
        // An untick needs a tick before it that went through, so the failures are switched on only
        // after this block. The ASSERT makes sure no box from the preparation is counted later.
        if (!c.tick) {
            // Ticked earlier with the other program the default, or with none.
            desktopDefault = c.readOnlyList ? QString() : QStringLiteral("other.desktop");
            confirm(QStringLiteral("English"), true);
            ASSERT_TRUE(dialogs.messages().empty());
        }
        if (c.readOnlyList) {
            writeFile(QStringLiteral("config/mimeapps.list"),
                "[Default Applications]\napplication/x-orvalin-color-scheme=tavik.desktop\n");
            QFile::setPermissions(mimeAppsList(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        xdgMimeMissing = c.missing;
        xdgMimeFails = c.fails;
        // Starts as true, so that the check in the first round fails if the callback never runs.
        bool openWhileTold = true;
        // Two OKs in a row: the number of boxes must be 1 and then 2, so a failure is told again
        // for a new OK but not twice for the same one.
        for (int ok = 1; ok <= 2; ++ok) {
            // The callback runs while the box is open and notes whether the dialog is still loaded
            // at that moment; after confirm() has returned it would be too late to tell.
            dialogs.answer(dialogs::Answer::Ok).whileOpen([&] { openWhileTold = forms::isLoaded<frmAssociation>(); });
            confirm(QString::fromLatin1(c.language), c.tick);
            // An ASSERT, because back() on an empty list of messages would be undefined behaviour.
            ASSERT_EQ(dialogs.messages().size(), static_cast<std::size_t>(ok));
            const dialogs::MessageBox told = dialogs.messages().back();
            EXPECT_TRUE(told.text.contains(QString::fromUtf8(c.reason))) << told.text.toStdString();
            EXPECT_EQ(told.title, QString::fromLatin1(c.title));
            EXPECT_EQ(told.icon, dialogs::Icon::Warning);
            EXPECT_FALSE(openWhileTold);
        }
        // The desktop's failure does not hold back the settings: after a tick the keys are there,
        // after an untick they are gone.
        EXPECT_EQ(classesKeyExists(QStringLiteral("Tavik.FileColourScheme\\shell\\open\\command")), c.tick);
        EXPECT_EQ(classesKeyExists(QStringLiteral(".col")), c.tick);
        // Since the desktop could not be given its default back, the value outlives the removal of
        // the other keys and a later untick can try again. The read-only case had no default to
        // keep.
        if (!c.tick && !c.readOnlyList) {
            EXPECT_EQ(keptDefault(), "other.desktop") << "kept for the next untick";
        }
        if (c.readOnlyList) {
            EXPECT_TRUE(dialogs.messages().back().text.contains(mimeAppsList()));
        }
        // Makes the list writable again for the next round. In the cases that have no list the
        // call only returns false.
        QFile::setPermissions(mimeAppsList(), QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_TRUE(started.empty());
}

// The whole box, as an English user reads it.
TEST_F(Association, TheNoticeSaysWhatTheDesktopLacks)
{
    // No desktop entry has been installed in this test, and that is what the box has to report.
    confirm(QStringLiteral("English"), true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
        "The desktop cannot be set to open *.col files with Tavik:\r\n"
        "Tavik's desktop entry tavik.desktop is not installed.\r\n\r\n"
        "The association is kept in the program's settings only.");
}

TEST_F(Association, AnAssociationThatCannotBeStoredIsToldOnceTheDialogHasClosed)
{
    // The desktop side is made ready in full, so that the single box expected below can only come
    // from the settings.
    installDesktopEntry();
    installDesktopEntry(QStringLiteral("other.desktop"));
    desktopDefault = QStringLiteral("other.desktop");
    win32::failRegistryWrites(true);
    bool openWhileTold = true;
    dialogs.answer(dialogs::Answer::Ok).whileOpen([&] { openWhileTold = forms::isLoaded<frmAssociation>(); });
    confirm(QStringLiteral("Deutsch"), true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The expected text comes from the program's own function for the notice, so the test follows
    // its wording and checks only that this notice is the one shown.
    EXPECT_EQ(dialogs.messages()[0].text, settingsWriteNotice("Deutsch", QString()).text);
    EXPECT_EQ(dialogs.messages()[0].title, "Fehler");
    EXPECT_FALSE(openWhileTold);
    win32::failRegistryWrites(false);
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "");
}

TEST_F(Association, OkWithTheRowUntickedRemovesEveryKeyOfTheAssociation)
{
    confirm(QStringLiteral("English"), true);
    // Each key is first seen to exist; otherwise the checks after the untick would also pass for a
    // key that was never created.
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
    // A second verb below the same shell key, which the association did not create. It keeps shell
    // and the ProgID key from being empty, so these two cannot be deleted.
    setClassesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\edit\\command"), QStringLiteral("editor"));
    RemoveAssociation(SchemeProgID, QStringLiteral(".col"));
    EXPECT_FALSE(classesKeyExists(QStringLiteral(".col")));
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme\\DefaultIcon")));
    // The open branch lies beside edit, so its removal shows that the work went on past the keys
    // that had to stay.
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme\\shell\\open")));
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme\\shell\\edit\\command")), "editor");
    EXPECT_EQ(classesValue(QStringLiteral("Tavik.FileColourScheme")), "Tavik File Colour Scheme");
}

TEST_F(Association, CreateAssociationWritesWhatItIsGiven)
{
    const QString program = programFile();
    // Without arguments the command gets %1. Given arguments take its place, trimmed at both ends
    // with their inner quotes kept: "  --open "%1"  " becomes --open "%1" after the quoted
    // program.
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
        // An empty command marks the case without a ProgID: nothing at all may be written, not
        // even the extension's key, and the checks below would have no key name to use.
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
    // A separator is added only where none stands at the end, so a second call changes nothing and
    // the root folder stays "/" instead of becoming "//".
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/opt/tavik")), "/opt/tavik/");
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/opt/tavik/")), "/opt/tavik/");
    EXPECT_EQ(withTrailingSeparator(QStringLiteral("/")), "/");
    // The folder carries its separator already, so folder and name are simply joined: "/opt/my
    // tools/" and "tavik" give "/opt/my tools/tavik". The command quotes the result, the icon text
    // does not.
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
        // Written in each round, so that both keys start from the other program's association,
        // whatever the round before stored.
        setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
        frmAssociation& dialog = forms::form<frmAssociation>();
        dialog.Show();
        // The row must start ticked, since Return then stores Tavik's association without any
        // change to the row.
        ASSERT_TRUE(dialog.lwType.ListItems(1).Checked());
        press(dialog, key);
        forms::testing::settle();
        EXPECT_FALSE(forms::isLoaded<frmAssociation>());
        EXPECT_EQ(classesValue(QStringLiteral(".col")),
                  key == Qt::Key_Return ? "Tavik.FileColourScheme" : "Other.Colours");
    }
}

// With a language word other than the three the texts stay as created and the row is
// described in Czech like them; it is ticked and stored as in every language.
TEST_F(Association, AnotherLanguageWordGivesTheCzechRow)
{
    setClassesValue(QStringLiteral(".col"), QStringLiteral("Other.Colours"));
    Language = QStringLiteral("other");
    frmAssociation& dialog = forms::form<frmAssociation>();
    dialog.Show();
    EXPECT_EQ(dialog.Caption(), "Asociace souboru");
    // "Přípona", not the "Přípony" that the word "Czech" gives: the difference shows that no
    // language's texts were applied over those the form was created with.
    EXPECT_EQ(dialog.lwType.ColumnHeaders(3).Text(), QString::fromUtf8("Přípona"));
    ASSERT_EQ(dialog.lwType.ListItems.Count(), 1);
    const forms::ListItem& row = dialog.lwType.ListItems(1);
    EXPECT_EQ(row.Text(), "COL");
    EXPECT_EQ(row.SubItems(1), QString::fromUtf8("Soubor barevného schéma"));
    EXPECT_TRUE(row.Checked()) << "another program has .col files";
    dialog.cmdOK.Click();
    forms::testing::settle();
    EXPECT_FALSE(forms::isLoaded<frmAssociation>());
    EXPECT_EQ(classesValue(QStringLiteral(".col")), "Tavik.FileColourScheme");

    // The same unknown word with the row unticked: the removal does not depend on the language
    // either.
    confirm(QStringLiteral("other"), false);
    EXPECT_FALSE(classesKeyExists(QStringLiteral(".col")));
    EXPECT_FALSE(classesKeyExists(QStringLiteral("Tavik.FileColourScheme")));
}

} // namespace
} // namespace tavik::testing
