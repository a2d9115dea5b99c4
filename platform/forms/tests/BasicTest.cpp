/*
 * Checks the base language's number conversions and text functions, mostly at their edges: halves,
 * the limits of 16 and 32 bits, text that is no number, and blanks next to tabs.
 */
#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(Basic, conversionsToWholeNumbers)
{
    struct Case {
        const char* text;
        std::optional<std::int16_t> integer; // nothing: the error below
        std::int32_t error;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. &HFFFF is read as a 16-bit
    // pattern: 65535 - 65536 = -1. Text that is no number is a type mismatch, while a number out
    // of range is an overflow.
    const Case cases[] = {
        {"255", 255, 0},
        {" 12 ", 12, 0},
        {"-1", -1, 0},
        {"+7", 7, 0},
        {"2.5", 2, 0},
        {"3.5", 4, 0},
        {"-2.5", -2, 0},
        {"1e3", 1000, 0},
        {"&H7FFF", 32767, 0},
        {"&HFFFF", -1, 0},
        {"32767", 32767, 0},
        {"32768", std::nullopt, errOverflow},
        {"-32769", std::nullopt, errOverflow},
        {"", std::nullopt, errTypeMismatch},
        {"x", std::nullopt, errTypeMismatch},
        {"12a", std::nullopt, errTypeMismatch},
        {"1 2", std::nullopt, errTypeMismatch},
        {"inf", std::nullopt, errTypeMismatch},
    };
    for (const Case& c : cases) {
        if (c.integer) {
            EXPECT_EQ(CInt(QString::fromUtf8(c.text)), *c.integer) << c.text;
            EXPECT_TRUE(IsNumeric(QString::fromUtf8(c.text))) << c.text;
            continue;
        }
        try {
            CInt(QString::fromUtf8(c.text));
            // Reached only when no error was raised. The failure is recorded and the loop goes on
            // with the next row.
            ADD_FAILURE() << c.text;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), c.error) << c.text;
        }
    }
    // 740 / 22 is about 33.64, so cutting off the fraction would give 33.
    EXPECT_EQ(CLng(740.0 / 22.0), 34);
    EXPECT_EQ(CLng(4.5), 4);
    EXPECT_EQ(CLng(5.5), 6);
    EXPECT_EQ(CLng(QStringLiteral("2147483647")), 2147483647);
    EXPECT_THROW(CLng(QStringLiteral("2147483648")), Error);
    EXPECT_EQ(checkedInteger(32767), 32767);
    EXPECT_THROW(checkedInteger(32768), Error);
}

TEST(Basic, textFunctions)
{
    // Only blanks are trimmed: the tab stops the trimming and protects the blank before it.
    EXPECT_EQ(RTrim(" a b \t  "), " a b \t");
    EXPECT_EQ(LTrim("  \ta "), "\ta ");
    EXPECT_EQ(Trim("  a  "), "a");
    EXPECT_EQ(Left("abc", 2), "ab");
    // A length past the end gives the whole text; a negative one raises an error.
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Left("", 0), "");
    EXPECT_THROW(Left("", -1), Error);
    EXPECT_EQ(GetFileName("/home/ann/blue.col"), "blue.col");
    // Backslashes separate folders as well as slashes do, and a path that ends in a separator has
    // an empty file name.
    EXPECT_EQ(GetFileName("C:\\Schemes\\red.col"), "red.col");
    EXPECT_EQ(GetFileName("blue.col"), "blue.col");
    EXPECT_EQ(GetFileName("/home/ann/"), "");
}

} // namespace
} // namespace forms
