// The previews that are no menus: standby (0), message editor (5), phone-book
// entry (6), month calendar (7), keypad lock (8) and calendar entry form (9).
#include "assets/TavikScreens.h"

#include <string>

namespace assets::tavik {
namespace {

// The spare width is halved after adding one, so an odd spare column goes to the left: text 40
// wide leaves 61, and (61 + 1) / 2 = 31 puts 31 free columns before it and 30 after. Font and
// scale must be the ones the text is then drawn with.
int centred(std::string_view text, const PixelFont& font = smallFont(), int scale = 1)
{
    return (PreviewWidth - textWidth(text, font, scale) + 1) / 2;
}

// Text with one marked word: the word drawn in the inverse layers over an inverse
// box, the rest in the mask.
void markedText(PreviewSheets& s, int element, int x, int y, std::string_view before,
                std::string_view word, std::string_view after)
{
    // The key is built from the element number, 57 giving "neg57", so the marked word stays tied
    // to the element of the text around it.
    const std::string negElement = "neg" + std::to_string(element);
    int left = x;
    // The return value of text() serves as the width drawn, so left moves on to one free column
    // behind the piece. With nothing before the word, the word starts at x itself.
    if (!before.empty())
        left += s.mask(element).text(left, y, before) + 1;
    const int width = s.keyed(negElement).text(left, y, word);
    // The box reaches one column past the word on both sides and starts one row above it. It may
    // be filled after the word because the two lie on different sheets.
    s.keyed("neg2").fill(left - 1, y - 1, width + 2, 10);
    left += width + 1;
    s.mask(element).text(left, y, after);
}

} // namespace

void drawPreview0(PreviewSheets& s)
{
    Canvas& bars = s.colour();
    // Signal strength down the left edge, battery down the right edge.
    bars.art(2, 2, {
        "k...k",
        ".k.k.",
        "..k..",
        "..k..",
        "..k..",
        "..k..",
        "..k..",
        "..k..",
    });
    bars.art(93, 2, {
        "..kkk..",
        "kkkkkkk",
        "k.....k",
        "k.nnn.k",
        "k.....k",
        "k.nnn.k",
        "k.....k",
        "k.nnn.k",
        "k.....k",
        "kkkkkkk",
    });
    // Level 0 is the lowest and narrowest bar, 2 wide at row 44; level 4 is 6 wide at row 20. The
    // right-hand bars grow towards the middle: their left edge moves from column 97 to 93, while
    // their last column stays 98.
    for (int level = 0; level < 5; ++level) {
        const int width = 2 + level;
        const int y = 44 - level * 6;
        bars.fill(2, y, width, 4, Black);
        bars.fill(PreviewWidth - 2 - width, y, width, 4, Black);
    }

    constexpr std::string_view provider = "VELNET";
    Canvas& inner = s.mask(23);
    inner.text(centred(provider, smallFont(), 2), 27, provider, smallFont(), 2);
    Canvas& border = s.mask(24);
    // The border is made from the finished pixels of the inner text, so the provider name has to
    // be drawn before this. Magenta is passed as the colour that stands for unpainted.
    border.stamp(inner, Magenta);
    border.outline(inner, Magenta);

    // The band of element 2 around the date and time: white, so it paints nothing.
    Canvas& band = s.mask(2, 2);
    // The ink has to be set before the fill, which names no colour of its own. The second argument
    // of mask() above picks the second layer of element 2 in this preview, not the one at the
    // bottom of the list.
    band.ink = White;
    band.fill(1, 56, 99, 10);
    constexpr std::string_view dateTime = "12.06.2003  14:35";
    s.mask(1).text(centred(dateTime), 57, dateTime);

    softkeys(s, "Menu", "Names");
}

void drawPreview5(PreviewSheets& s)
{
    titleBar(s, "Message");
    // Input mode: a tag with "Abc" and a pen.
    Canvas& mode = s.colour();
    mode.fill(68, 1, 20, 9, White);
    mode.text(70, 2, "Abc");
    mode.art(90, 1, {
        ".......kk",
        "......kyk",
        ".....kyk.",
        "....kyk..",
        "...kyk...",
        "..kyk....",
        ".kyk.....",
        "kkk......",
        "kk.......",
    });
    // The recipient field.
    s.mask(31).fill(3, 16, 95, 10);
    // The frame is one pixel larger than the fill on each side: the fill covers columns 3 to 97
    // and rows 16 to 25, the frame runs along columns 2 and 98 and rows 15 and 26.
    s.mask(34).frame(2, 15, 97, 12);
    s.mask(30).text(5, 17, "To: Tom");
    // The message, one word marked.
    s.mask(57).text(3, 30, "Hi Tom, see you");
    markedText(s, 57, 3, 41, "at the ", "cinema", "");
    s.mask(57).text(3, 52, "tonight at 8.");
    softkeys(s, "Send", "Back");
}

void drawPreview6(PreviewSheets& s)
{
    titleBar(s, "Jana Novak", 12);
    s.colour().art(2, 1, {
        "..kkkk...",
        ".ksssskk.",
        ".ksssssk.",
        ".ksssssk.",
        "..ksssk..",
        ".kkbbbkk.",
        "kbbbbbbbk",
        "kbbbbbbbk",
        "kkkkkkkkk",
    });
    // Lines of the entry, each after a symbol: number, e-mail (marked), web page;
    // then the birthday.
    static const char* const phone[] = {"#....", "##...", ".#...", ".##.#", "..###"};
    static const char* const mail[] = {"#####", "##.##", "#.#.#", "#...#", "#####"};
    static const char* const web[] = {".###.", "#.#.#", "#####", "#.#.#", ".###."};
    const char* const* glyphs[] = {phone, mail, web};
    // Only this line goes to the inverse layers. The other two still draw elements 42, 43 and 44
    // as masks, and the web address draws 13, so each of those keyed elements also has a mask in
    // the preview.
    constexpr int marked = 1;
    for (int line = 0; line < 3; ++line) {
        // With ContentTop at 13 the symbols start at rows 16, 29 and 42. The texts further down
        // repeat this sum plus one, so a change of the pitch of 13 must be made there too.
        const int top = ContentTop + 3 + line * 13;
        const bool isMarked = line == marked;
        Canvas& frame = isMarked ? s.keyed("neg42") : s.mask(42);
        Canvas& fill = isMarked ? s.keyed("neg43") : s.mask(43);
        Canvas& mark = isMarked ? s.keyed("neg44") : s.mask(44);
        if (!isMarked)
            s.mask(45).frame(2, top - 1, 11, 11);
        frame.frame(3, top, 9, 9);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 7; ++column) {
                // The 5 x 5 glyph sits in the middle of a 7 x 7 field. The range checks come first
                // and keep the row - 1 and column - 1 lookups inside the glyph. A pixel goes
                // either to the mark or to the fill, so the two never overlap.
                const bool inGlyph = row >= 1 && row <= 5 && column >= 1 && column <= 5
                                  && glyphs[line][row - 1][column - 1] == '#';
                (inGlyph ? mark : fill).dot(4 + column, top + 1 + row);
            }
    }
    s.mask(11).text(15, ContentTop + 4, "602 123 456");
    const int mailTop = ContentTop + 3 + marked * 13;
    // The bar covers rows 27 to 39 and ends at column 94, short of the scroll bar's thumb, which
    // begins at column 96.
    s.keyed("neg2").fill(1, mailTop - 2, 94, 13);
    s.keyed("neg13").text(15, mailTop + 1, "jana@mail.cz");
    s.mask(13).text(15, ContentTop + 3 + 2 * 13 + 1, "www.jana.cz");
    s.mask(1).text(3, ContentTop + 3 + 3 * 13 + 1, "Birthday 12.6.");
    softkeys(s, "Options", "Back");
    scrollbar(s, 18);
}

