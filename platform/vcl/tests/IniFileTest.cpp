#include "platform/vcl/IniFile.h"
#include "platform/text/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

// GoogleTest finds PrintTo() by argument-dependent lookup, so it has to stand in the namespace
// QString belongs to. With it, failed comparisons print readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using vcl::IniFile;

// Mixes values that a stricter reader might alter: commas, quotes, semicolons, backslashes, an
// empty value and blanks at both ends.
const char* project = "[General]\r\n"
                      "Title=Blue, red\r\n"
                      "Author=\r\n"
                      "Published= 2024 \r\n"
                      "Price=\"5\"\r\n"
                      "URL=http://example.org/?a=b;c\r\n"
                      "Resolution=132x176 pixel\r\n"
                      "[Resources]\r\n"
                      "Screen saver=C:\\path\\x;y\\saver.gif\r\n"
                      "Switch on melody=\r\n"
                      "[Color Definitions]\r\n"
                      "1=255 0 0 100\r\n"
                      "2=216 224 224 100\r\n";

TEST(IniFile, ReadsASectionsEntriesWithValuesAsTheyStand)
{
    const IniFile file = IniFile::fromText(project);
    // Values come back untouched: " 2024 " keeps both blanks and "5" its quotes, and the semicolon
    // in the URL starts no comment.
    EXPECT_EQ(file.readSectionValues("General"),
              (QStringList{"Title=Blue, red", "Author=", "Published= 2024 ", "Price=\"5\"",
                           "URL=http://example.org/?a=b;c", "Resolution=132x176 pixel"}));
    EXPECT_EQ(file.readSectionValues("Resources"),
              (QStringList{"Screen saver=C:\\path\\x;y\\saver.gif", "Switch on melody="}));
    EXPECT_EQ(file.readSectionValues("Color Definitions"), (QStringList{"1=255 0 0 100", "2=216 224 224 100"}));
}

TEST(IniFile, FindsSectionsAndKeepsEntriesByTheProfileRules)
{
    // Each row holds one rule. Blanks around a key go, so "  Title  =x" gives "Title=x", and a
    // line without an equals sign gains one, so "garbage" gives "garbage=".
    const struct {
        const char* name;
        const char* text;
        const char* section;
        QStringList entries;
    } cases[] = {
        {"section name in another case", "[resources]\nwait animation=a.gif\n", "Resources", {"wait animation=a.gif"}},
        {"sections in any order", "[B]\nx=1\n[A]\ny=2\n[C]\nz=3\n", "A", {"y=2"}},
        {"blanks around the section name", "[  General ]\nTitle=x\n", "General", {"Title=x"}},
        {"blanks around the key", "[S]\n  Title  =x\n", "S", {"Title=x"}},
        {"a line without an equals sign", "[S]\nTitle=x\ngarbage\n", "S", {"Title=x", "garbage="}},
        {"an empty key", "[S]\n=x\n", "S", {"=x"}},
        {"blank lines and comments", "[S]\n\n; a comment\n   \nTitle=x\n", "S", {"Title=x"}},
        {"only the first of two sections", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", {"a=1"}},
        {"lines before any section", "a=1\n[S]\nb=2\n", "S", {"b=2"}},
        {"a missing section", "[S]\na=1\n", "General", {}},
        {"an empty section", "[S]\n[T]\na=1\n", "S", {}},
        {"lone CR line ends", "[S]\ra=1\rb=2\r", "S", {"a=1", "b=2"}},
        {"a byte-order mark", "\xEF\xBB\xBF[S]\na=1\n", "S", {"a=1"}},
        {"text after the closing bracket", "[S] ; note\na=1\n", "S", {"a=1"}},
        {"backslashes and quotes", "[S]\na=\"C:\\x\\\"\n", "S", {"a=\"C:\\x\\\""}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, since all cases share one EXPECT_EQ line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile::fromText(QString::fromUtf8(c.text)).readSectionValues(c.section), c.entries);
    }
}

class IniFileRead : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("ANSI_CODEPAGE"); }
    void TearDown() override { unsetenv("ANSI_CODEPAGE"); }

    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("theme.qxe");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// Files written on Linux (UTF-8) and on Windows (the caller's code page) both read right.
TEST_F(IniFileRead, ReadsTheTextInTheCodePageItWasWrittenIn)
{
    const struct {
        const char* name;
        const char* setting; // ANSI_CODEPAGE; null: not set
        QByteArray bytes;
        const char* fallback;
        QString title;
    } cases[] = {
        {"UTF-8", nullptr, "[General]\r\nTitle=\xD0\x9D\xD0\xBE\xD1\x87\xD1\x8C\r\n", "CP1251", "Ночь"},
        {"the fallback code page", nullptr, "[General]\r\nTitle=\xCD\xEE\xF7\xFC\r\n", "CP1251", "Ночь"},
        {"another caller's fallback", nullptr, "[General]\r\nTitle=\xC8\xED\xF8\r\n", "CP1250", "Číř"},
        {"the set code page", "CP1250", "[General]\r\nTitle=\xCD\xEE\xF7\xFC\r\n", "CP1251", "Íî÷ü"},
        {"a UTF-8 byte-order mark is dropped", nullptr, "\xEF\xBB\xBF[General]\r\nTitle=\xC3\xA9\r\n", "CP1251",
         "é"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            setenv("ANSI_CODEPAGE", c.setting, 1);
        const QString path = write(c.bytes);
        const IniFile file(path, text::unbounded, c.fallback);
        unsetenv("ANSI_CODEPAGE");
        EXPECT_EQ(file.fileName(), path);
        EXPECT_EQ(file.readSectionValues("general"), QStringList{"Title=" + c.title});
    }
}

TEST(IniFile, AFileThatCannotBeReadHoldsNoSections)
{
    QTemporaryDir dir;
    EXPECT_EQ(IniFile(dir.filePath("no-such.qxe"), text::unbounded, "CP1251").readSectionValues("General"), QStringList{});
    EXPECT_EQ(IniFile(dir.path(), text::unbounded, "CP1251").readSectionValues("General"), QStringList{});
}

} // namespace
