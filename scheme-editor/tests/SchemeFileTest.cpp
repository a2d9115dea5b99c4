/*
 * Exercises the reading and writing of scheme files, from raw bytes to a ColourScheme and back.
 * The reading tests mostly alter one thing in a good file, write it to a temporary folder and
 * check the scheme or the reason it was refused. The writing tests also look at the scheme handed
 * in, because a successful write sets its flags from the ticks. Colours and flags are indexed by
 * element from 1 and ticks from 0, so element k pairs with ticks[k - 1].
 */
#include "scheme-editor/SchemeFile.h"

#include "scheme-editor/tests/Printers.h"
#include "scheme-editor/tests/SchemeLines.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavik;
using namespace tavik::testing;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own, removed again with the fixture.
class SchemeFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("scheme.col"))
    {
        const QString path = folder.filePath(name);
        text::writeFileAtomic(path, bytes);
        return path;
    }

    // Reuses one file name, so a second call in the same test replaces the file of the first.
    SchemeReadResult read(const QByteArray& bytes) { return readSchemeFile(write(bytes)); }

    QTemporaryDir folder;
};

TEST_F(SchemeFileTest, FilesThatRead)
{
    QStringList spacedLines = tavikLines();
    for (QString& line : spacedLines)
        line += QStringLiteral("   ");
    QStringList lfLines = tavikLines();
    const struct {
        const char* name;
        QByteArray bytes;
        QString schemeName;
    } cases[] = {
        {"Tavik's own file", fileOf(tavikLines()), QStringLiteral("Blue Tavik")},
        {"Lumarq's file", fileOf(lumarqLines(QStringLiteral("1.0"))), QStringLiteral("Summer ID 0 Version 1.0")},
        {"Lumarq's file without a version", fileOf(lumarqLines(QString())), QStringLiteral("Summer ID 0 Version")},
        {"inner and leading spaces of the name", fileOf(tavikLines(QStringLiteral(" My  scheme"))),
            QStringLiteral(" My  scheme")},
        {"trailing spaces of the name", fileOf(tavikLines(QStringLiteral("Summer  "))), QStringLiteral("Summer")},
        {"a tab in the name", fileOf(tavikLines(QStringLiteral("Tab\there"))), QStringLiteral("Tab\there")},
        {"an empty name", fileOf(tavikLines(QString())), QString()},
        {"a name holding Data", fileOf(tavikLines(QStringLiteral("My Data"))), QStringLiteral("My Data")},
        {"the name Data", fileOf(tavikLines(QStringLiteral("Data"))), QStringLiteral("Data")},
        {"a name of Data words", fileOf(tavikLines(QStringLiteral("Data 1 Data"))), QStringLiteral("Data 1 Data")},
        {"an empty line before the name", fileOf(inserted(tavikLines(), 1, QString())), QStringLiteral(" Blue Tavik")},
        {"empty lines and spaces after the last number",
            fileOf(tavikLines() + QStringList {QString(), QStringLiteral("   "), QString()}), QStringLiteral("Blue Tavik")},
        {"trailing spaces on every line", fileOf(spacedLines), QStringLiteral("Blue Tavik")},
        {"lines ending in LF", text::toAnsi(tavikLines().join(u'\n')), QStringLiteral("Blue Tavik")},
        {"lines ending in CR", text::toAnsi(tavikLines().join(u'\r')), QStringLiteral("Blue Tavik")},
    };
    // The name is what stands between the keyword and the last Data before the numbers, its lines
    // joined by a space: an empty line ahead of Blue Tavik gives a leading space, and the name
    // Data 1 Data is read whole. Trailing spaces are dropped, leading and inner ones kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SchemeReadResult result = read(c.bytes);
        ASSERT_EQ(result.failure, SchemeReadFailure::None);
        EXPECT_EQ(result.scheme.SchemeKeyword, QStringLiteral("ColourScheme"));
        EXPECT_EQ(result.scheme.DataKeyword, QStringLiteral("Data"));
        EXPECT_EQ(result.scheme.SchemeName, c.schemeName);
        EXPECT_EQ(result.scheme.ItemColors[1], colourOf(1));
        EXPECT_EQ(result.scheme.ItemColors[60], colourOf(60));
    }
}