void drawPreview7(PreviewSheets& s)
{
    titleBar(s, "May 2003");
    constexpr std::string_view weekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    // Columns count from Monday as 0, so Thursday is 3.
    constexpr int firstDay = 3; // the 1st is a Thursday
    constexpr int today = 15;
    constexpr int birthday = 22;
    for (int column = 0; column < 7; ++column) {
        const int x = 1 + column * 14;
        s.mask(52).text(x + (13 - textWidth(weekdays[column], tinyFont())) / 2, 15,
                        weekdays[column], tinyFont());
    }
    for (int day = 1; day <= 31; ++day) {
        // Cells are counted from the Monday before the 1st. Day 15 gives cell 17, which is column
        // 3 of week 2, so x = 43 and y = 40. Day 31 falls in week 4 and ends at row 65, above the
        // soft keys.
        const int cell = firstDay + day - 1;
        const int x = 1 + (cell % 7) * 14;
        const int y = 22 + (cell / 7) * 9;
        // Cells are 13 x 8 on a pitch of 14 x 9. The free line between them is where the frame
        // around today runs, so it covers no neighbouring cell.
        s.mask(day == birthday ? 48 : 46).fill(x, y, 13, 8);
        const std::string number = std::to_string(day);
        s.mask(52).text(x + (13 - textWidth(number, tinyFont())) / 2, y + 2, number, tinyFont());
        if (day == today)
            s.mask(18).frame(x - 1, y - 1, 15, 10);
    }
    softkeys(s, "Options", "Back");
}

