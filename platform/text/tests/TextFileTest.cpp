#include "platform/text/Failure.h"
#include "platform/text/Process.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SplitCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsLinesAtCrLfCrOrLf)
{
    EXPECT_EQ(text::splitLines(QString::fromLatin1(GetParam().text)), GetParam().lines);
}

// In LfCrIsTwoEnds the LF ends "a" and the CR then ends an empty line, which gives three lines.
// Empty text gives no line at all, not one empty line.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLines,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"NoFinalTerminator", "a\r\nb", {"a", "b"}},
        SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
        SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
        SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        SplitCase{"EmptyLinesKept", "\r\n\r\nx", {"", "", "x"}},
        SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Reads without text mode or code page, so that the CR LF pairs stay visible to the
    // comparison.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Hidden entries are listed because writeFileAtomic() gives its temporary files names that
    // begin with a dot.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    static struct stat statOf(const QString& file)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st;
    }
    static mode_t modeOf(const QString& file) { return statOf(file).st_mode & 07777; }
    static ino_t inodeOf(const QString& file) { return statOf(file).st_ino; }

    // Whom a child process runs as: root's child drops to nobody, for whom root's
    // every folder is writable no longer; any other user stays who it is.
    static constexpr uid_t nobody = 65534;
    static bool asRoot() { return ::geteuid() == 0; }

    // A file in the fixture that the child's user may write.
    static void giveToChild(const QString& file)
    {
        if (asRoot()) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
        }
    }

    // How the child finds the fixture's folder: as it is, writable by the child's
    // user, or locked (searchable but not writable by it).
    enum class Folder { AsItIs, Writable, Locked };

    // Runs body in a child process and returns its exit code (0 for what the test
    // expects), or 100 plus the signal that ended it.
    int inChild(Folder folder, const std::function<int()>& body)
    {
        const QByteArray name = QFile::encodeName(dir_.path());
        if (folder != Folder::AsItIs) {
            EXPECT_EQ(::chmod(name.constData(), folder == Folder::Writable ? 0777 : asRoot() ? 0755 : 0555), 0);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (folder != Folder::AsItIs && asRoot()
                && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                ::_exit(90);
            if (folder != Folder::AsItIs && ::access(name.constData(), X_OK) != 0)
                ::_exit(91); // the fixture lies below a folder the child cannot enter
            ::_exit(body());
        }
        int status = 0;
        const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
        ::chmod(name.constData(), 0700);
        if (!waited)
            return -1;
        return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : WEXITSTATUS(status);
    }

    // In a child: 0 when the call raised Failure (with this message, if one is
    // given), 1 when it returned, 2 for another message.
    static int failure(const std::function<void()>& call, const QString& message = QString())
    {
        try {
            call();
        } catch (const text::Failure& failure) {
            if (message.isEmpty() || failure.message() == message)
                return 0;
            std::fprintf(stderr, "%s\n", failure.what());
            return 2;
        }
        return 1;
    }

    static void limitFileSize(rlim_t bytes)
    {
        struct rlimit limit { bytes, bytes };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    QTemporaryDir dir_;
};

TEST_F(TextFileTest, WritesCrLfAfterEveryLine)
{
    text::writeLines(path("a.txt"), {"one", "", "three"});
    EXPECT_EQ(bytes(path("a.txt")), QByteArray("one\r\n\r\nthree\r\n"));
    EXPECT_EQ(text::readLines(path("a.txt"), text::unbounded), (QStringList{"one", "", "three"}));
}

TEST_F(TextFileTest, ReplacesWholeAndKeepsPermissionBits)
{
    const QString file = path("a.txt");
    // The first version is longer than the second, so bytes left over from it would show in the
    // comparison.
    text::writeFileAtomic(file, "a much longer first version");
    // 0640 differs from the 0600 that mkostemp() sets and from the 0644 of a new file under the
    // common umask 022, so the check below can tell kept bits from fresh ones.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    text::writeFileAtomic(file, "short");
    EXPECT_EQ(bytes(file), QByteArray("short"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"a.txt"});

    // A scratch file is replaced the same way, only not synced.
    text::writeFileAtomic(file, "scratch", text::Sync::Scratch);
    EXPECT_EQ(bytes(file), QByteArray("scratch"));
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"a.txt"});
}

