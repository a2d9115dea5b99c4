/*
 * Drives archive::Zipper against real files and checks the results with independent readers:
 * Python's zipfile, unzip and zipinfo. ZipperTest gives a test its own temporary folder and the
 * helpers that fill it; UnzipTest builds on it with a destination folder inside that one, plus
 * views of what landed inside and outside it. Extraction is fed by Zipper's own archives, by the
 * zip tool's, and by ones ziptest::rawZip() builds byte by byte. Failure tests look at the
 * exception or count first and then at the disk, since a refusal must also leave files as they
 * were. The programs python3, zip, unzip and zipinfo must be on the path, and /proc must exist.
 */
#include "RawZip.h"

#include "platform/text/Failure.h"
#include "platform/text/Process.h"
#include "platform/text/TextFile.h"
#include "platform/zip/Zipper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>

// googletest finds PrintTo() by argument-dependent lookup, so it has to stand in QString's own
// namespace. The macros open that namespace when Qt was built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using archive::Zipper;
using ziptest::RawMember;

// About 184 KB that deflate shrinks well: the text repeats after 97 lines, some 4.4 KB, which lies
// well inside deflate's 32 KB window.
QByteArray compressibleText()
{
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += "Line " + QByteArray::number(i % 97) + " of a theme's resource file, repeated.\n";
    return text;
}

// The fixed seed makes two calls with one size return equal bytes, so a test may call it again for
// the expected data instead of keeping a copy. Bytes this random hardly shrink when deflated, so
// an archive of them is about as large as its input.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Returns void because ASSERT_TRUE needs that. A failed open ends only this function: the test is
// marked failed, but the caller goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

QByteArray readFile(const QString& path)
{
    return text::readFile(path, text::unbounded);
}

struct ToolResult {
    int exitCode = -1;
    QString output;
};

ToolResult run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's error text joins its output, so a failed check prints the reason along with it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    // A program ended by a signal gives -1, so a crash cannot pass for exit code 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Python's zipfile, a reader no one here wrote: one line per member with its name,
// compression method, compressed size and whether its data passes the checksum.
QStringList pythonListing(const QString& archivePath)
{
    // testzip() returns the first member whose data fails its checksum, or None, so at most that
    // name is marked bad. A healthy archive gives "ok" on each line.
    static const char* script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    for i in z.infolist():
        print(i.filename, i.compress_type, i.compress_size, 'bad' if bad == i.filename else 'ok')
)";
    // With -c, Python sets sys.argv[0] to "-c", which makes the archive's path sys.argv[1].
    const ToolResult result = run("python3", {"-c", script, archivePath});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return result.output.split(u'\n', Qt::SkipEmptyParts);
}

// The line pythonListing() gives for a healthy member. Method 8 is deflate, and the size is that
// of the same data deflated here at level 6, so comparing lines checks the compression level as
// well as the method. A member that was merely stored would show method 0.
QString pythonLine(const QString& name, const QByteArray& data)
{
    return QStringLiteral("%1 8 %2 ok").arg(name).arg(ziptest::rawDeflate(data, 6).size());
}

// googletest builds a new fixture object for each test, so tests share no files; the folder is
// deleted along with the object.
class ZipperTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // folder that was never made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Creates the folders the name contains, then writes the file, cutting off what it held
    // before. Calling it again with the same name therefore restores a file that a test has
    // changed. The full path it returns can go straight into a list for setFiles().
    QString file(const QString& name, const QByteArray& data)
    {
        const QString where = path(name);
        QDir().mkpath(QFileInfo(where).absolutePath());
        writeFile(where, data);
        return where;
    }

    // Uses a new Zipper for each call, so no setting or problem() carries over. Tests that need
    // problem() or a progress function set up their own.
    int zipFiles(const QString& archiveName, const QStringList& files, Zipper::Mode mode = Zipper::Mode::Replace)
    {
        Zipper zipper;
        zipper.setArchiveName(archiveName);
        zipper.setFiles(files);
        zipper.setMode(mode);
        return zipper.zip();
    }

    // The fixture folder's hidden entries: the temporary files of a write.
    QStringList hiddenEntries() const
    {
        // The Files filter keeps "." and ".." out. The tests give their own files no leading dot,
        // so an entry here was left by a write.
        return QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
};

// ---- Writing ----

