/*
 * Checks the helpers that draw random name characters, make temporary folders, derive file and
 * folder names, and flatten text to one line. The folder tests work on the real disk below a
 * QTemporaryDir, which clears up whatever MakeUniqueTempDir leaves there. TemporaryFolder, by
 * contrast, has to remove its own folder, either through remove() or when it goes out of scope.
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

namespace lumarq {
namespace {

TEST(RandomNameChar, DrawsDigitsAndCapitalsAlike)
{
    int digits = 0;
    QSet<QChar> seen;
    // At even odds 4000 draws give about 2000 digits with a standard deviation near 32, so the
    // limits of 1800 and 2200 lie six deviations away. An even pick among all 36 characters would
    // give about 1111 digits and fail.
    for (int i = 0; i < 4000; ++i) {
        const QChar c = RandomNameChar();
        ASSERT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) << int(c.unicode());
        digits += c.isDigit();
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 36) << "every digit and letter comes up";
    // Half the draws are digits, although there are fewer digits than letters.
    EXPECT_GT(digits, 1800);
    EXPECT_LT(digits, 2200);
}

TEST(MakeUniqueTempDir, MakesANewFolderOfEightCharactersEachTime)
{
    QTemporaryDir base;
    // Neither level exists yet, so the parents must be made too.
    const QString parent = base.filePath("missing/parent");
    // The slash at the end is part of the result, so callers can append a file name directly.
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
    // The exception destroys folder before the handler runs, so only the path copied into kept can
    // be checked afterwards.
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
    // The destructor still runs at the end of the test, so it has to cope with a folder already
    // removed.
    folder.remove();
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST(FileNames, TitlesAndArchiveNames)
{
    EXPECT_EQ(FileNameFromTitle("Night", ".ykm"), "Night.ykm");
    // Each separator or control character becomes one underscore, so the final CR and LF give two.
    EXPECT_EQ(FileNameFromTitle("a/b\\c\td\r\n", ".ykm"), "a_b_c_d__.ykm");
    EXPECT_EQ(FileNameFromTitle("Ночь & день", ".wtz"), "Ночь & день.wtz");

    // Only the last extension is dropped. Where no name or no extension is left to split off, the
    // folder gets "_files" added to the full file name, which keeps it from coinciding with the
    // file itself.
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
    // Blanks are not merged: CR LF leaves two.
    EXPECT_EQ(SingleLine("Night\r\nDay\tx\x01y"), "Night  Day x y");
    EXPECT_EQ(SingleLine("Ночь"), "Ночь");
}

} // namespace
} // namespace lumarq