// Czech and German names as Tavik's users write them on Windows (CP1250) and on Linux
// (UTF-8); a code page set for the files wins over both.
TEST_F(SchemeFileTest, NamesWrittenOnWindowsReadRight)
{
    const struct {
        const char* name;
        const char* setting; // ANSI_CODEPAGE; null: not set
        QByteArray nameBytes;
        QString schemeName;
    } cases[] = {
        {"Czech in CP1250", nullptr, "Zelen\xE1 \xF8" "eka \x9Elu\x9Dou\xE8k\xE1", QStringLiteral("Zelená řeka žluťoučká")},
        {"Czech capitals in CP1250", nullptr, "\x8A\x8E\xC8\xD8\xCC\xD9", QStringLiteral("ŠŽČŘĚŮ")},
        {"German in CP1250", nullptr, "Gr\xFCne Stra\xDF" "e \xC4\xD6\xDC", QStringLiteral("Grüne Straße ÄÖÜ")},
        {"Czech in UTF-8", nullptr, "Zelen\xC3\xA1 \xC5\x99" "eka", QStringLiteral("Zelená řeka")},
        {"a byte CP1250 leaves undefined", nullptr, "Modr\xE1\x81", QStringLiteral("Modrá\uFFFD")},
        {"a set code page wins", "CP1251", "\xD1\xE8\xED\xFF\xFF", QStringLiteral("Синяя")},
    };
    // E1 followed by a space is no valid UTF-8 and reads as á in CP1250, while the pair C3 A1 is
    // valid and reads as á in UTF-8. In the undefined case a carriage return cuts the sequence E1
    // 81 short, so the bytes are taken singly, as á and U+FFFD.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            setenv("ANSI_CODEPAGE", c.setting, 1);
        // The name goes in as raw bytes between plain ASCII lines, so the case alone decides its
        // encoding. Earlier cases have already read files without the variable, so a setting made
        // between two reads must take effect.
        const SchemeReadResult result
            = read(QByteArray("ColourScheme\r\n") + c.nameBytes + "\r\n" + fileOf(QStringList {"Data"} + colourLines()));
        // Removed before the first assertion: ASSERT_TRUE leaves the test on failure, and a code
        // page still set would change how later tests read their files.
        unsetenv("ANSI_CODEPAGE");
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.scheme.SchemeName, c.schemeName);
        EXPECT_EQ(result.scheme.ItemColors[60], colourOf(60));
    }
}

