/*
 * Checks the code page conversions, both with the code page taken from ANSI_CODEPAGE and with one
 * passed in directly. The expected bytes are written out, so a wrong mapping cannot be hidden by a
 * matching error on the way back.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CodePageTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a setting left behind would reach later
    // tests.
    void TearDown() override { unsetenv("ANSI_CODEPAGE"); }
};

TEST_F(CodePageTest, SettingChoosesTheCodePage)
{
    setenv("ANSI_CODEPAGE", "CP1250", 1);
    EXPECT_EQ(text::ansiCodePage(), "CP1250");
    const QString czech = QStringLiteral("Přepsat existující soubor?");
    const QByteArray bytes = text::toAnsi(czech);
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
    // CP1250 has the euro sign at 0x80 but no Cyrillic. The literal is split after \x80 because a
    // hex escape would take the "c" as another digit.
    EXPECT_EQ(text::encode(QStringLiteral("aЖb€c"), "CP1250"), QByteArray("a?b\x80" "c"));
    // The emoji is two QChars and four UTF-8 bytes, yet must give one "?".
    EXPECT_EQ(text::encode(QStringLiteral("x\U0001F600y"), "ISO-8859-1"), QByteArray("x?y"));
}

TEST_F(CodePageTest, InvalidBytesBecomeReplacementCharacters)
{
    // 0x81 is unassigned in CP1250. The UTF-8 case below it takes Qt's decoder instead of iconv.
    EXPECT_EQ(text::decode(QByteArray("a\x81" "b"), "CP1250"), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(text::decode(QByteArray("a\xFF" "b"), "UTF-8"), QStringLiteral("a\uFFFDb"));
}

} // namespace