TEST_F(TextFileTest, WritesThroughASymbolicLink)
{
    text::writeFileAtomic(path("real.txt"), "old");
    ASSERT_TRUE(QFile::link(path("real.txt"), path("link.txt")));
    text::writeFileAtomic(path("link.txt"), "new");
    // Renaming over the link's own path would turn it into a regular file and leave real.txt with
    // the old text.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(bytes(path("real.txt")), QByteArray("new"));
}

TEST_F(TextFileTest, MissingFolderFailsAndLeavesNothing)
{
    try {
        // The temporary file belongs in the target's folder, so with that folder missing
        // mkostemp() already fails. The empty listing shows that no folder was created on the way.
        text::writeFileAtomic(path("no/such/folder/a.txt"), "x");
        FAIL() << "no failure";
    } catch (const text::Failure& failure) {
        EXPECT_TRUE(failure.message().startsWith("Cannot create file \"")) << failure.what();
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(TextFileTest, ReadsOnlyRegularFilesAndNeverWaits)
{
    const QByteArray fifo = QFile::encodeName(path("fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // No writer ever opens the FIFO: a blocking open would hang here for good.
    for (const QString& file : {path("missing.txt"), dir_.path(), path("fifo"), QStringLiteral("/dev/zero")}) {
        EXPECT_THROW(text::readFile(file, text::unbounded), text::Failure) << file.toStdString();
        EXPECT_THROW(text::readLines(file, text::unbounded), text::Failure) << file.toStdString();
    }
}

TEST_F(TextFileTest, AFileAboveItsBoundIsRefused)
{
    text::writeFileAtomic(path("a.txt"), QByteArray(100, 'x'));
    EXPECT_EQ(text::readFile(path("a.txt"), 100).size(), 100);
    try {
        text::readFile(path("a.txt"), 99);
        ADD_FAILURE() << "a file above its bound was read";
    } catch (const text::Failure& failure) {
        EXPECT_TRUE(failure.message().startsWith("Cannot open file \"")) << failure.what();
    }
}

// The child process, as the programs do, runs the start-up first and may then write
// files of at most 4 KiB, so writing 64 KiB stops part-way: SIGXFSZ must not end it,
// the save must fail, the old file's bytes must survive and no temporary file may
// stay behind.
TEST_F(TextFileTest, ShortWriteKeepsTheOldFile)
{
    const QString file = path("project.qxe");
    const QByteArray old("[General]\r\nTitle=Old\r\n");
    text::writeFileAtomic(file, old);

    const int status = inChild(Folder::AsItIs, [&] {
        text::prepareProcess();
        limitFileSize(4096);
        return failure([&] { text::writeFileAtomic(file, QByteArray(65536, 'x')); });
    });
    EXPECT_EQ(status, 0) << "the short write was reported as success or killed the process";
    EXPECT_EQ(bytes(file), old);
    EXPECT_EQ(entries(), QStringList{"project.qxe"});
}

// Programs started afterwards are not made to ignore the signal: an ignored signal
// would stay ignored across exec, and a shell under ulimit -f would then behave as it
// never does when started from a terminal.
TEST_F(TextFileTest, ProgramsStartedAfterTheStartUpKeepTheDefault)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        text::prepareProcess();
        struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execl("/bin/sh", "sh", "-c", "kill -XFSZ $$; exit 7", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
}

// The read-only attribute bound administrators too: a file whose owner may not write
// it is refused before anything is written, whoever runs the program, also through a
// symbolic link.
TEST_F(TextFileTest, AFileItsOwnerMayNotWriteIsRefused)
{
    const QByteArray old("[General]\r\n");
    text::writeFileAtomic(path("sealed.qxe"), old);
    ASSERT_TRUE(QFile::link(path("sealed.qxe"), path("link.qxe")));
    for (const mode_t mode : {0444, 0555, 0464}) {
        ASSERT_EQ(::chmod(QFile::encodeName(path("sealed.qxe")).constData(), mode), 0);
        for (const QString& name : {QStringLiteral("sealed.qxe"), QStringLiteral("link.qxe")}) {
            SCOPED_TRACE((name + " mode " + QString::number(mode, 8)).toStdString());
            try {
                text::writeFileAtomic(path(name), "new");
                ADD_FAILURE() << "replaced";
            } catch (const text::Failure& failure) {
                EXPECT_EQ(failure.message(), "Cannot create file \"" + path(name) + "\". Permission denied");
            }
            EXPECT_EQ(bytes(path("sealed.qxe")), old);
            EXPECT_EQ(modeOf(path("sealed.qxe")), mode);
            EXPECT_TRUE(QFileInfo(path("link.qxe")).isSymLink());
            EXPECT_EQ(entries(), (QStringList{"link.qxe", "sealed.qxe"}));
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path("sealed.qxe")).constData(), 0644), 0);
}

// Someone else's file in a folder the user may write: the rename would replace it,
// but the user may not change it.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user: run as root, the child drops to nobody";
    const QString file = path("theirs.qxe");
    const QByteArray old("[General]\r\n");
    text::writeFileAtomic(file, old);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    const int status = inChild(Folder::Writable, [&] {
        return failure([&] { text::writeFileAtomic(file, "new"); }, "Cannot create file \"" + file + "\". Permission denied");
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes(file), old);
    EXPECT_EQ(entries(), QStringList{"theirs.qxe"});
}

// The user's own file in a folder the user may not write: no temporary file can be
// made beside it, so it is written where it stands (the same file, its mode kept);
// a new file there is refused as before.
TEST_F(TextFileTest, AFileInAFolderTheUserMayNotWriteIsWrittenInPlace)
{
    const QString file = path("mine.qxe");
    text::writeFileAtomic(file, "a longer first version of the project");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    giveToChild(file);
    const ino_t inode = inodeOf(file);

    const int status = inChild(Folder::Locked, [&] {
        try {
            text::writeLines(file, {"[General]", "Title=New"});
        } catch (const text::Failure& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 10;
        }
        return failure([&] { text::writeFileAtomic(path("new.qxe"), "x"); }, "Cannot create file \"" + path("new.qxe") + "\". Permission denied");
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes(file), QByteArray("[General]\r\nTitle=New\r\n"));
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(entries(), QStringList{"mine.qxe"});
}

// A write in place cut short (here by the file-size limit, with the start-up the
// programs run) puts the old bytes back.
TEST_F(TextFileTest, AWriteInPlaceThatFailsRestoresTheOldBytes)
{
    const QString file = path("mine.qxe");
    const QByteArray old("[General]\r\nTitle=Old\r\n");
    text::writeFileAtomic(file, old);
    giveToChild(file);

    const int status = inChild(Folder::Locked, [&] {
        text::prepareProcess();
        limitFileSize(4096);
        return failure([&] { text::writeFileAtomic(file, QByteArray(65536, 'x')); }, "Cannot create file \"" + file + "\". File too large");
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes(file), old);
    EXPECT_EQ(entries(), QStringList{"mine.qxe"});
}

// ---- Replacing a file with data written in pieces ----

// The hidden temporary files beside the fixture's files.
QStringList temporaries(const QStringList& entries)
{
    QStringList hidden;
    for (const QString& entry : entries)
        if (entry.startsWith(u'.'))
            hidden << entry;
    return hidden;
}

TEST_F(TextFileTest, AReplacementTakesThePlaceOfTheFileOnlyWhenCommitted)
{
    const QString real = path("real.wtz");
    text::writeFileAtomic(real, "old archive");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, path("link.wtz")));

    for (const text::Sync sync : {text::Sync::Durable, text::Sync::Scratch}) {
        SCOPED_TRACE(sync == text::Sync::Durable ? "durable" : "scratch");
        {
            text::ReplacementFile dropped(path("link.wtz"));
            ASSERT_TRUE(text::writeAll(dropped.fd(), "never", 5));
            EXPECT_EQ(temporaries(entries()).size(), 1);
        }
        EXPECT_EQ(bytes(real), "old archive");
        EXPECT_EQ(entries(), (QStringList{"link.wtz", "real.wtz"})) << "a dropped one leaves nothing";

        text::ReplacementFile file(path("link.wtz"));
        // Written out of order, as an archive's headers are.
        ASSERT_TRUE(text::writeAll(file.fd(), "xxxx data", 9));
        ASSERT_EQ(::lseek(file.fd(), 0, SEEK_SET), 0);
        ASSERT_TRUE(text::writeAll(file.fd(), "new ", 4));
        EXPECT_EQ(bytes(real), "old archive") << "nothing changes before the commit";
        file.commit(sync);

        EXPECT_EQ(bytes(real), "new  data");
        EXPECT_TRUE(QFileInfo(path("link.wtz")).isSymLink());
        EXPECT_EQ(modeOf(real), 0640u);
        EXPECT_EQ(entries(), (QStringList{"link.wtz", "real.wtz"}));
        text::writeFileAtomic(real, "old archive");
    }
}

// The rules of saving, found out before a byte is written.
TEST_F(TextFileTest, AReplacementIsRefusedAsSavingIsBeforeAnythingIsWritten)
{
    text::writeFileAtomic(path("sealed.wtz"), "sealed");
    ASSERT_EQ(::chmod(QFile::encodeName(path("sealed.wtz")).constData(), 0444), 0);
    ASSERT_TRUE(QDir().mkpath(path("folder.wtz")));
    const struct {
        const char* name;
        QString target;
        const char* reason;
    } cases[] = {
        {"its owner may not write it", path("sealed.wtz"), "Permission denied"},
        {"a folder", path("folder.wtz"), "Is a directory"},
        {"no such folder", path("missing/a.wtz"), "No such file or directory"},
        {"a name longer than a folder takes", path(QString(128, QChar(0x0416)) + ".wtz"), "File name too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            text::ReplacementFile file(c.target);
            ADD_FAILURE() << "accepted";
        } catch (const text::Failure& failure) {
            EXPECT_EQ(failure.message(), "Cannot create file \"" + c.target + "\". " + c.reason);
        }
        EXPECT_EQ(entries(), (QStringList{"folder.wtz", "sealed.wtz"}));
    }
    EXPECT_EQ(bytes(path("sealed.wtz")), "sealed");
    ::chmod(QFile::encodeName(path("sealed.wtz")).constData(), 0644);
}

// The temporary file's name is cut so that the target may have the longest name a
// folder takes: 255 bytes, here 127 two-byte characters and one more byte.
TEST_F(TextFileTest, AFileOfTheLongestNameIsReplacedToo)
{
    const QString file = path(QString(127, QChar(0x0416)) + "x");
    ASSERT_EQ(QFile::encodeName(QFileInfo(file).fileName()).size(), 255);
    text::writeFileAtomic(file, "first");
    text::writeFileAtomic(file, "second");
    EXPECT_EQ(bytes(file), "second");
    text::ReplacementFile replacement(file);
    ASSERT_TRUE(text::writeAll(replacement.fd(), "third", 5));
    replacement.commit();
    EXPECT_EQ(bytes(file), "third");
    EXPECT_EQ(entries().size(), 1);
}

// The user's own file in a folder the user may not write: the data waits in the
// system's temporary folder and is copied over the file where it stands; a copy cut
// short puts the old bytes back.
TEST_F(TextFileTest, AReplacementInAFolderTheUserMayNotWriteOverwritesTheFileInPlace)
{
    const QString file = path("mine.wtz");
    const QByteArray old("an old archive, longer than the part of the new one that fits");
    text::writeFileAtomic(file, old);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    giveToChild(file);
    const ino_t inode = inodeOf(file);

    const QByteArray fresh(200000, 'n');
    const int status = inChild(Folder::Locked, [&] {
        text::prepareProcess();
        struct rlimit unlimited {};
        ::getrlimit(RLIMIT_FSIZE, &unlimited);
        // Only the soft limit, which the child may raise again.
        const auto write = [&](rlim_t limitBeforeCommit) {
            text::ReplacementFile replacement(file);
            if (!text::writeAll(replacement.fd(), fresh.constData(), static_cast<size_t>(fresh.size())))
                return false;
            struct rlimit limit = unlimited;
            limit.rlim_cur = limitBeforeCommit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            replacement.commit();
            return true;
        };
        if (failure([&] { write(4096); }, "Cannot create file \"" + file + "\". File too large") != 0)
            return 10;
        if (text::readFile(file, text::unbounded) != old)
            return 11;
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        try {
            return write(unlimited.rlim_cur) ? 0 : 12;
        } catch (const text::Failure& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 13;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes(file), fresh);
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(entries(), QStringList{"mine.wtz"});
}

} // namespace
