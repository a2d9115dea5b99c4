/*
 * Checks ShellExecuteA, startProgram and runProgram against temporary folders, replaceable
 * handlers and small shell scripts. The ShellExecuteA tests route each opened URL into a list
 * through setUrlOpener, then compare that list and the returned code. The program tests mostly run
 * real scripts and read back what these received, while the last two swap in recorders instead.
 * Handlers, PATH and the current folder outlive a single test, so whatever a test replaces has to
 * be put back before it ends.
 */
#include "platform/win32/Shell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace win32 {
namespace {

// Records what would have been opened instead of starting the desktop's programs.
class ShellTest : public ::testing::Test {
protected:
    // The lambda captures this while opened_ and accept_ are not yet constructed. That works
    // because setting the opener comes first and the lambda touches them only when an address is
    // opened later.
    ShellTest()
        : previous_(setUrlOpener([this](const QUrl& url) {
            // Recorded before the answer is given, so a refused address is in the list too.
            opened_.append(url);
            return accept_;
        }))
    {
    }
    // The destructor body runs before the members are destroyed, so the opener that points into
    // this object is gone before its list is.
    ~ShellTest() override { setUrlOpener(previous_); }

    static HINSTANCE open(const QByteArray& file, const char* operation = nullptr, const char* directory = nullptr)
    {
        // constData() of an empty QByteArray points to an empty string, never to null, so a null
        // file name can't be tested through this helper.
        return ShellExecuteA(0, operation, file.constData(), nullptr, directory, SW_SHOWNORMAL);
    }

    QString makeFile(const QString& name) const
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    UrlOpener previous_;
    QList<QUrl> opened_;
    bool accept_ = true;
    QTemporaryDir dir_;
};

struct AddressCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    QByteArray address;
    QUrl url;
};

class ShellAddresses : public ShellTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ShellAddresses, GoWholeToTheOpener)
{
    EXPECT_GT(open(GetParam().address), 32u);
    EXPECT_EQ(opened_, QList<QUrl>{GetParam().url});
}

// The NonAscii literal is split after \x8C because a hex escape takes every hex digit that
// follows, and the "e" would be read as part of it. The bytes C4 8C and C5 A1 are the UTF-8 forms
// of Č and š.
INSTANTIATE_TEST_SUITE_P(Addresses, ShellAddresses,
    ::testing::Values(
        AddressCase{"HomePage", "https://tavik.example.org/", QUrl("https://tavik.example.org/")},
        AddressCase{"Mail", "mailto:jan.novak@example.org", QUrl("mailto:jan.novak@example.org")},
        AddressCase{"ShellCharacters", "https://example.org/a b;rm -rf ~&x=$(id)`id`|cat",
            QUrl("https://example.org/a b;rm -rf ~&x=$(id)`id`|cat", QUrl::TolerantMode)},
        AddressCase{"Quotes", "https://example.org/?q=\"a' b\"", QUrl("https://example.org/?q=\"a' b\"", QUrl::TolerantMode)},
        AddressCase{"NonAscii", "https://example.org/\xC4\x8C" "e\xC5\xA1tina", QUrl(QStringLiteral("https://example.org/Čeština"))},
        AddressCase{"SchemeWithPlusDotDash", "svn+ssh.x-y://host/repo", QUrl("svn+ssh.x-y://host/repo")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, OpensDocumentsByTheirPath)
{
    const QString document = makeFile(QStringLiteral("Barvy modré; $(id).col"));
    EXPECT_GT(open(QFile::encodeName(document)), 32u);
    // The bare name is resolved against the directory argument, so both calls must give the same
    // file URL.
    EXPECT_GT(open("Barvy modré; $(id).col", "open", QFile::encodeName(dir_.path()).constData()), 32u);
    EXPECT_EQ(opened_, (QList<QUrl>{QUrl::fromLocalFile(document), QUrl::fromLocalFile(document)}));
}

TEST_F(ShellTest, RelativeDocumentsStartAtTheCurrentFolder)
{
    const QString document = makeFile(QStringLiteral("notes.txt"));
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const HINSTANCE result = open("notes.txt");
    // The old folder comes back before the result is checked, so later tests don't run inside a
    // temporary folder that is about to be removed.
    QDir::setCurrent(current);
    EXPECT_GT(result, 32u);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(document)});
}