TEST_F(ZipperTest, WritesBareNamedMembersInOrderDeflatedAtLevelSix)
{
    const QByteArray text = compressibleText();
    const QByteArray binary = noise(70000);
    const QByteArray small = "ColourScheme Night\r\n";
    // The folder parts must vanish from the member names, and the list order is not alphabetical,
    // so a writer that sorted its members would be noticed.
    const QStringList files{file("a/SkinScheme.col", small), file("b/c/picture.jpg", binary),
                            file("notes.txt", text)};
    const QString archivePath = path("Night.ykm");

    EXPECT_EQ(zipFiles(archivePath, files), 3);

    // The noise must come out as method 8 too: data that gains nothing from deflating is still
    // deflated, not stored.
    EXPECT_EQ(pythonListing(archivePath),
              (QStringList{pythonLine("SkinScheme.col", small), pythonLine("picture.jpg", binary),
                           pythonLine("notes.txt", text)}));

    const ToolResult test = run("unzip", {"-t", archivePath});
    EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
    EXPECT_TRUE(test.output.contains("No errors detected")) << test.output.toStdString();

    const ToolResult info = run("zipinfo", {archivePath});
    EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
    const QStringList lines = info.output.split(u'\n', Qt::SkipEmptyParts);
    QStringList members;
    for (const QString& line : lines) {
        // zipinfo starts a regular file's line with its permissions, as in "-rw-r--r--"; its
        // heading and totals lines start otherwise and are passed over.
        if (!line.startsWith(u'-'))
            continue;
        // "defN" is zipinfo's mark for deflate at normal strength; the fastest and strongest
        // settings show another last letter.
        EXPECT_TRUE(line.contains(" defN ")) << line.toStdString();
        // The name is the last field, which a split at spaces finds because none of these names
        // contains one.
        members.append(line.section(u' ', -1));
    }
    EXPECT_EQ(members, (QStringList{"SkinScheme.col", "picture.jpg", "notes.txt"}));
}

TEST_F(ZipperTest, ReplaceModeKeepsOtherMembersAndRecompressesReplacedOnes)
{
    const QString archivePath = path("theme.wtz");
    ASSERT_EQ(zipFiles(archivePath, {file("old/keep.txt", "kept member"), file("old/config.bfr", "old config")}), 2);

    const QByteArray config = compressibleText();
    // The result counts listed files only: 1, although the archive ends up with two members.
    EXPECT_EQ(zipFiles(archivePath, {file("new/config.bfr", config)}), 1);

    EXPECT_EQ(pythonListing(archivePath),
              (QStringList{pythonLine("keep.txt", "kept member"), pythonLine("config.bfr", config)}));

    // Reading the archive back through unzip() shows that the kept member's data survived the
    // rewrite, not just its directory entry.
    QTemporaryDir out;
    Zipper reader;
    reader.setArchiveName(archivePath);
    reader.setDestination(out.path());
    EXPECT_EQ(reader.unzip(), 2);
    EXPECT_EQ(readFile(out.filePath("keep.txt")), "kept member");
    EXPECT_EQ(readFile(out.filePath("config.bfr")), config);
}

TEST_F(ZipperTest, CreateModeHoldsExactlyTheListedFiles)
{
    const QString archivePath = path("theme.wtz");
    ASSERT_EQ(zipFiles(archivePath, {file("old/stale.gif", "stale"), file("old/config.bfr", "old")}), 2);

    // The same steps in Replace mode would have kept stale.gif.
    EXPECT_EQ(zipFiles(archivePath, {file("new/config.bfr", "new")}, Zipper::Mode::Create), 1);

    EXPECT_EQ(pythonListing(archivePath), QStringList{pythonLine("config.bfr", "new")});
}

TEST_F(ZipperTest, AListThatCannotBeStoredWholeWritesNothing)
{
    const QString existing = path("existing.wtz");
    ASSERT_EQ(zipFiles(existing, {file("first/x.txt", "first")}), 1);
    const QByteArray before = readFile(existing);
    // A folder whose name looks like a file's: it exists, so a mere test for existence would let
    // it through.
    QDir().mkpath(path("folder.gif"));

    struct Case {
        const char* name;
        QStringList files;
        int stored;
        QString problem;
    };
    // Counting goes on past the first problem. With the folder listed first, x.txt after it still
    // counts, giving 1; of the three files in the last case, the second anim.gif is turned down
    // and c.wav still counts, giving 2. The message names the first file that failed.
    const Case cases[] = {
        {"missing file", {path("first/x.txt"), path("no-such.gif")}, 1,
         "Cannot open file \"" + path("no-such.gif") + "\". No such file or directory"},
        {"folder", {path("folder.gif"), path("first/x.txt")}, 1,
         "Cannot open file \"" + path("folder.gif") + "\". Is a directory"},
        {"same bare name twice", {file("a/anim.gif", "a"), file("b/anim.gif", "b"), file("c.wav", "c")}, 2,
         "The files \"" + path("a/anim.gif") + "\" and \"" + path("b/anim.gif") + "\" have the same name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Zipper::Mode mode : {Zipper::Mode::Replace, Zipper::Mode::Create}) {
            Zipper zipper;
            zipper.setArchiveName(existing);
            zipper.setFiles(c.files);
            zipper.setMode(mode);
            EXPECT_EQ(zipper.zip(), c.stored);
            EXPECT_EQ(zipper.problem(), c.problem);
            EXPECT_EQ(readFile(existing), before);
        }
        // With no archive there beforehand, a refused list must not leave an empty or partial one
        // behind.
        const QString fresh = path("fresh.wtz");
        EXPECT_EQ(zipFiles(fresh, c.files, Zipper::Mode::Create), c.stored);
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }
    EXPECT_EQ(hiddenEntries(), QStringList{});
}

