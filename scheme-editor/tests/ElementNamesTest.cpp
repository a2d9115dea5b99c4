/*
 * Checks the element names in the three interface languages: the numbered prefix, which elements
 * are marked as reserved, and a few names in full. The names are asked for by language and by
 * element number, counted from 1.
 */
#include "scheme-editor/ElementNames.h"

#include "scheme-editor/SchemeFile.h"
#include "scheme-editor/tests/Printers.h"

#include <gtest/gtest.h>

#include <set>

namespace tavik {
namespace {

// Collects the elements whose name is nothing but the number and the reserved text. The " - " in
// front of the text keeps out a longer name that merely ends in it.
std::set<int> reservedIn(InterfaceLanguage language, const QString& reservedName)
{
    std::set<int> reserved;
    for (int element = 1; element <= ElementCount; ++element)
        if (elementName(language, element).endsWith(QStringLiteral(" - ") + reservedName))
            reserved.insert(element);
    return reserved;
}

TEST(ElementNames, EachNameStartsWithItsTwoDigitNumber)
{
    for (const InterfaceLanguage language :
         {InterfaceLanguage::Czech, InterfaceLanguage::English, InterfaceLanguage::Deutsch}) {
        for (int element = 1; element <= ElementCount; ++element) {
            const QString name = elementName(language, element);
            // The number is padded with zeros to two digits, so element 3 starts with "03 - ".
            EXPECT_TRUE(name.startsWith(QStringLiteral("%1 - ").arg(element, 2, 10, QLatin1Char('0'))))
                << name.toStdString();
            // The prefix takes five characters, so a longer name has some text after it.
            EXPECT_GT(name.size(), 5);
        }
    }
}

TEST(ElementNames, TheReservedElementsOfEachLanguage)
{
    // German differs in two places: it names element 12 and reserves 15, the other two languages
    // the reverse.
    const std::set<int> czechAndEnglish = {8, 9, 10, 12, 14, 47, 49, 50, 51, 53, 59, 60};
    const std::set<int> german = {8, 9, 10, 14, 15, 47, 49, 50, 51, 53, 59, 60};
    EXPECT_EQ(reservedIn(InterfaceLanguage::Czech, "!! Rezervované místo !!"), czechAndEnglish);
    EXPECT_EQ(reservedIn(InterfaceLanguage::English, "???"), czechAndEnglish);
    EXPECT_EQ(reservedIn(InterfaceLanguage::Deutsch, "???"), german);
}

TEST(ElementNames, Examples)
{
    const struct {
        InterfaceLanguage language;
        int element;
        const char* name;
    } cases[] = {
        {InterfaceLanguage::English, 1, "01 - Font display date / time"},
        {InterfaceLanguage::Czech, 3, "03 - Záhlaví"},
        {InterfaceLanguage::Czech, 8, "08 - !! Rezervované místo !!"},
        {InterfaceLanguage::Deutsch, 12, "12 - Textfarbe für eMail und Homepage"},
        {InterfaceLanguage::Deutsch, 13, "13 - Textfarbe für Adresse"},
        {InterfaceLanguage::Deutsch, 15, "15 - ???"},
        {InterfaceLanguage::English, 15, "15 - Font address"},
        {InterfaceLanguage::Deutsch, 58, "58 - Iconmenü Hintergrund (1. Menüebene)"},
        {InterfaceLanguage::English, 60, "60 - ???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elementName(c.language, c.element), QString::fromUtf8(c.name));
}

} // namespace
} // namespace tavik
