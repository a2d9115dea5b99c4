/*
 * Checks the random names, folders and file names made by Utils, the folders against the real file
 * system. Each folder test works inside a QTemporaryDir of its own, so what it makes goes away
 * with the test. TemporaryFolder is left by the end of its scope, by an exception and after an
 * explicit remove. The fallback test changes TMPDIR for the whole process and, when run as root,
 * forks a child that gives up its rights.
 */
#include "Printers.h"

#include "platform/text/Failure.h"
#include "theme-editor/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumarq {
namespace {

TEST(RandomNameChar, DrawsDigitsAndCapitalsAlike)
{
    int digits = 0;
    QSet<QChar> seen;
    for (int i = 0; i < 4000; ++i) {
        const QChar c = RandomNameChar();
        ASSERT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) << int(c.unicode());
        digits += c.isDigit();
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 36) << "every digit and letter comes up";
    // Half the draws are digits, although there are fewer digits than letters.
    EXPECT_GT(digits, 1800);
    // About 2000 digits are expected with a standard deviation near 32, so a margin of 200 is over
    // six deviations. Drawing evenly from all 36 characters would give about 1111 digits and fail.
    EXPECT_LT(digits, 2200);
}

TEST(MakeUniqueTempDir, MakesANewFolderOfEightCharactersEachTime)
{
    QTemporaryDir base;
    // Neither level exists yet, so the call has to create the parents too.
    const QString parent = base.filePath("missing/parent");
    static const QRegularExpression name("^[0-9A-Z]{8}/$");
    QSet<QString> made;
    for (int i = 0; i < 20; ++i) {
        const QString folder = MakeUniqueTempDir(parent);
        ASSERT_TRUE(folder.startsWith(parent + u'/')) << folder.toStdString();
        EXPECT_TRUE(name.match(folder.mid(parent.size() + 1)).hasMatch()) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
        made.insert(folder);
    }
    EXPECT_EQ(made.size(), 20);
    EXPECT_EQ(QFileInfo(made.values().first()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions()) << "only the user may look inside";
}

TEST(MakeUniqueTempDir, AFolderThatCannotBeMadeFails)
{
    QTemporaryDir base;
    QFile file(base.filePath("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(MakeUniqueTempDir(file.fileName()), text::Failure);
    EXPECT_THROW(MakeUniqueTempDir(QString()), text::Failure) << "never the root folder";
}

TEST(TemporaryFolder, IsRemovedWithWhatItHoldsOnEveryWayOut)
{
    QTemporaryDir base;
    QString kept;
    try {
        TemporaryFolder folder(base.path());
        kept = folder.path();
        QFile file(folder.filePath("config.bfr"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        throw text::Failure("interrupted");
    } catch (const text::Failure&) {
    }
    EXPECT_FALSE(QFileInfo::exists(kept));

    TemporaryFolder folder(base.path());
    kept = folder.path();
    // The destructor still runs after this and has to cope with a folder that is already gone.
    folder.remove();
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// The project's folder may be read-only (here for a user who may not write it) or no
// folder at all: the working folder then goes to the system's temporary folder, and
// only when that cannot take it either does it fail, with both reasons.
TEST(TemporaryFolder, GoesToTheSystemsTemporaryFolderWhenItsFolderCannotTakeIt)
{
    QTemporaryDir base;
    // QTemporaryDir gives access to its owner only, but the child below has to pass through it as
    // another user.
    ASSERT_TRUE(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadOther | QFile::ExeOther));
    const QString system = base.filePath("tmp");
    const QString project = base.filePath("project");
    const QString aFile = base.filePath("a-file");
    ASSERT_TRUE(QDir().mkpath(system) && QDir().mkpath(project));
    ASSERT_TRUE(QFile::setPermissions(system, QFile::ReadOther | QFile::WriteOther | QFile::ExeOther
                                                  | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TMPDIR", QFile::encodeName(system));

    QString kept;
    {
        TemporaryFolder folder(aFile + "/sub");
        kept = folder.path();
        EXPECT_TRUE(kept.startsWith(system + u'/')) << kept.toStdString();
        EXPECT_TRUE(QFileInfo(kept).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(kept));

    // Root may write whatever the permission bits say, so the read-only case needs a child that
    // gives up root. For other users it is left out.
    if (::geteuid() == 0) {
        // A user for whom the project's folder is read-only.
        const pid_t child = ::fork();
        if (child == 0) {
            // The groups go before the user, since after setuid the process may no longer change
            // them. Exit code 90 tells a failed setup from 1, a folder in the wrong place.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(90);
            TemporaryFolder folder(project);
            const bool inSystem = folder.path().startsWith(system + u'/') && QFileInfo(folder.path()).isDir();
            // _exit runs no destructors, so without this call the folder would stay behind and the
            // check for an empty system folder would fail.
            folder.remove();
            ::_exit(inSystem ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

    // With TMPDIR naming a regular file the fallback fails too. The message then gives the
    // requested folder's reason first and the fallback's second.
    qputenv("TMPDIR", QFile::encodeName(aFile));
    try {
        TemporaryFolder folder(aFile + "/sub");
        ADD_FAILURE() << "made " << folder.path().toStdString();
    } catch (const text::Failure& failure) {
        const QStringList lines = failure.message().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2) << failure.what();
        EXPECT_TRUE(lines[0].startsWith("Cannot create folder \"" + aFile + "/sub\". ")) << failure.what();
        EXPECT_TRUE(lines[1].startsWith("Cannot create folder \"" + aFile + "\". ")) << failure.what();
    }
    qunsetenv("TMPDIR");
}

TEST(FileNames, TitlesAndArchiveNames)
{
    EXPECT_EQ(FileNameFromTitle("Night", ".ykm"), "Night.ykm");
    // Each slash, backslash and control character becomes an underscore of its own, so the final
    // CR LF gives two.
    EXPECT_EQ(FileNameFromTitle("a/b\\c\td\r\n", ".ykm"), "a_b_c_d__.ykm");
    EXPECT_EQ(FileNameFromTitle("Ночь & день", ".wtz"), "Ночь & день.wtz");

    // Only the last extension is taken off. Where there is none, or nothing would be left before
    // it, the folder is the full file name plus _files, so it cannot clash with the file itself.
    const struct {
        const char* path;
        const char* name;
        const char* folder; // relative to /x
    } cases[] = {
        {"/x/Blue.ykm", "Blue", "Blue"},
        {"/x/a.ykm.ykm", "a.ykm", "a.ykm"},
        {"/x/Night.wtz", "Night", "Night"},
        {"/x/Night", "Night", "Night_files"},
        {"/x/.wtz", "", ".wtz_files"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameBeforeExtension(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractionFolder(c.path), QStringLiteral("/x/") + c.folder) << c.path;
    }
}

TEST(SingleLine, ControlCharactersBecomeBlanks)
{
    EXPECT_EQ(SingleLine("Night\r\nDay\tx\x01y"), "Night  Day x y");
    EXPECT_EQ(SingleLine("Ночь"), "Ночь");
}

} // namespace
} // namespace lumarq
