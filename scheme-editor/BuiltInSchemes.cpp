/*
 * Fills a colour scheme with one of three fixed designs, turning the asset table of the chosen
 * design into arrays indexed by element number. Applying a design sets the keywords, looks up the
 * name for the language, then copies colours and flags in separate passes over the same table.
 * Texts are picked by the enumeration's numeric value but tables by a switch, so a change to the
 * enumeration concerns both.
 */
#include "scheme-editor/BuiltInSchemes.h"

#include "scheme-editor/Module1.h"

#include "assets/TavikBuiltInSchemes.h"

#include <array>

namespace tavik {
namespace {

const assets::tavik::BuiltInSchemeTable& tableOf(BuiltInScheme which)
{
    switch (which) {
    case BuiltInScheme::Red:
        return assets::tavik::RedScheme;
    case BuiltInScheme::Green:
        return assets::tavik::GreenScheme;
    case BuiltInScheme::Blue:
        // Blue leaves the switch for the final return, which gives every path a table.
        break;
    }
    return assets::tavik::BlueScheme;
}

} // namespace

std::optional<BuiltInSchemeTexts> builtInSchemeTexts(BuiltInScheme which, const QString& language)
{
    // [scheme][language], in the order of the two enumerations.
    static const std::array<std::array<BuiltInSchemeTexts, 3>, 3> texts {{
        {{
            {QStringLiteral("Modrá Tavik"), QStringLiteral("Nový projekt - Modrá")},
            {QStringLiteral("Blue Tavik"), QStringLiteral("New project - Blue")},
            {QStringLiteral("Blau Tavik"), QStringLiteral("Neu project - Blau")},
        }},
        {{
            {QStringLiteral("Červená Tavik"), QStringLiteral("Nový projekt - Červená")},
            {QStringLiteral("Red Tavik"), QStringLiteral("New project - Red")},
            {QStringLiteral("Rot Tavik"), QStringLiteral("Neu project - Rot")},
        }},
        {{
            {QStringLiteral("Zelená Tavik"), QStringLiteral("Nový projekt - Zelená")},
            {QStringLiteral("Green Tavik"), QStringLiteral("New project - Green")},
            {QStringLiteral("Grünn Tavik"), QStringLiteral("Neu project - Grünn")},
        }},
    }};
    const std::optional<InterfaceLanguage> lang = interfaceLanguage(language);
    if (!lang)
        return std::nullopt;
    // Red with "Deutsch" reads texts[1][2], "Rot Tavik"; reordering either enumeration without
    // this table would pair the wrong texts.
    return texts[static_cast<std::size_t>(which)][static_cast<std::size_t>(*lang)];
}

ItemColorArray builtInSchemeColors(BuiltInScheme which)
{
    ItemColorArray colors{};
    const assets::tavik::BuiltInSchemeTable& table = tableOf(which);
    // The table counts from 0 and the elements from 1, so element 45 comes from table[44]; slot 0
    // keeps its initial value.
    for (std::size_t k = 1; k <= ElementCount; ++k)
        colors[k] = win32::RGB(table[k - 1].red, table[k - 1].green, table[k - 1].blue);
    return colors;
}

ItemFlagArray builtInSchemeFlags(BuiltInScheme which)
{
    ItemFlagArray flags{};
    const assets::tavik::BuiltInSchemeTable& table = tableOf(which);
    // The same shift by one as for the colours, so both arrays describe the same element at the
    // same index.
    for (std::size_t k = 1; k <= ElementCount; ++k)
        flags[k] = table[k - 1].transparent ? 0 : 100;
    return flags;
}

void applyBuiltInScheme(ColourScheme& scheme, BuiltInScheme which, const QString& language)
{
    scheme.SchemeKeyword = QStringLiteral("ColourScheme");
    scheme.DataKeyword = QStringLiteral("Data");
    // An unknown language skips only the name; keywords, colours and flags are still replaced.
    if (const std::optional<BuiltInSchemeTexts> texts = builtInSchemeTexts(which, language))
        scheme.SchemeName = texts->name;
    scheme.ItemColors = builtInSchemeColors(which);
    scheme.ItemFlags = builtInSchemeFlags(which);
}

} // namespace tavik
