/*
 * Checks the conversion between QString and bytes in a code page, the strict UTF-8 check and the
 * choice of encoding for a document. The conversion tests without a code page argument and the
 * document tests depend on ANSI_CODEPAGE, which is state of the whole process, so the fixture
 * clears it around each of its tests. Larger tests walk a table of cases and attach the case's
 * name or code page to a failure, so one bad row does not hide the rest.
 */
#include "platform/text/CodePage.h"

#include "platform/text/Failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class CodePageTest : public ::testing::Test {
protected:
    // A value inherited from the shell that starts the tests would otherwise override the fallback
    // that many cases rely on.
    void SetUp() override { unsetenv("ANSI_CODEPAGE"); }
    // Runs even when an ASSERT ends the test early, so no setting leaks into the next test.
    void TearDown() override { unsetenv("ANSI_CODEPAGE"); }
};

TEST_F(CodePageTest, SettingChoosesTheCodePage)
{
    setenv("ANSI_CODEPAGE", "CP1250", 1);
    EXPECT_EQ(text::ansiCodePage(), "CP1250");
    const QString czech = QStringLiteral("Přepsat existující soubor?");
    const QByteArray bytes = text::toAnsi(czech);
    // QString counts UTF-16 units; the sizes match because every character here takes one unit and
    // has a one-byte code in CP1250.
    EXPECT_EQ(bytes.size(), czech.size()); // one byte a character
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(1)), 0xF8); // ř in CP1250
    EXPECT_EQ(text::fromAnsi(bytes), czech);
}

TEST_F(CodePageTest, Utf8IsTakenAsItStands)
{
    setenv("ANSI_CODEPAGE", "UTF-8", 1);
    const QString russian = QStringLiteral("Цветовая схема");
    EXPECT_EQ(text::toAnsi(russian), russian.toUtf8());
    EXPECT_EQ(text::fromAnsi(russian.toUtf8()), russian);
}

TEST_F(CodePageTest, UnconvertibleCharactersBecomeQuestionMarks)
{
    // CP1250 has no Ж, which becomes one question mark, but it has the euro sign at 0x80. The
    // literal is split before c because c is a hex digit and would be read as part of the escape.
    EXPECT_EQ(text::encode(QStringLiteral("aЖb€c"), "CP1250"), QByteArray("a?b\x80" "c"));
    // The emoji is two UTF-16 units, a surrogate pair, yet gives a single question mark.
    EXPECT_EQ(text::encode(QStringLiteral("x\U0001F600y"), "ISO-8859-1"), QByteArray("x?y"));
}

TEST_F(CodePageTest, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(text::decode(QByteArray("a\x81" "b"), "CP1250"), QStringLiteral("a\uFFFDb"));
    // 0xFF occurs nowhere in UTF-8, so it is replaced alone and decoding resumes at the b.
    EXPECT_EQ(text::decode(QByteArray("a\xFF" "b"), "UTF-8"), QStringLiteral("a\uFFFDb"));
}

// A plain TEST, as the check takes bytes only and names no code page. The overlong rows spell a
// code point in more bytes than it needs: E0 9F BF would be U+07FF, which fits in two. F4 90 80 80
// would be U+110000, one past the last code point.
TEST(Utf8, OnlyWellFormedSequencesAreValid)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"nothing", "", true},
        {"ASCII", "ColourScheme\r\n", true},
        {"two-byte letters", "\xC5\xBDlu\xC5\xA5", true},
        {"three-byte sign", "\xE2\x82\xAC", true},
        {"four-byte emoji", "\xF0\x9F\x98\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"overlong NUL", QByteArray("\xC0\x80", 2), false},
        {"overlong two bytes", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"lone continuation byte", "a\x80" "b", false},
        {"cut at the end", "a\xC3", false},
        {"three-byte sequence cut at the end", "\xE2\x82", false},
        {"ASCII where a continuation byte belongs", "\xE2\x28\xA1", false},
        {"last continuation byte missing", "\xF0\x9F\x98(", false},
        {"a Czech word in CP1250", "\x8Elu\x9Dou\xE8k\xFD", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::isValidUtf8(c.bytes), c.valid) << c.name;
}

// Tavik's users write Czech and German in CP1250, Lumarq's Russian in CP1251; none of
// these lines is valid UTF-8, so each reads in the fallback code page.
TEST_F(CodePageTest, WindowsTextReadsInTheFallbackCodePage)
{
    const struct {
        const char* codePage;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"CP1250", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1" "belsk\xE9 \xF3" "dy",
         QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")},
        {"CP1250", "P\xD8\xCDLI\x8A \x8ELU\x8DOU\xC8K\xDD K\xD9\xD2 \xDAP\xCCL \xCF\xC1" "BELSK\xC9 \xD3" "DY",
         QStringLiteral("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY")},
        {"CP1250", "Gr\xFC\xDF" "e aus K\xF6ln: \xC4pfel, \xD6l, \xDC" "berma\xDF",
         QStringLiteral("Grüße aus Köln: Äpfel, Öl, Übermaß")},
        {"CP1250", "\x84Uvozovky\x93 \x96 5 \x80", QStringLiteral("„Uvozovky“ – 5 €")},
        {"CP1251",
         "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5 "
         "\xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA, \xE4\xE0 \xE2\xFB\xEF\xE5\xE9 "
         "\xF7\xE0\xFE",
         QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю")},
        {"CP1251",
         "\xD1\xDA\xC5\xD8\xDC \xC6\xC5 \xC5\xD9\xA8 \xDD\xD2\xC8\xD5 \xCC\xDF\xC3\xCA\xC8\xD5 "
         "\xD4\xD0\xC0\xCD\xD6\xD3\xC7\xD1\xCA\xC8\xD5 \xC1\xD3\xCB\xCE\xCA",
         QStringLiteral("СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК")},
        {"CP1251", "\xAB\xD2\xE5\xEC\xE0\xBB \xB9 1 \x97 5 \x88", QStringLiteral("«Тема» № 1 — 5 €")},
    };
    // The fixture has cleared the setting, so the bytes themselves must fail the UTF-8 check
    // before the fallback is used.
    for (const auto& c : cases)
        EXPECT_EQ(text::decodeDocument(c.bytes, c.codePage), c.text) << c.codePage << ": " << c.text.toStdString();
}

// glibc's tables leave these bytes undefined; every other byte is one character.
TEST_F(CodePageTest, OnlyUndefinedBytesBecomeReplacementCharacters)
{
    const struct {
        const char* codePage;
        std::vector<int> undefined;
    } cases[] = {
        {"CP1250", {0x81, 0x83, 0x88, 0x90, 0x98}},
        {"CP1251", {0x98}},
    };
    for (const auto& c : cases) {
        // The counter is an int because an unsigned char could never exceed 0xFF and the loop
        // would not end. Bytes below 0x80 are left out: alone they are valid UTF-8 and would not
        // reach the fallback.
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString read = text::decodeDocument(QByteArray(1, static_cast<char>(byte)), c.codePage);
            const bool undefined = std::find(c.undefined.begin(), c.undefined.end(), byte) != c.undefined.end();
            // An ASSERT, since at(0) on the next line needs a character to be there.
            ASSERT_EQ(read.size(), 1) << c.codePage << " byte " << byte;
            // Comparing two booleans checks both directions: a listed byte must be replaced, and
            // an unlisted one must not be.
            EXPECT_EQ(read.at(0) == QChar(0xFFFD), undefined) << c.codePage << " byte " << byte;
        }
        // An undefined byte must use up exactly itself. For CP1250 the bytes are 61 81 E8 and must
        // give three characters; the last differs between the code pages, so only the first two
        // are compared.
        const QByteArray between = QByteArray("a") + char(c.undefined.front()) + "\xE8";
        EXPECT_EQ(text::decodeDocument(between, c.codePage).left(2), QStringLiteral("a\uFFFD")) << c.codePage;
        EXPECT_EQ(text::decodeDocument(between, c.codePage).size(), 3) << c.codePage;
    }
}

TEST_F(CodePageTest, DocumentsReadInTheSetCodePageElseUtf8ElseTheFallback)
{
    const struct {
        const char* name;
        const char* setting; // ANSI_CODEPAGE; null: not set
        QByteArray bytes;
        const char* fallback;
        QString text;
    } cases[] = {
        {"valid UTF-8 is UTF-8 whatever the fallback", nullptr, "\xC5\xBDlu\xC5\xA5", "CP1250",
         QStringLiteral("Žluť")},
        {"bytes that are not UTF-8 read in the fallback", nullptr, "\x8Elu\x9D", "CP1250", QStringLiteral("Žluť")},
        {"the same rule with Lumarq's fallback", nullptr, "\xD2\xE5\xEC\xE0", "CP1251", QStringLiteral("Тема")},
        {"the setting wins over valid UTF-8", "CP1250", "\xC5\xBD", "CP1251", QStringLiteral("Ĺ˝")},
        {"the setting wins over the fallback", "CP1252", "\xE4", "CP1251", QStringLiteral("ä")},
        {"set to UTF-8, what is not UTF-8 becomes U+FFFD", "UTF-8", "a\xE8" "b", "CP1250",
         QStringLiteral("a\uFFFDb")},
        {"a UTF-8 byte-order mark stays", nullptr, "\xEF\xBB\xBFx", "CP1250", QStringLiteral("\uFEFFx")},
        {"so it does when UTF-8 is set", "UTF-8", "\xEF\xBB\xBFx", "CP1250", QStringLiteral("\uFEFFx")},
        {"a byte-order mark before bytes that are not UTF-8 is text of the fallback", nullptr,
         "\xEF\xBB\xBF\xE8", "CP1250", QStringLiteral("ď»żč")},
    };
    for (const auto& c : cases) {
        // The fixture clears the variable once per test, not per row, so a row without a setting
        // must remove the one the row before it left.
        if (c.setting)
            setenv("ANSI_CODEPAGE", c.setting, 1);
        else
            unsetenv("ANSI_CODEPAGE");
        EXPECT_EQ(text::decodeDocument(c.bytes, c.fallback), c.text) << c.name;
    }
}

TEST_F(CodePageTest, ASetCodePageThatIconvDoesNotKnowFails)
{
    setenv("ANSI_CODEPAGE", "NO-SUCH-CODEPAGE", 1);
    // The text is plain ASCII and the fallback is a known code page, so the failure can come only
    // from the setting: an unknown name is reported, not passed over.
    EXPECT_THROW(text::decodeDocument("plain", "CP1250"), text::Failure);
}

} // namespace
