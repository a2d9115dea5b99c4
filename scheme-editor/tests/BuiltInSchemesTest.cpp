/*
 * Checks the three built-in colour schemes: their colours, their transparency flags and the texts
 * that belong to a language word. Two tests send an applied scheme through writeSchemeFile into a
 * temporary folder, one reading it back as a scheme and the other as raw lines. Writing needs
 * ticks beside the scheme, so both derive them from the scheme's own flags first. Colours and
 * flags are indexed by element from 1.
 */
#include "scheme-editor/BuiltInSchemes.h"

#include "scheme-editor/tests/Printers.h"

#include "platform/text/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavik;

namespace {

constexpr BuiltInScheme AllSchemes[] = {BuiltInScheme::Blue, BuiltInScheme::Red, BuiltInScheme::Green};
const char* const Languages[] = {"Czech", "English", "Deutsch"};

// Labels for failure messages. Any value other than Blue and Red is called green, so a scheme
// added to AllSchemes needs its own case here.
const char* nameOf(BuiltInScheme which)
{
    return which == BuiltInScheme::Blue ? "blue" : which == BuiltInScheme::Red ? "red" : "green";
}

TEST(BuiltInSchemes, WrittenAndReadBackUnchanged)
{
    QTemporaryDir folder;
    for (const BuiltInScheme which : AllSchemes) {
        for (const char* language : Languages) {
            SCOPED_TRACE(std::string(nameOf(which)) + " " + language);
            ColourScheme scheme;
            applyBuiltInScheme(scheme, which, QString::fromLatin1(language));
            // One file name serves all nine pairs, so each write has to replace the file of the
            // pair before.
            const QString path = folder.filePath(QStringLiteral("built-in.col"));
            writeSchemeFile(path, scheme, ticksFromFlags(scheme.ItemFlags));

            const SchemeReadResult result = readSchemeFile(path);
            ASSERT_TRUE(result.ok());
            // The comparison takes in the flags, which writing has set to 100 or 0 from the ticks
            // in this same scheme.
            EXPECT_EQ(result.scheme, scheme);
            EXPECT_EQ(result.scheme.SchemeName, builtInSchemeTexts(which, QString::fromLatin1(language))->name);
            for (int k = 1; k <= ElementCount; ++k) {
                // Element 45 is transparent in all three schemes and element 35 in blue alone, so
                // blue has two flags of 0 and the others one.
                const bool transparent = k == 45 || (k == 35 && which == BuiltInScheme::Blue);
                EXPECT_EQ(result.scheme.ItemFlags[k], transparent ? 0 : 100) << "element " << k;
            }
        }
    }
}

TEST(BuiltInSchemes, BlueInEnglishAsWritten)
{
    QTemporaryDir folder;
    ColourScheme scheme;
    applyBuiltInScheme(scheme, BuiltInScheme::Blue, QStringLiteral("English"));
    const QString path = folder.filePath(QStringLiteral("blue.col"));
    writeSchemeFile(path, scheme, ticksFromFlags(scheme.ItemFlags));
    const QStringList lines = text::readLines(path, text::unbounded);
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines.mid(0, 5), (QStringList {QStringLiteral("ColourScheme"), QStringLiteral("Blue Tavik"),
                                   QStringLiteral("Data"), QStringLiteral("0 0 128 100"), QStringLiteral("255 255 255 100")}));
    // Three heading lines and 60 elements make the 63 lines. Element 1 stands at index 3, so
    // element k is at 2 + k and element 35 at 37. A transparent element still has its colour
    // written in full; only its flag is 0.
    EXPECT_EQ(lines[2 + 35], QStringLiteral("192 0 0 0"));
    EXPECT_EQ(lines[2 + 45], QStringLiteral("192 0 0 0"));
}

TEST(BuiltInSchemes, ColoursOfTheTables)
{
    // A few cells of each table, where the three differ.
    const struct {
        BuiltInScheme which;
        int element;
        ColorValue colour;
    } cells[] = {
        {BuiltInScheme::Blue, 1, win32::RGB(0, 0, 128)},
        {BuiltInScheme::Red, 1, win32::RGB(128, 0, 0)},
        {BuiltInScheme::Green, 1, win32::RGB(32, 96, 0)},
        {BuiltInScheme::Blue, 14, win32::RGB(32, 0, 192)},
        {BuiltInScheme::Red, 14, win32::RGB(128, 96, 192)},
        {BuiltInScheme::Green, 3, win32::RGB(0, 0, 0)},
        {BuiltInScheme::Blue, 35, win32::RGB(192, 0, 0)},
        {BuiltInScheme::Green, 35, win32::RGB(32, 96, 0)},
        {BuiltInScheme::Red, 45, win32::RGB(192, 0, 0)},
        {BuiltInScheme::Red, 47, win32::RGB(96, 224, 0)},
        {BuiltInScheme::Green, 48, win32::RGB(224, 0, 0)},
        {BuiltInScheme::Blue, 60, win32::RGB(0, 0, 0)},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(builtInSchemeColors(cell.which)[cell.element], cell.colour)
            << nameOf(cell.which) << " element " << cell.element;
    for (const BuiltInScheme which : AllSchemes)
        EXPECT_TRUE(hasTransparentElement(ticksFromFlags(builtInSchemeFlags(which)))) << nameOf(which);
}

TEST(BuiltInSchemes, TextsByLanguage)
{
    const auto german = builtInSchemeTexts(BuiltInScheme::Green, QStringLiteral("Deutsch"));
    ASSERT_TRUE(german);
    EXPECT_EQ(german->name, QStringLiteral("Grünn Tavik"));
    EXPECT_EQ(german->newProjectText, QStringLiteral("Neu project - Grünn"));
    const auto czech = builtInSchemeTexts(BuiltInScheme::Red, QStringLiteral("Czech"));
    ASSERT_TRUE(czech);
    EXPECT_EQ(czech->name, QStringLiteral("Červená Tavik"));
    EXPECT_EQ(czech->newProjectText, QStringLiteral("Nový projekt - Červená"));
    EXPECT_EQ(builtInSchemeTexts(BuiltInScheme::Blue, QStringLiteral("English"))->newProjectText,
        QStringLiteral("New project - Blue"));
    // The word is matched with its case, so a lower-case one finds no texts.
    EXPECT_FALSE(builtInSchemeTexts(BuiltInScheme::Blue, QStringLiteral("english")));
}

TEST(BuiltInSchemes, AnotherLanguageWordKeepsTheName)
{
    ColourScheme scheme;
    scheme.SchemeName = QStringLiteral("Mine");
    // Emptied so that the keyword check below passes only if applying the scheme sets it.
    scheme.SchemeKeyword.clear();
    // A word without texts leaves the name alone, but the keyword, colours and flags are still
    // set.
    applyBuiltInScheme(scheme, BuiltInScheme::Red, QStringLiteral("Français"));
    EXPECT_EQ(scheme.SchemeName, QStringLiteral("Mine"));
    EXPECT_EQ(scheme.SchemeKeyword, QStringLiteral("ColourScheme"));
    EXPECT_EQ(scheme.ItemColors, builtInSchemeColors(BuiltInScheme::Red));
    EXPECT_EQ(scheme.ItemFlags, builtInSchemeFlags(BuiltInScheme::Red));
}

} // namespace