// The archive is written to disk as its members are read, never held whole: each
// member is reported at its start while the temporary file beside the archive grows,
// and the archive itself appears only once whole.
TEST_F(ZipperTest, EachMemberIsReportedAsItIsReadWhileTheArchiveGrowsOnDisk)
{
    // Noise keeps its size when deflated, so the temporary file's growth follows the bytes read.
    // Compressible data would leave too little on disk to measure.
    const QByteArray big = noise(1500000);
    const QStringList files{file("src/config.bfr", "<config/>"), file("src/sound.wav", big),
                            file("src/anim.gif", noise(300000))};
    const QString archivePath = path("theme.wtz");
    struct Report {
        QString member;
        double done;
        qint64 written;
    };
    std::vector<Report> reports;
    Zipper zipper;
    zipper.setArchiveName(archivePath);
    zipper.setFiles(files);
    zipper.setMode(Zipper::Mode::Create);
    // Looks at the disk from inside zip(), the one moment when the temporary file exists. A size
    // of -1 records that none was found.
    zipper.setProgress([&](Zipper::Work, const QString& member, double done) {
        const QStringList hidden = hiddenEntries();
        EXPECT_EQ(hidden.size(), 1) << "one temporary file beside the archive";
        EXPECT_FALSE(QFileInfo::exists(archivePath));
        reports.push_back({member, done, hidden.isEmpty() ? -1 : QFileInfo(path(hidden[0])).size()});
    });

    ASSERT_EQ(zipper.zip(), 3);

    QStringList started;
    for (size_t i = 0; i < reports.size(); ++i) {
        // Folds a run of reports about one member into one entry; a member reported again after
        // another had begun would show up twice.
        if (started.isEmpty() || started.back() != reports[i].member)
            started << reports[i].member;
        if (i > 0) {
            EXPECT_GE(reports[i].done, reports[i - 1].done);
            EXPECT_GE(reports[i].written, reports[i - 1].written);
        }
    }
    EXPECT_EQ(started, (QStringList{"config.bfr", "sound.wav", "anim.gif"}));
    // Three starts alone would give 3 reports. One for each 256 KiB adds about 5 for 1,500,000
    // bytes (1,500,000 / 262,144 is 5.7) and 1 for 300,000, some nine in all, so seven leaves
    // slack.
    ASSERT_GE(reports.size(), 7u) << "the 1.5 MB member is reported as it goes";
    EXPECT_EQ(reports.front().done, 0.0);
    // The last report comes within anim.gif, before its final bytes: at 262,144 of its 300,000 the
    // share is about 0.98.
    EXPECT_LT(reports.back().done, 1.0);
    // By then the 1.5 MB of noise has been read. A far smaller file on disk would mean the data
    // was being held in memory.
    EXPECT_GT(reports.back().written, 1000000) << "the members read so far are on disk already";
    EXPECT_EQ(hiddenEntries(), QStringList{});
    EXPECT_EQ(pythonListing(archivePath).size(), 3);
}

