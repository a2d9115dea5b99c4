/*
 * Checks how colour schemes are written, parsed and loaded. The functions under test work on two
 * global tables, ElementColors and ElementOpaque, so the fixture resets both before each of its
 * tests, and a test then spoils them to see what a load really stores. ParseColorSchemeLines
 * answers with a bool, while LoadColorScheme turns a refused scheme into one message, which the
 * scripted dialog host records, and raises text::Failure for a missing file. A refused scheme must
 * leave the tables as they were.
 */
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "theme-editor/ColorDefinitions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumarq {
namespace {

const QString CorruptSkin = QStringLiteral("Cannot import color skin (.ykm) file. The file may be corrupt.");

void ResetToDefaults()
{
    ElementColors = DefaultColors;
    ElementOpaque.fill(true);
}

// The 60 plain colour lines of the default scheme.
QStringList DefaultLines()
{
    // This overwrites the global tables, so a test makes its lines first and spoils the tables
    // afterwards.
    ResetToDefaults();
    return ColorSchemeLines(false);
}

class ColorDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToDefaults(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir dir_;
    dialogs::ScriptedDialogHost dialogs_;
};

// Zeros go in on the left and nothing is ever cut: an empty text becomes "000" and "1234" keeps
// its four characters.
TEST(PadColorComponent, FillsToThreeCharacters)
{
    EXPECT_EQ(PadColorComponent("5"), "005");
    EXPECT_EQ(PadColorComponent("42"), "042");
    EXPECT_EQ(PadColorComponent("255"), "255");
    EXPECT_EQ(PadColorComponent(""), "000");
    EXPECT_EQ(PadColorComponent("1234"), "1234");
}

TEST_F(ColorDefinitionsTest, TableHoldsTheFixedElements)
{
    EXPECT_STREQ(ElementNames[0], "Application font (alarm clock, timer, sound recorder etc)");
    EXPECT_STREQ(ElementNames[38], "Progress bar fillng");
    EXPECT_EQ(DefaultColors[1], MakeColor(216, 224, 224));
    EXPECT_EQ(DefaultColors[53], MakeColor(96, 0, 48));
    EXPECT_EQ(ElementScenes[0], 5);
    EXPECT_EQ(ElementScenes[23], 1);
    EXPECT_EQ(ElementScenes[7], 0);
    EXPECT_EQ(ElementScenes[53], 7);
    EXPECT_EQ(RedOf(MakeColor(1, 2, 3)), 1);
    // Red sits in the lowest byte, then green, then blue.
    EXPECT_EQ(MakeColor(1, 2, 3), 0x030201u);
}

TEST_F(ColorDefinitionsTest, SavesTheSixtyFourLineDialect)
{
    SaveColorScheme("My theme", 0, "", path("a.col"));
    QFile f(path("a.col"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("ColourScheme My theme\r\nID 0\r\nVersion \r\nData\r\n"
                                 "000 000 000 100\r\n216 224 224 100\r\n000 000 000 100\r\n224 224 192 100\r\n"));
    EXPECT_TRUE(bytes.endsWith("000 000 000 100\r\n"));
    // Four header lines and 60 colour lines make 64. The equal count of bare "\n" below shows that
    // no line ends without its "\r".
    EXPECT_EQ(bytes.count("\r\n"), 64);
    EXPECT_EQ(bytes.count('\n'), 64);
}

TEST_F(ColorDefinitionsTest, NumberedLinesCarryTheirKeys)
{
    const QStringList lines = ColorSchemeLines(true);
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines[0], "1=000 000 000 100");
    EXPECT_EQ(lines[1], "2=216 224 224 100");
    // Keys count from 1 while elements count from 0, so element 59 is written under key 60.
    EXPECT_EQ(lines[59], "60=000 000 000 100");
}

TEST_F(ColorDefinitionsTest, TransparentElementRoundTrips)
{
    ElementColors[10] = 0;
    ElementOpaque[10] = false;
    SaveColorScheme("x", 0, "1", path("a.col"));
    // The four header lines come first, so element 10 stands at index 14; its last field is 000
    // because it is transparent.
    EXPECT_EQ(text::readLines(path("a.col"), text::unbounded).at(4 + 10), "000 000 000 000");
    // Makes element 10 opaque again, so that only the load can bring the transparency back.
    ResetToDefaults();
    LoadColorScheme(path("a.col"));
    EXPECT_FALSE(ElementOpaque[10]);
    EXPECT_EQ(ElementColors[10], 0u);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// One replacement line and its expected outcome; color and opaque are looked at only when parses
// is true.
struct LineCase {
    const char* name;
    const char* line;
    bool parses;
    ColorValue color;
    bool opaque;
};

class ColorLineCases : public ::testing::TestWithParam<LineCase> {};

// One line of element 5 replaced, the other 59 good.
TEST_P(ColorLineCases, ParseOrRefuseTheWholeScheme)
{
    const LineCase& c = GetParam();
    QStringList lines = DefaultLines();
    lines[4] = QString::fromLatin1(c.line);
    // No default colour line gives this mix of one odd colour and full transparency, so a scheme
    // stored in part before its refusal would show up in the comparisons below.
    ElementColors.fill(MakeColor(1, 2, 3));
    ElementOpaque.fill(false);
    const auto colorsBefore = ElementColors;
    EXPECT_EQ(ParseColorSchemeLines(lines, false), c.parses);
    if (c.parses) {
        EXPECT_EQ(ElementColors[4], c.color);
        EXPECT_EQ(ElementOpaque[4], c.opaque);
        // Element 1 comes from an untouched line, which shows that the rest of the scheme was
        // stored too.
        EXPECT_EQ(ElementColors[1], MakeColor(216, 224, 224));
    } else {
        EXPECT_EQ(ElementColors, colorsBefore);
        EXPECT_EQ(ElementOpaque, (std::array<bool, ElementCount>{}));
    }
}

// The cases fix the fields by position: three characters each at offsets 0, 4, 8 and 12, whatever
// stands between them. "0 0 128 100" fails because its first field is "0 0", with a blank inside,
// while "255 255 255 1000" is opaque because only "100" of its flag is read. Blanks and a sign may
// lead a number but not follow it, and a channel must lie within 0 to 255.
INSTANTIATE_TEST_SUITE_P(Cases, ColorLineCases,
    ::testing::Values(
        LineCase{"WhiteTransparent", "255 255 255 0", true, MakeColor(255, 255, 255), false},
        LineCase{"UnpaddedFails", "0 0 128 100", false, 0, false},
        LineCase{"OnlyThreeFlagCharacters", "255 255 255 1000", true, MakeColor(255, 255, 255), true},
        LineCase{"FlagOtherThan100IsTransparent", "010 020 030 010", true, MakeColor(10, 20, 30), false},
        LineCase{"LeadingBlanksAndSign", " 12 +05 -00 100", true, MakeColor(12, 5, 0), true},
        LineCase{"NegativeFlag", "001 002 003 -01", true, MakeColor(1, 2, 3), false},
        LineCase{"SeparatorsNotLookedAt", "001x002y003z100 and more", true, MakeColor(1, 2, 3), true},
        LineCase{"ChannelAbove255Fails", "999 000 000 100", false, 0, false},
        LineCase{"NegativeChannelFails", "-01 000 000 100", false, 0, false},
        LineCase{"LetterFails", "12a 000 000 100", false, 0, false},
        LineCase{"TrailingBlankInFieldFails", "12  000 000 100", false, 0, false},
        LineCase{"MissingFlagFails", "000 000 000", false, 0, false},
        LineCase{"EmptyLineFails", "", false, 0, false},
        LineCase{"SignAloneFails", "  - 000 000 100", false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorDefinitionsTest, LowerCaseDataHeaderIsDropped)
{
    QStringList lines{"ColourScheme Blue", "ID 0", "Version 2", "data"};
    lines += DefaultLines();
    text::writeLines(path("a.col"), lines);
    ElementColors.fill(0);
    LoadColorScheme(path("a.col"));
    EXPECT_EQ(ElementColors, DefaultColors);
    EXPECT_TRUE(dialogs_.messages().empty());
}

// With the blank the line does not count as the header's end, so the scheme is refused as a whole.
TEST_F(ColorDefinitionsTest, DataWithTrailingBlankIsNoHeader)
{
    QStringList lines{"ColourScheme Blue", "Data "};
    lines += DefaultLines();
    text::writeLines(path("a.col"), lines);
    ElementColors.fill(0);
    LoadColorScheme(path("a.col"));
    // Element 1 is the one to look at: its default is not 0, whereas element 0 is black by default
    // and would look the same loaded or not.
    EXPECT_EQ(ElementColors[1], 0u);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text, CorruptSkin);
    EXPECT_EQ(dialogs_.messages()[0].icon, dialogs::Icon::Error);
}

TEST_F(ColorDefinitionsTest, FiftyNineLinesAreRefused)
{
    QStringList lines{"ColourScheme Blue", "Data"};
    lines += DefaultLines().mid(0, 59);
    text::writeLines(path("a.col"), lines);
    ElementColors.fill(0);
    LoadColorScheme(path("a.col"));
    EXPECT_EQ(ElementColors[1], 0u);
    EXPECT_EQ(dialogs_.messages().size(), 1u);
}

// The header here takes three lines, with the name on a line of its own, and is still dropped up
// to "Data".
TEST_F(ColorDefinitionsTest, ATrailingEmptyLineIsIgnored)
{
    QStringList lines{"ColourScheme", "Blue", "Data"};
    lines += DefaultLines();
    lines << "";
    text::writeLines(path("a.col"), lines);
    ElementColors.fill(0);
    LoadColorScheme(path("a.col"));
    EXPECT_EQ(ElementColors, DefaultColors);
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ColorDefinitionsTest, ColourSchemeEditorDialectNeedsThreeDigitChannels)
{
    QStringList wide{"ColourScheme", "Summer", "Data"};
    QStringList narrow = wide;
    for (int k = 0; k < 60; ++k) {
        // Element 3 gets blue 150 + 3 = 153 and, being odd, the flag 100; element 2 is even and so
        // transparent. The highest blue is 150 + 59 = 209, still a valid channel.
        wide << QStringLiteral("100 200 %1 %2").arg(150 + k).arg(k % 2 ? "100" : "0");
        narrow << QStringLiteral("0 0 128 100");
    }
    text::writeLines(path("wide.col"), wide);
    text::writeLines(path("narrow.col"), narrow);
    LoadColorScheme(path("wide.col"));
    EXPECT_EQ(ElementColors[3], MakeColor(100, 200, 153));
    EXPECT_TRUE(ElementOpaque[3]);
    EXPECT_FALSE(ElementOpaque[2]);
    LoadColorScheme(path("narrow.col"));
    // The narrow scheme was refused, so the colour from the wide one still stands, and the single
    // message belongs to the second load.
    EXPECT_EQ(ElementColors[3], MakeColor(100, 200, 153));
    EXPECT_EQ(dialogs_.messages().size(), 1u);
}

TEST_F(ColorDefinitionsTest, MissingFileRaisesTheFileError)
{
    EXPECT_THROW(LoadColorScheme(path("missing.col")), text::Failure);
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ColorDefinitionsTest, NumberedEntriesAreLookedUpByKey)
{
    QStringList numbered = DefaultLines();
    for (int k = 0; k < 60; ++k)
        numbered[k].prepend(QString::number(k + 1) + u'=');
    // Turning the list round shows that a numbered entry is found by its key and not by its place.
    QStringList reversed(numbered.rbegin(), numbered.rend());
    ElementColors.fill(0);
    EXPECT_TRUE(ParseColorSchemeLines(reversed, true));
    EXPECT_EQ(ElementColors, DefaultColors);

    QStringList gap = numbered;
    // Index 36 held key 37. The list still has 60 entries, so its length alone would not reveal
    // the missing key.
    gap[36] = QStringLiteral("61=000 000 000 100"); // keys 1-36 and 38-61
    ElementColors.fill(0);
    EXPECT_FALSE(ParseColorSchemeLines(gap, true));
    EXPECT_EQ(ElementColors[1], 0u);

    EXPECT_FALSE(ParseColorSchemeLines(numbered.mid(0, 59), true));
}

} // namespace
} // namespace lumarq