TEST_F(SchemeFileTest, FilesThatFail)
{
    using enum SchemeReadFailure;
    // Without the last flag 59 * 4 + 3 = 239 numbers remain, and the extra one below makes 241; a
    // good file holds exactly 240.
    QStringList numbers239 = tavikLines();
    numbers239.last() = QStringLiteral("60 120 195");
    QStringList numbers241 = tavikLines();
    numbers241.last() += QStringLiteral(" 100");
    QStringList noName = tavikLines();
    noName.removeAt(1);
    QStringList noData = tavikLines();
    noData.removeAt(2);
    // The last element is gone, leaving 59 * 4 = 236 numbers, and the Data inside the name must
    // not hide the short count.
    QStringList dataNameTooShort = tavikLines(QStringLiteral("My Data"));
    dataNameTooShort.removeLast();
    const struct {
        const char* name;
        QByteArray bytes;
        SchemeReadFailure failure;
    } cases[] = {
        {"an empty line in the data", fileOf(inserted(tavikLines(), lineOf(10), QString())), BadFile},
        {"two spaces in the data", fileOf(replaced(tavikLines(), lineOf(5), QStringLiteral("5  10 250 100"))), BadFile},
        {"239 numbers", fileOf(numbers239), BadFile},
        {"241 numbers", fileOf(numbers241), BadFile},
        {"a name holding Data and 236 numbers", fileOf(dataNameTooShort), BadFile},
        {"an empty first line", fileOf(inserted(tavikLines(), 0, QString())), NotColourScheme},
        {"a leading blank", fileOf(replaced(tavikLines(), 0, QStringLiteral(" ColourScheme"))), NotColourScheme},
        {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + fileOf(tavikLines()), NotColourScheme},
        {"the keyword in lower case", fileOf(replaced(tavikLines(), 0, QStringLiteral("colourscheme"))),
            NotColourScheme},
        {"the keyword spelt otherwise", fileOf(replaced(tavikLines(), 0, QStringLiteral("ColorScheme"))),
            NotColourScheme},
        {"Data only in lower case", fileOf(replaced(tavikLines(), 2, QStringLiteral("data"))), NotColourScheme},
        {"Data directly after ColourScheme", fileOf(noName), NotColourScheme},
        {"no Data", fileOf(noData), NotColourScheme},
        {"a number with a letter", fileOf(replaced(tavikLines(), lineOf(7), QStringLiteral("7 14 24x 100"))), ReadError},
        {"a negative channel", fileOf(replaced(tavikLines(), lineOf(7), QStringLiteral("7 -1 248 100"))), ReadError},
        {"a channel beyond 16 bits", fileOf(replaced(tavikLines(), lineOf(7), QStringLiteral("7 40000 248 100"))),
            ReadError},
        {"a flag beyond 16 bits", fileOf(replaced(tavikLines(), lineOf(60), QStringLiteral("60 120 195 32768"))),
            ReadError},
        {"a sign without digits", fileOf(replaced(tavikLines(), lineOf(1), QStringLiteral("- 2 254 100"))), ReadError},
        {"a tab after a number", fileOf(replaced(tavikLines(), lineOf(1), QStringLiteral("1 2 254 100\t"))), ReadError},
        {"a fraction", fileOf(replaced(tavikLines(), lineOf(1), QStringLiteral("1.5 2 254 100"))), ReadError},
        {"an empty file", QByteArray(), ReadError},
        {"only blanks and empty lines", QByteArray("   \r\n\r\n  \r\n"), ReadError},
    };
    // NotColourScheme stands for a wrong heading, BadFile for a wrong count of values, and
    // ReadError for a value that is no whole number in range or a file with nothing in it. An
    // empty line or doubled space among the numbers is BadFile, although empty lines after the
    // last number are accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SchemeReadResult result = read(c.bytes);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.scheme, ColourScheme()) << "nothing is handed over";
    }
}

TEST_F(SchemeFileTest, FilesThatCannotBeOpenedGiveReadError)
{
    EXPECT_EQ(readSchemeFile(folder.filePath(QStringLiteral("missing.col"))).failure, SchemeReadFailure::ReadError);
    // A folder bearing a file's name exists but cannot be read as one; it is reported like a
    // missing file, without an exception.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.col")));
    EXPECT_EQ(readSchemeFile(folder.filePath(QStringLiteral("folder.col"))).failure, SchemeReadFailure::ReadError);
}

TEST_F(SchemeFileTest, ColoursAndFlagsAsTheFileHoldsThem)
{
    const SchemeReadResult tavik = read(fileOf(tavikLines()));
    ASSERT_TRUE(tavik.ok());
    for (int k = 1; k <= ElementCount; ++k) {
        EXPECT_EQ(tavik.scheme.ItemColors[k], colourOf(k)) << k;
        EXPECT_EQ(tavik.scheme.ItemFlags[k], 100) << k;
    }
    EXPECT_EQ(tavik.scheme.ItemColors[0], 0u);

    // These numbers are padded with zeros and must be read as decimal: 010 taken as octal would
    // give 8 where element 5 has 10.
    const SchemeReadResult lumarq = read(fileOf(lumarqLines(QStringLiteral("1.0"))));
    ASSERT_TRUE(lumarq.ok());
    EXPECT_EQ(lumarq.scheme.ItemColors[5], colourOf(5)); // "005 010 250"
    EXPECT_EQ(lumarq.scheme.ItemFlags[11], 0);           // "000"
    EXPECT_EQ(lumarq.scheme.ItemFlags[12], 100);
}