void drawPreview8(PreviewSheets& s)
{
    s.colour().art(34, 14, {
        "....kkkkk..........................",
        "..kkyyyyykk........................",
        ".kyyYYyyyyyk.......................",
        ".kyYyyyyyyyk.......................",
        "kyyyykkkyyyykkkkkkkkkkkkkkkkkkkkkk.",
        "kyyyk...kyyyYYYYYYYYYYYYYYYYYYYYYyk",
        "kyyyk...kyyyyyyyyyyyyyyyyyyyyyyyyyk",
        "kyyyk...kyyyyyyyyyyyyyyyyyyyyyyyyyk",
        "kyyyykkkyyyykkkkkkkkkkyyykyykyyykkk",
        ".kyyyyyyyyyk.........kyyykyykyyyk..",
        ".kyyyyyyyyyk.........kyyykkkkyyyk..",
        "..kkyyyyykk..........kkkkk..kkkkk..",
        "....kkkkk..........................",
    });
    constexpr std::string_view first = "Keypad locked";
    constexpr std::string_view second = "Menu, then *";
    s.mask(1).text(centred(first), 40, first);
    s.mask(1).text(centred(second), 53, second);
}

void drawPreview9(PreviewSheets& s)
{
    titleBar(s, "Meeting", 12);
    // A marker flag before the title.
    s.colour().art(3, 1, {
        "kk......",
        "krrrrr..",
        "krrrrrrk",
        "krrrrrk.",
        "krrrrrrk",
        "kk......",
        "k.......",
        "k.......",
        "k.......",
    });
    // The MARK indicator: its background (26), a light cyan rim drawn while the
    // background is opaque, and its text (25).
    s.mask(26).fill(71, 1, 27, 9);
    // The rim lies one pixel outside the background, on its own keyed sheet, so it can be shown or
    // left out without touching elements 25 and 26.
    s.keyed("n26").frame(70, 0, 29, 11);
    s.mask(25).text(71 + (27 - textWidth("Mark")) / 2, 2, "Mark");

    s.mask(56).text(3, 15, "Subject:");
    s.mask(56).frame(2, 24, 97, 12);
    // At y = 26 the inverse box fills rows 25 to 34, exactly the inside of the 12-row frame that
    // starts at row 24.
    markedText(s, 57, 5, 26, "Lunch with ", "Jan", "");
    s.mask(56).text(3, 39, "Date:");
    s.mask(56).frame(2, 48, 97, 12);
    s.mask(57).text(5, 50, "12.06.2003");
    softkeys(s, "Save", "Back");
}

} // namespace assets::tavik
