/*
 * Checks the text form of a project without opening a window. One test builds the full list of
 * lines from a title block, slot entries and the global colour tables, and compares it with
 * literal text. The parameterised test feeds one section's lines to the merge function together
 * with the editor's rows, and expects either a complete takeover or no change at all.
 */
#include "Printers.h"

#include "theme-editor/ColorDefinitions.h"
#include "theme-editor/ProjectFile.h"
#include "theme-editor/ResourceSlots.h"

#include <gtest/gtest.h>

namespace lumarq {
namespace {

TEST(ProjectFile, HoldsTheThreeSectionsIn85Lines)
{
    // ProjectFileLines gets no colours as arguments, so the test first puts both global tables
    // into a known state.
    ElementColors = DefaultColors;
    ElementOpaque.fill(true);
    // Index 9 is written as key 10, whose last number drops from 100 to 000 below.
    ElementOpaque[9] = false;
    QStringList titleBlock = InitialTitleBlock();
    titleBlock[0] = "Title= Blue, red ";
    titleBlock[7] = "Description=C:\\path\\x;y \"quoted\" a=b";
    QStringList slotEntries = InitialResourceSlots();
    slotEntries[6] = "Screen saver=/home/me/saver.gif";

    const QStringList lines = ProjectFileLines(titleBlock, slotEntries);
    // One header and 10 title rows, one header and 12 slots, one header and 60 colours: 11 + 13 +
    // 61 = 85.
    ASSERT_EQ(lines.size(), 85);
    EXPECT_EQ(lines.mid(0, 25),
              (QStringList{"[General]", "Title= Blue, red ", "Author=", "Published=", "Version=", "Vendor=",
                           "Price=", "URL=", "Description=C:\\path\\x;y \"quoted\" a=b", "Copyright=",
                           "Resolution=132x176 pixel", "[Resources]", "Switch on animation=",
                           "Switch off animation=", "Idle background animation=", "Net search animation=",
                           "PIN input animation=", "Wait animation=", "Screen saver=/home/me/saver.gif",
                           "Skin Application Image=", "Skin Menu Idle Image=", "Switch on melody=",
                           "Switch off melody=", "Preferred book tone=", "[Color Definitions]"}));
    EXPECT_EQ(lines[25], "1=000 000 000 100");
    EXPECT_EQ(lines[26], "2=216 224 224 100");
    EXPECT_EQ(lines[34], "10=160 000 000 000");
    EXPECT_EQ(lines.mid(25), ColorSchemeLines(true));
}

// The editor's side of every case: three rows in the editor's order and letter case.
const QStringList editor{"Title=Old", "Author=Me", "URL="};

// When merged is false, result must equal the editor's original rows, which proves that a refused
// section leaves nothing half copied.
struct MergeCase {
    const char* name;
    QStringList file;
    bool merged;
    QStringList result; // the editor's lines afterwards
};

void PrintTo(const MergeCase& c, std::ostream* out)
{
    *out << c.name;
}

class MergeSectionValuesTest : public ::testing::TestWithParam<MergeCase> {};

// The row count alone cannot decide: "Title, title, Author" also has three lines, yet URL is
// missing and one key comes twice, so it is refused.
TEST_P(MergeSectionValuesTest, TakesExactlyTheEditorsKeys)
{
    QStringList entries = editor;
    EXPECT_EQ(MergeSectionValues(GetParam().file, entries), GetParam().merged);
    EXPECT_EQ(entries, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeSectionValuesTest,
    ::testing::Values(
        MergeCase{"SameOrder", {"Title=Night", "Author=", "URL=http://x/?a=b"}, true,
                  {"Title=Night", "Author=", "URL=http://x/?a=b"}},
        MergeCase{"OtherOrderAndLetterCase", {"url=u", "TITLE=t", "author=a"}, true,
                  {"Title=t", "Author=a", "URL=u"}},
        MergeCase{"ValuesAsTheyStand", {"Title= a, b ", "Author=\"q\"", "URL=C:\\x;y"}, true,
                  {"Title= a, b ", "Author=\"q\"", "URL=C:\\x;y"}},
        MergeCase{"AnExtraKey", {"Title=t", "Author=a", "URL=u", "Vendor=v"}, false, editor},
        MergeCase{"AMissingKey", {"Title=t", "Author=a"}, false, editor},
        MergeCase{"AnotherKeyInPlaceOfOne", {"Title=t", "Author=a", "Vendor=v"}, false, editor},
        MergeCase{"AKeyTwiceInPlaceOfOne", {"Title=t", "title=u", "Author=a"}, false, editor},
        MergeCase{"NoSection", {}, false, editor}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumarq
