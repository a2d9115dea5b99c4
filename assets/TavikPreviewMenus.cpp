// The menu previews: icon menu (1), text menu (2), the text menu with a pop-up (3)
// and a settings list (4).
#include "assets/TavikScreens.h"

namespace assets::tavik {
namespace {

// The nine icons of the icon menu, 16 x 14 each, row by row.
void menuIcons(Canvas& c)
{
    // Turns an icon index from 0 to 8 into its top left pixel: three columns 33 apart and three
    // rows 18 apart, with the icon set 8 right and 2 down in its cell. Index 5 is column 2, row 1,
    // giving x = 1 + 66 + 8 = 75 and y = ContentTop + 21.
    auto at = [](int index, int& x, int& y) {
        x = 1 + (index % 3) * 33 + 8;
        y = ContentTop + 1 + (index / 3) * 18 + 2;
    };
    int x = 0;
    int y = 0;
    at(0, x, y); // phone book
    c.art(x, y, {
        "kkkkkkkkkkkkk...",
        "kbbbbbbbbbbbkk..",
        "kbbbbbwwbbbbkwk.",
        "kbbbbwwwwbbbkwk.",
        "kbbbbwwwwbbbkwk.",
        "kbbbbbwwbbbbkwk.",
        "kbbbbbbbbbbbkwk.",
        "kbbbwwwwwwbbkwk.",
        "kbbwwwwwwwwbkwk.",
        "kbbwwwwwwwwbkwk.",
        "kbbbbbbbbbbbkwk.",
        "kkkkkkkkkkkkkwk.",
        ".kwwwwwwwwwwwwk.",
        "..kkkkkkkkkkkkk.",
    });
    at(1, x, y); // messages
    c.art(x, y, {
        "................",
        "kkkkkkkkkkkkkkkk",
        "kkYYYYYYYYYYYYkk",
        "kYkYYYYYYYYYYkYk",
        "kYYkYYYYYYYYkYYk",
        "kYYYkYYYYYYkYYYk",
        "kYYYYkYYYYkYYYYk",
        "kYYYYYkkkkYYYYYk",
        "kYYYYkYYYYkYYYYk",
        "kYYYkYYYYYYkYYYk",
        "kYYkYYYYYYYYkYYk",
        "kYkYYYYYYYYYYkYk",
        "kkkkkkkkkkkkkkkk",
        "................",
    });
    at(2, x, y); // calls
    c.art(x, y, {
        "..kkk...........",
        ".krrrk.....k....",
        "krrrrk....kk....",
        "krrrk....kkkkkk.",
        "krrk......kk....",
        "krrk.......k....",
        "krrrk...........",
        ".krrrk..........",
        "..krrrk....kkk..",
        "...krrrkkkkrrrk.",
        "....krrrrrrrrrrk",
        ".....kkrrrrrrrk.",
        ".......kkkkkkk..",
        "................",
    });
    at(3, x, y); // internet
    c.art(x, y, GlobeArt);
    // Index 4 is the middle cell, at x 42 and ContentTop + 21; drawPreview1 places its selection
    // border around this spot, so a change to the grid must be made there too.
    at(4, x, y); // settings
    c.art(x, y, {
        "......kkkk......",
        "......kggk......",
        "..kk.kggggk.kk..",
        "..kgkggggggkgk..",
        "...kggglllggk...",
        ".kkgglkkkklggkk.",
        ".kgggk....kgggk.",
        ".kgggk....kgggk.",
        ".kkgggkkkkgggkk.",
        "...kggggggggk...",
        "..kgkggggggkgk..",
        "..kk.kggggk.kk..",
        "......kggk......",
        "......kkkk......",
    });
    at(5, x, y); // games
    c.art(x, y, {
        "................",
        "................",
        "...kkkkkkkkkk...",
        "..kppppppppppk..",
        ".kppkppppppppk..",
        ".kpkkkpppprpppk.",
        "kppkkkppppprpppk",
        "kpppkpppprpppypk",
        "kpppppppppppypk.",
        "kppppkkkkkkppppk",
        "kpppk......kpppk",
        ".kkk........kkk.",
        "................",
        "................",
    });
    at(6, x, y); // organiser
    c.art(x, y, {
        "..k..k....k..k..",
        "kkkkkkkkkkkkkkkk",
        "krrrrrrrrrrrrrrk",
        "krrrrrrrrrrrrrrk",
        "kkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwk",
        "kwddwddwddwddwwk",
        "kwwwwwwwwwwwwwwk",
        "kwddwddwrrwddwwk",
        "kwwwwwwwwwwwwwwk",
        "kwddwddwddwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
    });
    at(7, x, y); // audio
    c.art(x, y, {
        "......kkkkkkkkkk",
        "......kkkkkkkkkk",
        "......k........k",
        "......k........k",
        "......k........k",
        "......k........k",
        "......k........k",
        "......k........k",
        "..kkkkk....kkkkk",
        ".kooook...kooook",
        ".kooook...kooook",
        "..kkkk.....kkkk.",
        "................",
        "................",
    });
    at(8, x, y); // extras
    c.art(x, y, {
        "..kkkkkkkkkkkk..",
        "..kggggggggggk..",
        "..kgLLLLLLLLgk..",
        "..kgLLLLLkLLgk..",
        "..kgLLLLLLLLgk..",
        "..kggggggggggk..",
        "..kgwwgwwgrrgk..",
        "..kggggggggggk..",
        "..kgwwgwwgwwgk..",
        "..kggggggggggk..",
        "..kgwwgwwgwwgk..",
        "..kggggggggggk..",
        "..kkkkkkkkkkkk..",
        "................",
    });
}

// Entry symbols of the text menu: a framed square (42) on its surround (45), filled
// with element 43, or 44 for the selected entry.
void textMenuSymbols(PreviewSheets& s, int selected)
{
    // The three squares nest one pixel inside each other: 9 wide from x 4, 7 wide from x 5 and 5
    // wide from x 6.
    for (int i = 0; i < 3; ++i) {
        const int top = entryTop(i) + 2;
        s.mask(45).fill(4, top, 9, 9);
        s.mask(42).frame(5, top + 1, 7, 7);
        // The centre goes on one sheet or the other, not both, so the order of 44 and 43 in the
        // layer list does not matter for these squares.
        s.mask(i == selected ? 44 : 43).fill(6, top + 2, 5, 5);
    }
}

// Preview 2, also the screen behind the pop-up of preview 3.
void textMenu(PreviewSheets& s)
{
    // The 1 given to the bar, the symbols and the texts is the same entry index and has to change
    // in all three together. The softkeys and scrollbar are left to the callers.
    titleBar(s, "Messages", 16);
    selectionBar(s, 1);
    textMenuSymbols(s, 1);
    entryTexts(s, {"Write new", "Inbox", "Outbox"}, 1, 16);
    s.colour().art(3, 1, {
        ".kkkk.....",
        "kyyyyk....",
        "kyyyyykkkk",
        "kYYYYYYYYk",
        "kyyyyyyyyk",
        "kyyyyyyyyk",
        "kyyyyyyyyk",
        "kyyyyyyyyk",
        "kkkkkkkkkk",
    });
}

} // namespace

void drawPreview1(PreviewSheets& s)
{
    titleBar(s, "Settings");
    titleNumber(s, "5");
    menuIcons(s.colour());
    // The middle icon is selected: a border with a shadow to its right and below.
    const int x = 1 + 33 + 4;
    // With the x above, this puts the 24 x 20 border at 38 and ContentTop + 18, which leaves 4
    // pixels beside the 16 x 14 icon and 3 above and below it.
    const int y = ContentTop + 1 + 18 - 1;
    s.mask(18).frame(x, y, 24, 20);
    // The border ends at x + 23 and y + 19, so both shadow strips lie just outside it. They start
    // one pixel in and meet at the corner x + 24, y + 20.
    s.mask(19).fill(x + 1, y + 20, 24, 1);
    s.mask(19).fill(x + 24, y + 1, 1, 20);
    softkeys(s, "Select", "Back");
}

void drawPreview2(PreviewSheets& s)
{
    textMenu(s);
    softkeys(s, "Select", "Back");
    scrollbar(s, 30);
}

void drawPreview3(PreviewSheets& s)
{
    textMenu(s);
    // The pop-up over the menu, its first entry selected.
    constexpr int left = 28;
    // The pop-up covers x 28 to 92 and y 17 to 63; its shadow reaches x 94 and y 65, still inside
    // the 101 x 80 picture.
    constexpr int top = 17;
    constexpr int width = 65;
    constexpr int height = 47;
    // The body is inset by one pixel on each side to leave room for the frame, element 34.
    s.mask(31).fill(left + 1, top + 1, width - 2, height - 2);
    // The right strip starts two rows down and the bottom strip two columns in, which makes the
    // shadow look offset by 2; they overlap in the 2 x 2 corner.
    s.mask(35).fill(left + width, top + 2, 2, height);
    s.mask(35).fill(left + 2, top + height, width, 2);
    s.mask(34).frame(left, top, width, height);
    // The dividing line is row 28, directly below the title bar's rows 18 to 27.
    s.mask(38).fill(left + 1, top + 11, width - 2, 1);
    s.mask(33).fill(left + 1, top + 1, width - 2, 10);
    s.mask(32).text(left + 4, top + 2, "Options");
    // The selection bar fills rows 30 to 39 behind the first entry. Entry texts start at 31, 41
    // and 51, a pitch of 10, and the selected one uses element 36 instead of 30.
    s.mask(37).fill(left + 2, top + 13, width - 4, 10);
    s.mask(36).text(left + 5, top + 14, "Reply");
    s.mask(30).text(left + 5, top + 24, "Forward");
    s.mask(30).text(left + 5, top + 34, "Delete");
    softkeys(s, "Select", "Back");
    scrollbar(s, 30);
}

void drawPreview4(PreviewSheets& s)
{
    titleBar(s, "Ring volume");
    titleNumber(s, "5-3");
    selectionBar(s, 1);
    // Each row needs at least one '#', because the loop below fills the disc from a row's first
    // mark to its last.
    static const char* const circle[] = {
        "...###...",
        ".##...##.",
        ".#.....#.",
        "#.......#",
        "#.......#",
        "#.......#",
        ".#.....#.",
        ".##...##.",
        "...###...",
    };
    for (int i = 0; i < 3; ++i) {
        const int x = 5;
        const int y = entryTop(i) + 3;
        // Magenta is the see-through colour of these work canvases: stamp is given it as the key,
        // and painting a pixel magenta erases it.
        Canvas outline(PreviewWidth, PreviewHeight, Magenta);
        Canvas disc(PreviewWidth, PreviewHeight, Magenta);
        for (int row = 0; row < 9; ++row) {
            const char* line = circle[row];
            int first = -1;
            int last = -1;
            for (int column = 0; column < 9; ++column)
                if (line[column] == '#') {
                    outline.dot(x + column, y + row);
                    first = first < 0 ? column : first;
                    last = column;
                }
            // Row 1, ".##...##.", has first 1 and last 7, so 7 pixels are filled although only 4
            // are marked.
            disc.fill(x + first, y + row, last - first + 1, 1);
        }
        // The inside is the disc minus the outline, so elements 43 and 42 do not overlap. In row 1
        // the disc spans columns 1 to 7 and columns 3 to 5 remain.
        Canvas inside(PreviewWidth, PreviewHeight, Magenta);
        inside.stamp(disc, Magenta);
        for (int row = 0; row < PreviewHeight; ++row)
            for (int column = 0; column < PreviewWidth; ++column)
                if (outline.image.pixel(column, row) == Black)
                    inside.dot(column, row, Magenta);
        s.mask(43).stamp(inside, Magenta);
        s.mask(42).stamp(outline, Magenta);
        // The radio button's shadow: the disc moved one pixel down and right.
        Canvas shadow(PreviewWidth, PreviewHeight, Magenta);
        // Taking the unmoved disc away leaves a thin crescent: in the middle row the moved disc
        // covers columns 1 to 9, and only column 9 survives.
        shadow.stamp(disc, Magenta, 1, 1);
        for (int row = 0; row < PreviewHeight; ++row)
            for (int column = 0; column < PreviewWidth; ++column)
                if (disc.image.pixel(column, row) == Black)
                    shadow.dot(column, row, Magenta);
        // Preview4 lists element 19 twice; the 2 sets this sheet apart from the earlier one, which
        // lies below the layers 17 and 18.
        s.mask(19, 2).stamp(shadow, Magenta);
        // The dot is centred in the 9 x 9 button and lies on top of the inside already filled with
        // 43. The index matches the 1 passed to selectionBar and entryTexts.
        if (i == 1)
            s.mask(44).fill(x + 3, y + 3, 3, 3);
    }
    entryTexts(s, {"Low", "Medium", "High"}, 1, 18);
    // Volume levels at the end of each entry.
    for (int i = 0; i < 3; ++i)
        for (int bar = 0; bar <= i; ++bar) {
            // Entry i gets i + 1 bars, so the last has heights 3, 5 and 7 at x 80, 83 and 86.
            // Subtracting the height from 11 lines up their feet on row entryTop(i) + 10.
            const int height = 3 + bar * 2;
            s.colour().fill(80 + bar * 3, entryTop(i) + 11 - height, 2, height, qRgb(0, 160, 64));
        }
    softkeys(s, "OK", "Back");
    scrollbar(s, 30);
}

} // namespace assets::tavik