TEST_F(SchemeFileTest, ChannelsAboveTheByteCountAs255)
{
    // Channels are capped, not cut to their low byte: 300 would otherwise become 44 and 256 would
    // become 0. 32767 is still accepted, while 40000 is a ReadError in FilesThatFail.
    const SchemeReadResult result = read(fileOf(replaced(tavikLines(), lineOf(3), QStringLiteral("300 256 32767 100"))));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.scheme.ItemColors[3], win32::RGB(255, 255, 255));
}

TEST_F(SchemeFileTest, AnyWholeNumberIsAFlagAndTicksUnlessZero)
{
    QStringList lines = tavikLines();
    const struct {
        int element;
        const char* flag;
        std::int16_t value;
    } flags[] = {{1, "50", 50}, {2, "0", 0}, {3, "-7", -7}, {4, "32767", 32767}, {5, "-32768", -32768},
        {6, "+5", 5}, {7, "007", 7}, {8, "-0", 0}};
    // The flags cover both ends of the signed 16-bit range, signs, leading zeros and a negative
    // zero. Unlike a channel, a flag may be negative.
    for (const auto& f : flags)
        lines[lineOf(f.element)] = QStringLiteral("1 2 3 ") + QLatin1String(f.flag);
    SchemeReadResult result = read(fileOf(lines));
    ASSERT_TRUE(result.ok());
    for (const auto& f : flags)
        EXPECT_EQ(result.scheme.ItemFlags[f.element], f.value) << f.flag;

    // ticks[2] is element 3, whose -7 counts as ticked, and ticks[7] is element 8, whose -0 counts
    // as transparent.
    const ElementTicks ticks = ticksFromFlags(result.scheme.ItemFlags);
    EXPECT_TRUE(ticks[0]);
    EXPECT_FALSE(ticks[1]);
    EXPECT_TRUE(ticks[2]);
    EXPECT_FALSE(ticks[7]);
    EXPECT_TRUE(hasTransparentElement(ticks));

    // Written back, a ticked element's flag is 100 whatever it was.
    const QStringList written = BuildSchemeText(result.scheme, ticks);
    EXPECT_EQ(written[lineOf(1)], QStringLiteral("1 2 3 100"));
    EXPECT_EQ(written[lineOf(2)], QStringLiteral("1 2 3 0"));
    // BuildSchemeText changes the scheme it is given as well: the 50 and the -7 read from the file
    // are now 100 there.
    EXPECT_EQ(result.scheme.ItemFlags[1], 100);
    EXPECT_EQ(result.scheme.ItemFlags[3], 100);
}

TEST_F(SchemeFileTest, EveryFlagNonZeroMeansNoTransparentElement)
{
    const SchemeReadResult result = read(fileOf(replaced(tavikLines(), lineOf(9), QStringLiteral("9 18 246 1"))));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(hasTransparentElement(ticksFromFlags(result.scheme.ItemFlags)));
}