// Whatever stops the write half-way (the caller's progress function, a file that
// changes while it is read) leaves the old archive as it was and nothing beside it.
TEST_F(ZipperTest, AWriteStoppedHalfWayLeavesTheOldArchive)
{
    const QString archivePath = path("theme.wtz");
    ASSERT_EQ(zipFiles(archivePath, {file("old/config.bfr", "old")}), 1);
    const QByteArray before = readFile(archivePath);
    const QString sound = file("src/sound.wav", noise(600000));
    const QStringList files{file("src/config.bfr", "<config/>"), sound};

    const struct {
        const char* name;
        std::function<void(const QString& member)> duringWrite;
        QString message;
    } cases[] = {
        {"the progress function raises",
         [](const QString& member) {
             // Raised at the second member, when config.bfr has already been through the writer,
             // so there is a partial archive to throw away.
             if (member == "sound.wav")
                 throw text::Failure("stopped");
         },
         "stopped"},
        {"a file grows",
         [&](const QString& member) {
             // Runs at each report for sound.wav, so the file may grow more than once. That does
             // no harm, since any change of size must end the write.
             if (member == "sound.wav") {
                 QFile grown(sound);
                 ASSERT_TRUE(grown.open(QIODevice::Append));
                 grown.write("more");
             }
         },
         "The file \"" + sound + "\" changed while it was being stored."},
        {"a file is cut",
         [&](const QString& member) {
             if (member == "sound.wav") {
                 // The cut leaves fewer bytes than the size seen when the write began, the
                 // opposite of the case above.
                 ASSERT_TRUE(QFile::resize(sound, 1000));
             }
         },
         "The file \"" + sound + "\" changed while it was being stored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have changed the file, so it gets its 600,000 bytes back before
        // the next write.
        file("src/sound.wav", noise(600000));
        Zipper zipper;
        zipper.setArchiveName(archivePath);
        zipper.setFiles(files);
        zipper.setProgress([&](Zipper::Work, const QString& member, double) { c.duringWrite(member); });
        try {
            zipper.zip();
            ADD_FAILURE() << "written";
        } catch (const text::Failure& failure) {
            // The message "stopped" must arrive unchanged, which shows that the progress
            // function's own exception comes out of zip() and not a wrapped one.
            EXPECT_EQ(failure.message(), c.message);
        }
        EXPECT_EQ(readFile(archivePath), before);
        EXPECT_EQ(hiddenEntries(), QStringList{});
    }
}

// The rules of saving hold before a listed file is read.
TEST_F(ZipperTest, AnArchiveItsOwnerMayNotWriteIsRefusedBeforeAnythingIsRead)
{
    const QString archivePath = path("theme.wtz");
    ASSERT_EQ(zipFiles(archivePath, {file("old/config.bfr", "old")}), 1);
    const QByteArray before = readFile(archivePath);
    // The folder stays writable, and a rename needs no more than that: without an explicit check
    // of the old archive's permissions the replacement would succeed.
    ASSERT_TRUE(QFile::setPermissions(archivePath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const Zipper::Mode mode : {Zipper::Mode::Replace, Zipper::Mode::Create}) {
        Zipper zipper;
        zipper.setArchiveName(archivePath);
        zipper.setFiles({file("new/config.bfr", "new")});
        zipper.setMode(mode);
        // Progress is reported at each member's start, so a flag still false shows that zip() gave
        // up before the first one.
        bool read = false;
        zipper.setProgress([&](Zipper::Work, const QString&, double) { read = true; });
        try {
            zipper.zip();
            ADD_FAILURE() << "written";
        } catch (const text::Failure& failure) {
            EXPECT_EQ(failure.message(), "Cannot create file \"" + archivePath + "\". Permission denied");
        }
        EXPECT_FALSE(read);
    }
    EXPECT_EQ(readFile(archivePath), before);
    EXPECT_EQ(hiddenEntries(), QStringList{});
}

TEST_F(ZipperTest, AnEmptyListMakesAnEmptyArchiveOtherToolsAccept)
{
    const QString archivePath = path("empty.zip");
    // Zero is success here, as it equals the number of files listed. The archive must still exist
    // on disk, because pythonListing() also expects Python to open it without an error.
    EXPECT_EQ(zipFiles(archivePath, {}, Zipper::Mode::Create), 0);
    EXPECT_TRUE(pythonListing(archivePath).isEmpty());
}

bool archiveLibraryLoaded()
{
    // The kernel lists each file mapped into the process in this pseudo-file, shared libraries
    // included. Matching "/libzip.so" finds the library under any version suffix.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libzip.so");
}

// libzip and the cryptography library it brings would cost every start-up a
// millisecond or more.
TEST_F(ZipperTest, TheArchiveLibraryLoadsWithTheFirstArchiveOnly)
{
    // Creating a Zipper and naming its archive must not load the library. The check below holds
    // only in a process where nothing has loaded it earlier.
    Zipper idle;
    idle.setArchiveName(path("never.zip"));
    EXPECT_FALSE(archiveLibraryLoaded());
    EXPECT_EQ(zipFiles(path("first.zip"), {file("a.txt", "a")}, Zipper::Mode::Create), 1);
    EXPECT_TRUE(archiveLibraryLoaded());
}

TEST_F(ZipperTest, AnArchiveThatCannotBeWrittenFails)
{
    const QString archivePath = path("no-such-folder/theme.wtz");
    // A bad list lowers the count, while an archive that cannot be written raises. The listed file
    // is fine here, so the missing folder must show up as an exception, and zip() must not create
    // that folder.
    EXPECT_THROW(zipFiles(archivePath, {file("x.txt", "x")}), text::Failure);
    EXPECT_FALSE(QFileInfo::exists(archivePath));
}

TEST_F(ZipperTest, ReplacingSomethingThatIsNoArchiveFailsAndLeavesIt)
{
    const QString archivePath = file("theme.wtz", "not an archive");
    // Replace mode has to read the old archive to keep its members, so contents it cannot read are
    // an error and not something to overwrite.
    EXPECT_THROW(zipFiles(archivePath, {file("x.txt", "x")}), text::Failure);
    EXPECT_EQ(readFile(archivePath), "not an archive");
}

// ---- Extracting ----

class UnzipTest : public ZipperTest {
protected:
    // The destination is created here because unzip() demands an existing folder and makes none
    // itself.
    void SetUp() override
    {
        ZipperTest::SetUp();
        folder = path("theme");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Writes the bytes to theme.wtz beside the destination, over those of an earlier call, and
    // extracts them. When unzip() raises, the assignment to names is never reached and it keeps
    // its previous value, so look at it only after a success.
    int unzipBytes(const QByteArray& bytes, quint64 sizeLimit = archive::ExtractionSizeLimit)
    {
        Zipper zipper;
        zipper.setSizeLimit(sizeLimit);
        zipper.setArchiveName(file("theme.wtz", bytes));
        zipper.setDestination(folder);
        const int count = zipper.unzip();
        names = zipper.extractedNames();
        return count;
    }

    // What the temporary folder holds besides the theme folder and the archive: must stay empty.
    QStringList outside() const
    {
        // Hidden and System make the list include dotfiles and dangling links, so a stray link or
        // temporary file is seen as well. The names removed below are ones the fixture and its
        // tests use themselves.
        QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                         QDir::NoDotAndDotDot);
        entries.removeAll("theme");
        entries.removeAll("theme.wtz");
        entries.removeAll("outside.txt");
        return entries;
    }

    // The theme folder's entries; every one must be a regular file.
    QStringList inside() const
    {
        // Sorted by name, so expected lists are alphabetical whatever the order in the archive.
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                 QDir::NoDotAndDotDot, QDir::Name);
        QStringList result;
        for (const QFileInfo& entry : entries) {
            // isFile() follows links and is true for a link to a file, so links need the second
            // test.
            EXPECT_TRUE(entry.isFile() && !entry.isSymLink()) << entry.fileName().toStdString();
            result.append(entry.fileName());
        }
        return result;
    }

    QString folder;
    QStringList names;
};

TEST_F(UnzipTest, ExtractsWhatTheWriterStoredAndReplacesFilesOfTheSameName)
{
    const QByteArray text = compressibleText();
    const QByteArray binary = noise(100000);
    const QString archivePath = path("Night.wtz");
    ASSERT_EQ(zipFiles(archivePath, {file("src/config.bfr", text), file("src/anim.gif", binary)}), 2);
    file("theme/config.bfr", "left by an earlier import");

    Zipper zipper;
    zipper.setArchiveName(archivePath);
    zipper.setDestination(folder);
    EXPECT_EQ(zipper.unzip(), 2);

    // Archive order here, alphabetical order from inside() below: the same two names in opposite
    // orders.
    EXPECT_EQ(zipper.extractedNames(), (QStringList{"config.bfr", "anim.gif"}));
    EXPECT_EQ(readFile(folder + "/config.bfr"), text);
    EXPECT_EQ(readFile(folder + "/anim.gif"), binary);
    EXPECT_EQ(inside(), (QStringList{"anim.gif", "config.bfr"}));
}

TEST_F(UnzipTest, ExtractsAnInfoZipArchiveWithStoredAndDeflatedMembers)
{
    const QString archivePath = path("other.wtz");
    const QByteArray text = compressibleText();
    file("src/sub/b.txt", text);
    file("src/a.jpg", noise(5000));
    // -0 stores the data without compression. The second run adds to the same archive, which then
    // holds a stored member, a folder entry and a deflated member.
    ToolResult made = run("zip", {"-q", "-0", archivePath, path("src/a.jpg")});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    // Recursive, with folder entries and paths: the extraction flattens them.
    QProcess zip;
    zip.setWorkingDirectory(path("src"));
    zip.start("zip", {"-q", "-r", "-6", archivePath, "sub"});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);

    Zipper zipper;
    zipper.setArchiveName(archivePath);
    zipper.setDestination(folder);
    // The entry for the folder "sub/" is neither extracted nor counted, so three members give 2.
    EXPECT_EQ(zipper.unzip(), 2);
    EXPECT_EQ(readFile(folder + "/b.txt"), text);
    EXPECT_EQ(readFile(folder + "/a.jpg"), noise(5000));
}