TEST_F(ShellTest, FailuresAreCodesUpTo32)
{
    struct FailureCase {
        const char* name;
        QByteArray file;
        const char* operation;
        HINSTANCE result;
    };
    const QByteArray folder = QFile::encodeName(dir_.path());
    // The folder itself exists, so "/missing.col" lacks only the file and gives SE_ERR_FNF, while
    // "/missing/a.col" already lacks its parent and gives SE_ERR_PNF. OtherVerb uses a well-formed
    // web address, which leaves the verb as the reason for the refusal.
    const FailureCase cases[] = {
        {"MissingDocument", folder + "/missing.col", nullptr, SE_ERR_FNF},
        {"MissingFolder", folder + "/missing/a.col", nullptr, SE_ERR_PNF},
        {"NothingNamed", "", nullptr, SE_ERR_FNF},
        {"OtherVerb", "https://example.org/", "print", SE_ERR_NOASSOC},
    };
    for (const FailureCase& c : cases)
        EXPECT_EQ(open(c.file, c.operation), c.result) << c.name;
    EXPECT_EQ(ShellExecuteA(0, nullptr, nullptr, nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(ShellTest, OpenVerbIsTheDefault)
{
    // The cast lets the list deduce const char* for its elements; a plain nullptr has a type of
    // its own and would not compile here. "Open" checks that case is ignored.
    for (const char* operation : {static_cast<const char*>(nullptr), "", "open", "Open"})
        EXPECT_GT(open("https://example.org/", operation), 32u) << (operation ? operation : "(none)");
    EXPECT_EQ(opened_.size(), 4);
}

TEST_F(ShellTest, NoProgramForTheAddressIsAFailure)
{
    accept_ = false;
    // The opener is asked once and answers false, which must come back as SE_ERR_NOASSOC.
    EXPECT_EQ(open("gopher://example.org/"), SE_ERR_NOASSOC);
    EXPECT_EQ(opened_.size(), 1);
}

// A script that writes the arguments it got, one a line, beside itself once it has
// them all; startProgram does not wait for it.
class StartProgram : public ::testing::Test {
protected:
    // The default body writes to a .part file and renames it when done, so the .out file appears
    // only once it is complete. Both land beside the script because they are named after $0.
    QString makeScript(const QString& name, bool executable = true,
        const char* body = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" \"$0.out\"\n") const
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Polls every 10 ms for up to 10 seconds; on a timeout the placeholder text makes the
    // comparison fail readably. "one\n" splits into "one" and an empty tail, which is skipped, so
    // empty arguments or ones containing a line break can't be checked this way.
    static QStringList argumentsReceived(const QString& script)
    {
        QFile out(script + QStringLiteral(".out"));
        const QDeadlineTimer deadline(10000);
        while (!out.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        if (!out.open(QIODevice::ReadOnly))
            return {QStringLiteral("(the program did not run)")};
        return QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
};

TEST_F(StartProgram, ArgumentsArriveAsData)
{
    const QString script = makeScript(QStringLiteral("record"));
    // A shell would split these at the spaces and semicolon and expand $(id) and the backquotes;
    // an equal list shows that none of this happened.
    const QStringList arguments{QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{x}"),
        QStringLiteral("a b; rm -rf ~ $(id) `id` | cat \"'"), QStringLiteral("Čeština")};
    const std::optional<qint64> pid = startProgram(script, arguments);
    ASSERT_TRUE(pid.has_value());
    EXPECT_GT(*pid, 0);
    EXPECT_EQ(argumentsReceived(script), arguments);
}

TEST_F(StartProgram, AProgramWithoutAFolderIsLookedForOnThePath)
{
    const QString script = makeScript(QStringLiteral("tavik-test-program"));
    const QByteArray path = qgetenv("PATH");
    // The test folder goes in front and the rest of PATH stays, since the script itself needs to
    // find mv.
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + path);
    const bool started = startProgram(QStringLiteral("tavik-test-program"), {QStringLiteral("one")}).has_value();
    // Restored before the ASSERT, which would leave the function early on failure.
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    EXPECT_EQ(argumentsReceived(script), QStringList{QStringLiteral("one")});
}

TEST_F(StartProgram, NothingStartsWhatIsNoProgram)
{
    const QByteArray path = qgetenv("PATH");
    // With only the test folder on PATH, a bare name can match nothing but the file made below,
    // which lacks the execute permission.
    qputenv("PATH", QFile::encodeName(dir_.path()));
    makeScript(QStringLiteral("not-executable"), false);
    const struct {
        const char* name;
        QString program;
    } cases[] = {
        {"NotOnThePath", QStringLiteral("explorer.exe")},
        {"MissingFile", dir_.filePath(QStringLiteral("missing"))},
        {"NotExecutable", dir_.filePath(QStringLiteral("not-executable"))},
        {"NotExecutableOnThePath", QStringLiteral("not-executable")},
        {"Folder", dir_.path()},
        {"NoName", QString()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(startProgram(c.program, {}).has_value()) << c.name;
    qputenv("PATH", path);
}

// runProgram waits for the program and hands back its output and exit code; what it
// writes to its errors is dropped, and it reads nothing.
TEST_F(StartProgram, ARunGivesTheOutputAndTheExitCode)
{
    // With nothing to read, "read line" fails and its echo is skipped; an inherited input could
    // add a "read:" line or block. The "oops" would likewise spoil the comparison if errors were
    // mixed into the output. Exit code 3 is still a result, not a failed run.
    const QString script = makeScript(QStringLiteral("run"), true,
        "read line && echo \"read: $line\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\necho oops >&2\nexit 3\n");
    const QStringList arguments{QStringLiteral("a b; $(id) `id` | cat \"'"), QStringLiteral("Čeština")};
    const std::optional<ProgramRun> run = runProgram(script, arguments);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exitCode, 3);
    EXPECT_EQ(QString::fromUtf8(run->output).split(u'\n', Qt::SkipEmptyParts), arguments);
}

TEST_F(StartProgram, ARunOfWhatIsNoProgramOrCrashesGivesNothing)
{
    makeScript(QStringLiteral("not-executable"), false);
    // Prints "half" and then kills itself by a signal, so there is no exit code and the partial
    // output must not be returned.
    const QString crashing = makeScript(QStringLiteral("crashing"), true, "echo half\nkill -SEGV $$\n");
    EXPECT_FALSE(runProgram(dir_.filePath(QStringLiteral("missing")), {}).has_value());
    EXPECT_FALSE(runProgram(dir_.filePath(QStringLiteral("not-executable")), {}).has_value());
    EXPECT_FALSE(runProgram(QString(), {}).has_value());
    EXPECT_FALSE(runProgram(crashing, {}).has_value());
}

TEST_F(StartProgram, ARecorderTakesTheRunsAndTheDefaultComesBack)
{
    QStringList ran;
    const ProgramRunner previous = setProgramRunner([&](const QString& program, const QStringList& arguments) {
        // Appending a string and then a list flattens both into one list: "xdg-mime", "query".
        ran << program << arguments;
        return std::optional<ProgramRun>(ProgramRun{0, "tavik.desktop\n"});
    });
    const std::optional<ProgramRun> run = runProgram(QStringLiteral("xdg-mime"), {QStringLiteral("query")});
    // The recorder refers to the local list, so it has to be replaced before the function can
    // return, including through the ASSERT below.
    setProgramRunner(previous);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->output, "tavik.desktop\n");
    EXPECT_EQ(ran, (QStringList{QStringLiteral("xdg-mime"), QStringLiteral("query")}));
    // An empty runner selects the default again. The recorder would have answered with a value
    // even for a missing file, so an empty result shows it is no longer in use.
    setProgramRunner({});
    EXPECT_FALSE(runProgram(dir_.filePath(QStringLiteral("missing")), {}).has_value());
}

TEST_F(StartProgram, ARecorderTakesTheStartsAndTheDefaultComesBack)
{
    QStringList started;
    const ProgramStarter previous = setProgramStarter([&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return std::optional<qint64>(7);
    });
    // An empty optional never equals 7, so this one comparison checks both that a value came back
    // and that it is the recorder's.
    EXPECT_EQ(startProgram(QStringLiteral("xdg-mime"), {QStringLiteral("default")}), 7);
    setProgramStarter(previous);
    EXPECT_EQ(started, (QStringList{QStringLiteral("xdg-mime"), QStringLiteral("default")}));
    setProgramStarter({});
    EXPECT_FALSE(startProgram(dir_.filePath(QStringLiteral("missing")), {}).has_value());
}

} // namespace
} // namespace win32