TEST_F(SchemeFileTest, WritesTavikLinesWithCrLf)
{
    ColourScheme scheme;
    scheme.SchemeName = QStringLiteral("My scheme");
    scheme.ItemColors[1] = win32::RGB(0, 0, 128);
    scheme.ItemColors[2] = win32::RGB(255, 255, 255);
    scheme.ItemColors[60] = win32::RGB(1, 22, 133);
    ElementTicks ticks;
    ticks.fill(true);
    // Index 59 is element 60, so the file must end in a flag of 0 while element 59 before it keeps
    // 100.
    ticks[59] = false;
    const QString path = folder.filePath(QStringLiteral("written.col"));
    writeSchemeFile(path, scheme, ticks);

    const QByteArray bytes = text::readFile(path, text::unbounded);
    EXPECT_TRUE(bytes.startsWith("ColourScheme\r\nMy scheme\r\nData\r\n0 0 128 100\r\n255 255 255 100\r\n0 0 0 100\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n0 0 0 100\r\n1 22 133 0\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 63);
    // As many LFs as CR LF pairs means that no line ends in a bare LF. The 63 also shows that the
    // last line is ended like the others.
    EXPECT_EQ(bytes.count('\n'), 63);
    EXPECT_EQ(scheme.ItemFlags[59], 100);
    EXPECT_EQ(scheme.ItemFlags[60], 0);
}

TEST_F(SchemeFileTest, WrittenSchemeReadsBack)
{
    ColourScheme scheme;
    scheme.SchemeName = QStringLiteral("  Leading, inner  and Data  ");
    ElementTicks ticks;
    for (int k = 1; k <= ElementCount; ++k) {
        // Many products pass 255 and the cast keeps their low byte, which varies the channels:
        // element 7 gets 259 - 256 = 3, 637 - 512 = 125 and 91. It is also the first of the eight
        // transparent elements, 7 to 56.
        scheme.ItemColors[k] = win32::RGB(static_cast<win32::BYTE>(k * 37), static_cast<win32::BYTE>(k * 91),
            static_cast<win32::BYTE>(k * 13));
        ticks[k - 1] = k % 7 != 0;
    }
    const QString path = folder.filePath(QStringLiteral("round.col"));
    writeSchemeFile(path, scheme, ticks);

    const SchemeReadResult result = readSchemeFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.scheme.SchemeName, QStringLiteral("  Leading, inner  and Data")); // trailing spaces are lost
    EXPECT_EQ(result.scheme.ItemColors, scheme.ItemColors);
    // The flags can be compared directly because writeSchemeFile has already set those of scheme
    // to 100 or 0 from the ticks.
    EXPECT_EQ(result.scheme.ItemFlags, scheme.ItemFlags);
    EXPECT_EQ(ticksFromFlags(result.scheme.ItemFlags), ticks);
}

TEST_F(SchemeFileTest, FailedWriteChangesNothing)
{
    ColourScheme scheme;
    scheme.SchemeName = QStringLiteral("Kept");
    // With no element ticked, a successful write would turn this 50 into 0, so the comparison at
    // the end shows whether the flags were touched. They may change only when the write succeeds.
    scheme.ItemFlags[4] = 50;
    const ColourScheme before = scheme;
    ElementTicks ticks{};
    EXPECT_THROW(writeSchemeFile(folder.filePath(QStringLiteral("no-folder/x.col")), scheme, ticks), text::Failure);
    EXPECT_EQ(scheme, before);
}

TEST(SchemeMessages, ChosenByTheExactLanguageWord)
{
    const struct {
        const char* language;
        const char* notColourScheme;
        const char* badFile;
        const char* readError;
        const char* title;
    } cases[] = {
        {"Czech", "Nejedná se o soubor schématu!", "Soubor je zřejmě porušen!", "Chyba při čtení ze souboru!", "Chyba"},
        {"English", "This file is no colour scheme!", "This file is bad!", "File read error!", "Error"},
        {"Deutsch", "Diese Datei ist nicht farbe Schema!", "Diese Datei ist fehler!", "Fehler bei lesen Datei!",
            "Fehler"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Null means that there are no texts for the word, so the assertion has to come before the
        // uses below.
        const SchemeMessages* messages = schemeMessages(QString::fromUtf8(c.language));
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(readFailureText(*messages, SchemeReadFailure::NotColourScheme), QString::fromUtf8(c.notColourScheme));
        EXPECT_EQ(readFailureText(*messages, SchemeReadFailure::BadFile), QString::fromUtf8(c.badFile));
        EXPECT_EQ(readFailureText(*messages, SchemeReadFailure::ReadError), QString::fromUtf8(c.readError));
        EXPECT_EQ(messages->errorTitle, QString::fromUtf8(c.title));
    }
    EXPECT_EQ(schemeMessages(QStringLiteral("English"))->saveAsFilter, QStringLiteral("Colour scheme Files (*.col)|*.col"));
    // The word is compared whole, with its case and spaces: Deutsch is known but German is not,
    // and Czech with a trailing space is not trimmed. Callers have to expect null.
    for (const char* other : {"", "english", "German", "Czech "}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(schemeMessages(QString::fromUtf8(other)), nullptr);
    }
    EXPECT_EQ(overwriteQuestion().text, QStringLiteral("Přepsat existující soubor?"));
}

} // namespace