TEST_F(UnzipTest, HostileArchivesAreFlattenedOrRefusedWithNothingWrittenOutside)
{
    // Points into the fixture's folder, so an extraction that obeyed the absolute path would leave
    // a file that outside() reports.
    const QByteArray absoluteName = QFile::encodeName(dir.path() + "/evil-absolute");
    struct Case {
        const char* name;
        std::vector<RawMember> members;
        QStringList extracted; // empty with refused set: nothing may be written
        bool refused = false;
    };
    // Unix mode 0120777 marks a symbolic link, whose data is its target, and 040755 a folder. A
    // skipped link does not claim its name, so the regular anim.gif after it is extracted and is
    // no duplicate. In the refused name cases good.txt comes first: a check made member by member
    // would already have written it. The lying sizes and checksums may come to light only while a
    // member is unpacked, and even then no partial file may remain.
    const Case cases[] = {
        {"parent folder", {RawMember("../evil", "x")}, {"evil"}},
        {"absolute path", {RawMember(absoluteName, "x")}, {"evil-absolute"}},
        {"drive and backslash", {RawMember("C:\\evil", "x")}, {"evil"}},
        {"drive without separator", {RawMember("C:evil", "x")}, {"evil"}},
        {"climbing through a folder", {RawMember("a/../../evil", "x")}, {"evil"}},
        {"backslash climbing", {RawMember("..\\..\\evil", "x").deflated()}, {"evil"}},
        {"symbolic link", {RawMember("link", "../outside.txt").mode(0120777)}, {}},
        {"folder entries",
         {RawMember("sub/").mode(040755), RawMember("dos").madeOnDos(0x10),
          RawMember("sub/file.txt", "x")},
         {"file.txt"}},
        {"a link and a file of one name", {RawMember("anim.gif", "x").mode(0120777), RawMember("a/anim.gif", "x")},
         {"anim.gif"}},
        {"name reducing to nothing", {RawMember("good.txt", "x"), RawMember("C:", "x")}, {}, true},
        {"dot", {RawMember("good.txt", "x"), RawMember("a/.", "x")}, {}, true},
        {"dot dot", {RawMember("good.txt", "x"), RawMember("a\\..", "x")}, {}, true},
        {"stated size too small", {RawMember("big.txt", QByteArray(5000, 'a')).deflated().claimingSize(10)}, {}, true},
        {"stated size too large", {RawMember("small.txt", "abc").deflated().claimingSize(1000000)}, {}, true},
        {"stored size that lies", {RawMember("small.txt", "abcdef").claimingSize(3)}, {}, true},
        {"checksum that lies", {RawMember("x.txt", "abcdef").claimingCrc(1234)}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (c.refused) {
            EXPECT_THROW(unzipBytes(ziptest::rawZip(c.members)), text::Failure);
            EXPECT_EQ(inside(), QStringList{});
        } else {
            EXPECT_NO_THROW(unzipBytes(ziptest::rawZip(c.members)));
            EXPECT_EQ(names, c.extracted);
            EXPECT_EQ(inside(), c.extracted);
        }
        EXPECT_EQ(outside(), QStringList{});
    }
}

// One would silently replace the other, and a reader matching names without regard to
// case could take either: a good configuration swapped for a bad one.
TEST_F(UnzipTest, MembersThatFlattenToOneNameAreRefusedBeforeAnythingIsWritten)
{
    // The last pair is a capital and a small A with umlaut in UTF-8: "x/\xC3\xA4NIM.GIF" loses its
    // folder and then differs from the first name in letter case alone. Folding only ASCII letters
    // would miss it.
    const struct {
        const char* name;
        QByteArray first;
        QByteArray second;
    } cases[] = {
        {"in folders", "a/anim.gif", "b\\anim.gif"},
        {"one in a folder", "a/config.bfr", "config.bfr"},
        {"letter case only", "sub/OFF.jpg", "off.jpg"},
        {"beyond ASCII", QByteArray("\xC3\x84nim.gif"), QByteArray("x/\xC3\xA4NIM.GIF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Stands for a theme imported before. One of the cases carries a member named config.bfr,
        // so a write before the refusal would replace this file.
        file("theme/config.bfr", "an earlier import's");
        EXPECT_THROW(unzipBytes(ziptest::rawZip({RawMember("good.txt", "x"), RawMember(c.first, "first"),
                                                 RawMember(c.second, "second").deflated()})),
                     text::Failure);
        EXPECT_EQ(inside(), QStringList{"config.bfr"});
        EXPECT_EQ(readFile(folder + "/config.bfr"), "an earlier import's");
    }
}

TEST_F(UnzipTest, WhatTheMembersStateBeyondTheBoundIsRefusedBeforeAnythingIsWritten)
{
    const std::vector<RawMember> members{RawMember("good.txt", "x"), RawMember("anim.gif", QByteArray(1000, 'a')).deflated(),
                                         RawMember("tone.mid", "abc")};
    // The stated sizes add up to 1 + 1000 + 3 = 1004, so a limit of 1004 is just enough and 1003
    // below is one short. What counts is the unpacked size: the deflated anim.gif takes up far
    // less in the archive.
    EXPECT_EQ(unzipBytes(ziptest::rawZip(members), 1004), 3);
    EXPECT_EQ(inside(), (QStringList{"anim.gif", "good.txt", "tone.mid"}));

    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    try {
        // DiskFull derives from Failure, so its handler must come first; the other way round, a
        // refusal for the wrong reason would pass unnoticed.
        unzipBytes(ziptest::rawZip(members), 1003);
        ADD_FAILURE() << "extracted";
    } catch (const archive::DiskFull& full) {
        ADD_FAILURE() << full.message().toStdString();
    } catch (const text::Failure&) {
    }
    EXPECT_EQ(inside(), QStringList{});

    // A few kilobytes that state more than any theme, within many disks' free room.
    std::vector<RawMember> bomb{RawMember("good.txt", "x")};
    // Each states 352 MiB, so three make 1056 MiB, just over the default limit of 1024 MiB, while
    // two would fit.
    for (int i = 0; i < 3; ++i)
        bomb.push_back(RawMember("anim" + QByteArray::number(i) + ".gif", "x").claimingSize(0x16000000));
    try {
        unzipBytes(ziptest::rawZip(bomb));
        ADD_FAILURE() << "extracted";
    } catch (const archive::DiskFull& full) {
        ADD_FAILURE() << "refused only for the disk's sake: " << full.message().toStdString();
    } catch (const text::Failure&) {
    }
    EXPECT_EQ(inside(), QStringList{});
}

TEST_F(UnzipTest, MembersStatingMoreThanTheDiskHasLeftAreRefusedAsDiskFull)
{
    // Far more than any disk holds, in a few kilobytes.
    std::vector<RawMember> bomb{RawMember("good.txt", "x")};
    // A thousand members of nearly 4 GiB state about 4.3 TB. 0xFFFFFFF0 stays below 0xFFFFFFFF,
    // which in a ZIP size field means that the real size is stored elsewhere. The numbered names
    // keep the rule on duplicates from refusing the archive first.
    for (int i = 0; i < 1000; ++i)
        bomb.push_back(RawMember("anim" + QByteArray::number(i) + ".gif", "x").claimingSize(0xFFFFFFF0));
    // The highest possible size limit takes that check out of play, leaving the disk's free room
    // as the reason to refuse.
    EXPECT_THROW(unzipBytes(ziptest::rawZip(bomb), UINT64_MAX), archive::DiskFull);
    EXPECT_EQ(inside(), QStringList{});
    EXPECT_EQ(outside(), QStringList{});
}

// A small file size limit stands for a full disk: the write fails with EFBIG, as with
// ENOSPC, once SIGXFSZ no longer ends the process. In a child, so the limit ends with it.
TEST_F(UnzipTest, AWriteTheDiskHasNoRoomForRaisesDiskFull)
{
    // Written before the child sets its limit, since the archive itself is larger than the 65,536
    // bytes allowed there. Of its members only anim.gif, with 200,000 bytes, exceeds that, and it
    // has one neighbour on each side.
    const QString archivePath =
        file("theme.wtz", ziptest::rawZip({RawMember("good.txt", "x"), RawMember("anim.gif", noise(200000)).deflated(),
                                           RawMember("later.txt", "y")}));
    // The block runs in a child process, whose failed expectations would not reach this one. It
    // reports through its exit status and through standard error, which is matched against the
    // pattern at the end.
    EXPECT_EXIT(
        {
            text::prepareProcess();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 65536;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            Zipper zipper;
            zipper.setArchiveName(archivePath);
            zipper.setDestination(folder);
            int status = 1;
            try {
                zipper.unzip();
            } catch (const archive::DiskFull& full) {
                std::fprintf(stderr, "%s\n", full.what());
                // Status 0 needs good.txt on disk and in the list, with no trace of anim.gif or
                // later.txt. Status 2 means DiskFull came with other contents, and 1 that another
                // Failure or no exception came.
                status = inside() == QStringList{"good.txt"} && zipper.extractedNames() == QStringList{"good.txt"}
                    ? 0 : 2;
            } catch (const text::Failure& failure) {
                std::fprintf(stderr, "not DiskFull: %s\n", failure.what());
            }
            std::fflush(stderr);
            std::_Exit(status);
        },
        ::testing::ExitedWithCode(0), "Cannot create file \".*/theme/anim.gif\". File too large");
}

TEST_F(UnzipTest, ALinkInTheFolderIsReplacedNotWrittenThrough)
{
    const QString target = file("outside.txt", "outside");
    // The link leads out of the destination, so opening anim.gif for writing would change
    // outside.txt.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(folder + "/anim.gif").constData()), 0);

    EXPECT_EQ(unzipBytes(ziptest::rawZip({RawMember("anim.gif", "member")})), 1);

    EXPECT_EQ(readFile(target), "outside");
    EXPECT_EQ(readFile(folder + "/anim.gif"), "member");
    // inside() also expects a regular file, so this shows that the link itself is gone.
    EXPECT_EQ(inside(), QStringList{"anim.gif"});
}

TEST_F(UnzipTest, ExtractsAnArchiveHeldInMemory)
{
    Zipper zipper;
    zipper.setDestination(folder);
    // No archive name is set, so the bytes passed in are the only source.
    EXPECT_EQ(zipper.unzip(ziptest::rawZip({RawMember("x/config.bfr", "<theme/>").deflated()})), 1);
    EXPECT_EQ(readFile(folder + "/config.bfr"), "<theme/>");
}

TEST_F(UnzipTest, WhatIsNoArchiveFails)
{
    // An empty file must not pass for an archive without members. Cutting off the last 10 bytes
    // damages the record at a ZIP's end by which its directory is found, although the member's own
    // data is still whole.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty file", ""},
        {"text", "just some text, no archive"},
        {"cut short", ziptest::rawZip({RawMember("a.txt", "abcdef")}).chopped(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(unzipBytes(c.bytes), text::Failure);
        EXPECT_EQ(inside(), QStringList{});
    }
    Zipper missing;
    missing.setArchiveName(path("no-such.wtz"));
    missing.setDestination(folder);
    EXPECT_THROW(missing.unzip(), text::Failure);
}

TEST_F(UnzipTest, AMissingDestinationFails)
{
    // A folder that does not exist, a regular file in its place, and no destination at all.
    for (const QString& destination : {path("no-such-folder"), file("a-file", "x"), QString()}) {
        SCOPED_TRACE(destination.toStdString());
        Zipper zipper;
        zipper.setDestination(destination);
        EXPECT_THROW(zipper.unzip(ziptest::rawZip({RawMember("a.txt", "a")})), text::Failure);
    }
    EXPECT_FALSE(QFileInfo::exists(path("no-such-folder")));
    // An empty folder name joined to "/" and the member's name would give this path in the root
    // folder.
    EXPECT_FALSE(QFileInfo::exists("/a.txt"));
}

TEST(BareName, KeepsTheLastNameComponent)
{
    // A drive prefix goes even with no separator after it, as in "C:Night.ykm", but the colon in
    // "Night:1.gif" belongs to the name and stays. The results "", "." and ".." are returned as
    // they are: turning them down is left to unzip().
    const struct {
        const char* name;
        const char* bare;
    } cases[] = {
        {"anim.gif", "anim.gif"},
        {"/home/user/theme/anim.gif", "anim.gif"},
        {"..\\other\\anim.gif", "anim.gif"},
        {"a/..\\b/c.wav", "c.wav"},
        {"C:\\Themes\\Night.ykm", "Night.ykm"},
        {"C:Night.ykm", "Night.ykm"},
        {"C:", ""},
        {"sub/", ""},
        {"..", ".."},
        {"a/.", "."},
        {"Night:1.gif", "Night:1.gif"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(archive::bareName(c.name), c.bare) << c.name;
}

} // namespace
