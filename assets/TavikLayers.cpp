/*
 * Keeps ten fixed layer tables and answers two questions: which layers a preview has, and which
 * element number a layer stands for. A caller takes a list from previewLayers and walks it in
 * order; layerElement has layerKind classify a row, then reads the digits from its tag or key. The
 * tables are compile-time constants pointing at string literals, so a returned span stays valid
 * for the whole run.
 */
#include "assets/TavikLayers.h"

#include <array>
#include <charconv>
#include <cstring>

namespace assets::tavik {
namespace {

// The picture name holds the preview number and the row's place counted from 1: 0_3.png is row 3
// of preview 0. A row with neither tag nor key, like 0_2, is a colour layer.
constexpr TavikLayer Preview0[] = {
    {"2", "", ":/tavik/layers/0_1.png"},
    {"", "", ":/tavik/layers/0_2.png"},
    {"24", "", ":/tavik/layers/0_3.png"},
    {"23", "", ":/tavik/layers/0_4.png"},
    {"2", "", ":/tavik/layers/0_5.png"},
    {"1", "", ":/tavik/layers/0_6.png"},
    {"7", "", ":/tavik/layers/0_7.png"},
    {"6", "", ":/tavik/layers/0_8.png"},
};

constexpr TavikLayer Preview1[] = {
    {"58", "", ":/tavik/layers/1_1.png"},
    {"4", "", ":/tavik/layers/1_2.png"},
    {"3", "", ":/tavik/layers/1_3.png"},
    {"5", "", ":/tavik/layers/1_4.png"},
    {"22", "", ":/tavik/layers/1_5.png"},
    {"", "", ":/tavik/layers/1_6.png"},
    {"18", "", ":/tavik/layers/1_7.png"},
    {"19", "", ":/tavik/layers/1_8.png"},
    {"7", "", ":/tavik/layers/1_9.png"},
    {"6", "", ":/tavik/layers/1_10.png"},
};

// Row 45 comes before 42, 44 and 43 because textMenuSymbols fills a whole 9 x 9 square with it,
// which would cover the smaller frame and centre if drawn later.
constexpr TavikLayer Preview2[] = {
    {"21", "", ":/tavik/layers/2_1.png"},
    {"4", "", ":/tavik/layers/2_2.png"},
    {"22", "", ":/tavik/layers/2_3.png"},
    {"19", "", ":/tavik/layers/2_4.png"},
    {"17", "", ":/tavik/layers/2_5.png"},
    {"18", "", ":/tavik/layers/2_6.png"},
    {"45", "", ":/tavik/layers/2_7.png"},
    {"42", "", ":/tavik/layers/2_8.png"},
    {"44", "", ":/tavik/layers/2_9.png"},
    {"43", "", ":/tavik/layers/2_10.png"},
    {"20", "", ":/tavik/layers/2_11.png"},
    {"16", "", ":/tavik/layers/2_12.png"},
    {"", "", ":/tavik/layers/2_13.png"},
    {"3", "", ":/tavik/layers/2_14.png"},
    {"7", "", ":/tavik/layers/2_15.png"},
    {"6", "", ":/tavik/layers/2_16.png"},
    {"29", "", ":/tavik/layers/2_17.png"},
    {"28", "", ":/tavik/layers/2_18.png"},
};

// Rows 1 to 14 carry the same tags as in Preview2, since textMenu draws both screens; rows 15 to
// 23 are the pop-up.
constexpr TavikLayer Preview3[] = {
    {"21", "", ":/tavik/layers/3_1.png"},
    {"4", "", ":/tavik/layers/3_2.png"},
    {"22", "", ":/tavik/layers/3_3.png"},
    {"19", "", ":/tavik/layers/3_4.png"},
    {"17", "", ":/tavik/layers/3_5.png"},
    {"18", "", ":/tavik/layers/3_6.png"},
    {"45", "", ":/tavik/layers/3_7.png"},
    {"42", "", ":/tavik/layers/3_8.png"},
    {"44", "", ":/tavik/layers/3_9.png"},
    {"43", "", ":/tavik/layers/3_10.png"},
    {"20", "", ":/tavik/layers/3_11.png"},
    {"16", "", ":/tavik/layers/3_12.png"},
    {"", "", ":/tavik/layers/3_13.png"},
    {"3", "", ":/tavik/layers/3_14.png"},
    {"31", "", ":/tavik/layers/3_15.png"},
    {"35", "", ":/tavik/layers/3_16.png"},
    {"34", "", ":/tavik/layers/3_17.png"},
    {"38", "", ":/tavik/layers/3_18.png"},
    {"33", "", ":/tavik/layers/3_19.png"},
    {"32", "", ":/tavik/layers/3_20.png"},
    {"37", "", ":/tavik/layers/3_21.png"},
    {"36", "", ":/tavik/layers/3_22.png"},
    {"30", "", ":/tavik/layers/3_23.png"},
    {"7", "", ":/tavik/layers/3_24.png"},
    {"6", "", ":/tavik/layers/3_25.png"},
    {"29", "", ":/tavik/layers/3_26.png"},
    {"28", "", ":/tavik/layers/3_27.png"},
};

// Tag 19 occurs twice, in rows 6 and 12, so a tag alone does not identify a row. Row 43 precedes
// 44 so that the selected radio button's dot lies over its filled inside.
constexpr TavikLayer Preview4[] = {
    {"21", "", ":/tavik/layers/4_1.png"},
    {"4", "", ":/tavik/layers/4_2.png"},
    {"22", "", ":/tavik/layers/4_3.png"},
    {"3", "", ":/tavik/layers/4_4.png"},
    {"5", "", ":/tavik/layers/4_5.png"},
    {"19", "", ":/tavik/layers/4_6.png"},
    {"17", "", ":/tavik/layers/4_7.png"},
    {"18", "", ":/tavik/layers/4_8.png"},
    {"43", "", ":/tavik/layers/4_9.png"},
    {"44", "", ":/tavik/layers/4_10.png"},
    {"42", "", ":/tavik/layers/4_11.png"},
    {"19", "", ":/tavik/layers/4_12.png"},
    {"20", "", ":/tavik/layers/4_13.png"},
    {"16", "", ":/tavik/layers/4_14.png"},
    {"", "", ":/tavik/layers/4_15.png"},
    {"7", "", ":/tavik/layers/4_16.png"},
    {"6", "", ":/tavik/layers/4_17.png"},
    {"29", "", ":/tavik/layers/4_18.png"},
    {"28", "", ":/tavik/layers/4_19.png"},
};

// The last two rows are inverse masks of elements 2 and 57, which also have ordinary mask rows, 1
// and 11.
constexpr TavikLayer Preview5[] = {
    {"2", "", ":/tavik/layers/5_1.png"},
    {"4", "", ":/tavik/layers/5_2.png"},
    {"22", "", ":/tavik/layers/5_3.png"},
    {"", "", ":/tavik/layers/5_4.png"},
    {"3", "", ":/tavik/layers/5_5.png"},
    {"31", "", ":/tavik/layers/5_6.png"},
    {"34", "", ":/tavik/layers/5_7.png"},
    {"30", "", ":/tavik/layers/5_8.png"},
    {"7", "", ":/tavik/layers/5_9.png"},
    {"6", "", ":/tavik/layers/5_10.png"},
    {"57", "", ":/tavik/layers/5_11.png"},
    {"", "neg2", ":/tavik/layers/5_12.png"},
    {"", "neg57", ":/tavik/layers/5_13.png"},
};

constexpr TavikLayer Preview6[] = {
    {"2", "", ":/tavik/layers/6_1.png"},
    {"4", "", ":/tavik/layers/6_2.png"},
    {"22", "", ":/tavik/layers/6_3.png"},
    {"", "", ":/tavik/layers/6_4.png"},
    {"3", "", ":/tavik/layers/6_5.png"},
    {"1", "", ":/tavik/layers/6_6.png"},
    {"11", "", ":/tavik/layers/6_7.png"},
    {"", "neg2", ":/tavik/layers/6_8.png"},
    {"", "neg13", ":/tavik/layers/6_9.png"},
    {"", "neg42", ":/tavik/layers/6_10.png"},
    {"", "neg43", ":/tavik/layers/6_11.png"},
    {"", "neg44", ":/tavik/layers/6_12.png"},
    {"13", "", ":/tavik/layers/6_13.png"},
    {"42", "", ":/tavik/layers/6_14.png"},
    {"43", "", ":/tavik/layers/6_15.png"},
    {"44", "", ":/tavik/layers/6_16.png"},
    {"45", "", ":/tavik/layers/6_17.png"},
    {"7", "", ":/tavik/layers/6_18.png"},
    {"6", "", ":/tavik/layers/6_19.png"},
    {"29", "", ":/tavik/layers/6_20.png"},
    {"28", "", ":/tavik/layers/6_21.png"},
};

// Every row here has a tag, so code that walks a list cannot count on finding a colour layer.
constexpr TavikLayer Preview7[] = {
    {"2", "", ":/tavik/layers/7_1.png"},
    {"4", "", ":/tavik/layers/7_2.png"},
    {"22", "", ":/tavik/layers/7_3.png"},
    {"3", "", ":/tavik/layers/7_4.png"},
    {"46", "", ":/tavik/layers/7_5.png"},
    {"48", "", ":/tavik/layers/7_6.png"},
    {"52", "", ":/tavik/layers/7_7.png"},
    {"18", "", ":/tavik/layers/7_8.png"},
    {"7", "", ":/tavik/layers/7_9.png"},
    {"6", "", ":/tavik/layers/7_10.png"},
};

constexpr TavikLayer Preview8[] = {
    {"2", "", ":/tavik/layers/8_1.png"},
    {"", "", ":/tavik/layers/8_2.png"},
    {"1", "", ":/tavik/layers/8_3.png"},
};

constexpr TavikLayer Preview9[] = {
    {"2", "", ":/tavik/layers/9_1.png"},
    {"4", "", ":/tavik/layers/9_2.png"},
    {"22", "", ":/tavik/layers/9_3.png"},
    {"", "", ":/tavik/layers/9_4.png"},
    {"3", "", ":/tavik/layers/9_5.png"},
    {"56", "", ":/tavik/layers/9_6.png"},
    {"7", "", ":/tavik/layers/9_7.png"},
    {"6", "", ":/tavik/layers/9_8.png"},
    {"57", "", ":/tavik/layers/9_9.png"},
    {"", "neg2", ":/tavik/layers/9_10.png"},
    {"", "neg57", ":/tavik/layers/9_11.png"},
    {"26", "", ":/tavik/layers/9_12.png"},
    {"", "n26", ":/tavik/layers/9_13.png"},
    {"25", "", ":/tavik/layers/9_14.png"},
};

// The position is the preview number, so the order must not change. A list left off the end would
// still compile and leave an empty span for the last preview.
constexpr std::array<std::span<const TavikLayer>, PreviewCount> Previews = {
    Preview0, Preview1, Preview2, Preview3, Preview4,
    Preview5, Preview6, Preview7, Preview8, Preview9,
};

// Reads digits up to the first character that is not one: "57" gives 57. Blanks are not skipped,
// and text without a leading number gives 0.
int leadingNumber(const char* text)
{
    // The zero is the failure result: from_chars leaves value untouched when it finds no number or
    // one too large for int.
    int value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

} // namespace

std::span<const TavikLayer> previewLayers(int preview)
{
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (preview < 0 || preview >= PreviewCount)
        return {};
    return Previews[static_cast<std::size_t>(preview)];
}

int layerElement(const TavikLayer& layer)
{
    // The kind also makes the offsets below valid: Inverse guarantees three characters to skip and
    // Conditional at least one, so the pointer reaches the terminator at worst. "neg57" is read
    // from "57", "n26" from "26".
    switch (layerKind(layer)) {
    case LayerKind::Mask:
        return leadingNumber(layer.tag);
    case LayerKind::Inverse:
        return leadingNumber(layer.key + 3);
    case LayerKind::Conditional:
        return leadingNumber(layer.key + 1);
    // A key of just "neg" gives 0 as well, so layerKind, not a zero, tells a colour layer.
    case LayerKind::Colour:
        break;
    }
    return 0;
}

} // namespace assets::tavik
