// The screen parts that several of Tavik's previews share: title bar, soft keys,
// scroll bar, list entries and their symbols.
#include "assets/TavikScreens.h"

namespace assets::tavik {

void titleBar(PreviewSheets& s, std::string_view title, int textX)
{
    s.mask(4).fill(0, 0, PreviewWidth, TitleHeight);
    s.mask(22).fill(0, TitleHeight, PreviewWidth, 2);
    s.mask(3).text(textX, 2, title);
}

void titleNumber(PreviewSheets& s, std::string_view number)
{
    // Aligned to the right: the number's last column is 97 whatever its width, leaving three
    // columns free.
    s.mask(5).text(PreviewWidth - 3 - textWidth(number), 2, number);
}

void softkeys(PreviewSheets& s, std::string_view left, std::string_view right)
{
    s.mask(7).fill(0, SoftkeyTop, PreviewWidth, PreviewHeight - SoftkeyTop);
    s.mask(6).text(3, SoftkeyTop + 2, left);
    s.mask(6).text(PreviewWidth - 3 - textWidth(right), SoftkeyTop + 2, right);
}

void scrollbar(PreviewSheets& s, int thumbTop)
{
    // The track covers rows 15 to 66. The thumb is 12 rows tall and thumbTop is not limited here,
    // so values from 15 to 55 keep it within the track.
    s.mask(29).fill(97, ContentTop + 2, 2, SoftkeyTop - ContentTop - 4);
    s.mask(28).fill(96, thumbTop, 4, 12);
}

int entryTop(int index)
{
    return ContentTop + 3 + index * EntryPitch;
}

void selectionBar(PreviewSheets& s, int index, int shadowOccurrence)
{
    const int top = entryTop(index);
    // The shadow has the size of the entry but is shifted by two pixels, so a strip shows at the
    // right and below. A preview can list element 19 twice; shadowOccurrence says which of those
    // layers takes the shadow.
    s.mask(19, shadowOccurrence).fill(4, top + 2, EntryWidth, EntryHeight);
    s.mask(17).fill(2, top, EntryWidth, EntryHeight);
    s.mask(18).frame(2, top, EntryWidth, EntryHeight);
}

void entryTexts(PreviewSheets& s, const std::array<std::string_view, 3>& texts, int selected, int textX)
{
    // An index outside 0 to 2 selects nothing and puts the three texts into element 20.
    for (int i = 0; i < 3; ++i)
        s.mask(i == selected ? 16 : 20).text(textX, entryTop(i) + 4, texts[std::size_t(i)]);
}

} // namespace assets::tavik
