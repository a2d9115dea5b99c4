#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SplitCase {
    const char* name;
    const char* text;
    QStringList lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsLinesAtCrLfCrOrLf)
{
    EXPECT_EQ(text::splitLines(QString::fromLatin1(GetParam().text)), GetParam().lines);
}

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

    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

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
    text::writeFileAtomic(file, "a much longer first version");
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
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(bytes(path("real.txt")), QByteArray("new"));
}

TEST_F(TextFileTest, MissingFolderFailsAndLeavesNothing)
{
    try {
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

// A real short write: the child may write files of at most 4 KiB, so writing
// 64 KiB stops part-way. The old file's bytes must survive and no temporary
// file may stay behind.
TEST_F(TextFileTest, ShortWriteKeepsTheOldFile)
{
    const QString file = path("project.qxe");
    const QByteArray old("[General]\r\nTitle=Old\r\n");
    text::writeFileAtomic(file, old);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit { 4096, 4096 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            text::writeFileAtomic(file, QByteArray(65536, 'x'));
        } catch (const text::Failure&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was reported as success";
    EXPECT_EQ(bytes(file), old);
    EXPECT_EQ(entries(), QStringList{"project.qxe"});
}

} // namespace
