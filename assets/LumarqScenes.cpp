// The preview's 82 layer pictures: the seven phone screens, each as masks (black on
// white, one per element) and one colour layer of fixed pictures on the key 1, 1, 1.
//
// Each screen is designed as a stack of element shapes from the bottom up. The
// program draws masks in the byte order of their names, not by depth, so a mask
// leaves a hole wherever an element that lies above it but is drawn before it shows;
// the holes are worked out here from the stack rather than drawn by hand.
#include "assets/Generator.h"
#include "assets/PixelFont.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace assets {
namespace {

// Size of the phone screen. Each Bits, the bounds test in drawScreen and the colour picture are
// built on these two numbers.
constexpr int ScreenWidth = 132;
constexpr int ScreenHeight = 176;
// None of the colours in paletteColor equals this key, so a painted pixel can't be mistaken for an
// empty one.
const QRgb ColorLayerKey = qRgb(1, 1, 1);

// Ends the whole run with exit code 1, so a mistake in a design stops the generator instead of
// giving a wrong picture. Being noreturn, it also lets paletteColor end without a return value.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// A one-bit picture of the whole screen.
class Bits {
public:
    Bits()
        : bits_(ScreenWidth * ScreenHeight, false)
    {
    }

    // Outside the screen this answers false, so outline can probe the neighbours of an edge pixel
    // without a test of its own.
    bool at(int x, int y) const { return inside(x, y) && bits_[index(x, y)]; }
    void set(int x, int y)
    {
        // Setting is strict where at and clear are lenient. Without this test x = 132 would land
        // on the first pixel of the next row, because index only computes y * 132 + x.
        if (!inside(x, y))
            fail("a shape leaves the screen");
        bits_[index(x, y)] = true;
    }
    void clear(int x, int y)
    {
        if (inside(x, y))
            bits_[index(x, y)] = false;
    }
    void fill(int x, int y, int w, int h)
    {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                set(column, row);
    }
    // The border lies inside the rectangle: with x = 4 and w = 122 the right-hand column is 4 +
    // 122 - 1 = 125.
    void frame(int x, int y, int w, int h)
    {
        fill(x, y, w, 1);
        fill(x, y + h - 1, w, 1);
        fill(x, y, 1, h);
        fill(x + w - 1, y, 1, h);
    }
    void text(int x, int y, std::string_view text, TextStyle style = Regular)
    {
        drawText([this](int px, int py) { set(px, py); }, x, y, text, style);
    }
    // The halving rounds down, so an odd width sits exactly on the centre and an even one leans to
    // the left: 8 pixels around 66 cover 62 to 69.
    void centredText(int centre, int y, std::string_view text, TextStyle style = Regular)
    {
        // The parameter hides the method of the same name, hence the explicit this.
        this->text(centre - textWidth(text, style) / 2, y, text, style);
    }
    // Here right is the last column of the text, not the one after it. A bold "07" is 11 pixels
    // wide, so with right = 63 it starts at 53.
    void rightText(int right, int y, std::string_view text, TextStyle style = Regular)
    {
        this->text(right - textWidth(text, style) + 1, y, text, style);
    }

private:
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight; }
    static int index(int x, int y) { return y * ScreenWidth + x; }

    std::vector<bool> bits_;
};

// The ring of pixels around a shape that keeps it readable on any wallpaper.
Bits outline(const Bits& shape)
{
    Bits ring;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            // The shape's own pixels are left out, so ring and shape never share a pixel and
            // neither cuts a hole in the other.
            if (shape.at(x, y))
                continue;
            bool near = false;
            // Diagonal neighbours count too, so the ring is closed at corners. Both loops stop at
            // the first neighbour found.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = shape.at(x + dx, y + dy);
            if (near)
                ring.set(x, y);
        }
    return ring;
}

// One element's mask: where it lies (as the program names it) and what it shows.
struct Layer {
    // Becomes part of the file name and so decides the drawing order; see maskName.
    int element;
    // In screen pixels. x and y also go into the name, while w and h become the size of the
    // picture.
    int x, y, w, h;
    // Draws in screen coordinates, not relative to x and y, and must stay inside the rectangle, or
    // drawScreen ends the run.
    std::function<void(Bits&)> draw;
};

struct Screen {
    // The first part of each file name of this screen, which keeps the pictures of different
    // screens apart.
    int number;
    std::vector<Layer> layers; // from the bottom up
    // Gets a screen-sized picture already filled with ColorLayerKey; whatever it leaves untouched
    // stays key.
    std::function<void(QImage&)> colours;
};

// --- Pieces every screen has ------------------------------------------------------

// A layer that fills, or frames, its whole rectangle.
Layer filled(int element, int x, int y, int w, int h)
{
    // The numbers are captured by copy because the closure runs in drawScreen, long after this
    // call has returned.
    return {element, x, y, w, h, [=](Bits& b) { b.fill(x, y, w, h); }};
}

Layer framed(int element, int x, int y, int w, int h)
{
    return {element, x, y, w, h, [=](Bits& b) { b.frame(x, y, w, h); }};
}

// Lines of text one under the other, the first with its capitals' top at y.
template <size_t N>
void lines(Bits& b, int x, int y, int pitch, const char* const (&texts)[N])
{
    // With y = 67 and pitch = 17 the lines start at 67, 84, 101 and 118. N comes from the array,
    // so a longer list needs no other change here, but its layer's rectangle must grow with it.
    for (size_t line = 0; line < N; ++line)
        b.text(x, y + pitch * static_cast<int>(line), texts[line]);
}

constexpr int TextTop = 5;     // of the caption, in the 17-pixel caption band
constexpr int SoftKeyTop = 163; // of the soft keys, in the band from 158 down

Layer captionBackground()
{
    // The caption's text, element 3, lies above this band but sorts before it, so the letters are
    // cut out of the band as holes.
    return filled(4, 0, 0, 132, 17);
}

Layer captionFont(int w, int h, const char* caption)
{
    // Only the pointer is kept, so the caption must outlive the Screen. The callers pass string
    // literals, which do.
    return {3, 31, 2, w, h, [caption](Bits& b) { b.text(31, TextTop, caption, Bold); }};
}

Layer captionDivider()
{
    return filled(22, 0, 17, 132, 1);
}

Layer softKeysBackground()
{
    return filled(7, 0, 158, 132, 18);
}

// Left key at the mask's left edge, right key against its right edge.
Layer softKeysFont(int x, int w, int h, const char* left, const char* right)
{
    return {6, x, 160, w, h, [=](Bits& b) {
                // Capitals fill rows 163 to 169 and a letter such as p reaches 171, which is just
                // the last row of a mask 12 pixels high.
                b.text(x, SoftKeyTop, left, Bold);
                b.rightText(x + w - 1, SoftKeyTop, right, Bold);
            }};
}

// Puts the common layers at the bottom of the stack, each text directly after its background. The
// screens append their own layers, which therefore count as lying above these.
std::vector<Layer> chrome(int captionWidth, int captionHeight, const char* caption, Layer softKeys)
{
    return {softKeysBackground(), std::move(softKeys), captionBackground(),
            captionFont(captionWidth, captionHeight, caption), captionDivider()};
}

// --- Colour-layer pictures ----------------------------------------------------------

QRgb paletteColor(char c)
{
    switch (c) {
    case 'k': return qRgb(40, 40, 48);    // outline
    case 'e': return qRgb(88, 88, 100);   // dark grey
    case 'g': return qRgb(140, 140, 152); // grey
    case 'l': return qRgb(204, 204, 212); // light grey
    case 'w': return qRgb(252, 252, 252); // white
    case 'r': return qRgb(204, 44, 40);   // red
    case 'd': return qRgb(132, 24, 24);   // dark red
    case 'o': return qRgb(240, 144, 32);  // orange
    case 'y': return qRgb(244, 204, 48);  // yellow
    case 'b': return qRgb(48, 108, 208);  // blue
    case 'c': return qRgb(124, 192, 240); // light blue
    case 'n': return qRgb(48, 160, 72);   // green
    case 's': return qRgb(240, 196, 160); // skin
    case 'h': return qRgb(112, 72, 40);   // brown
    }
    // Reached only by a letter missing from the switch, so a typing error in a sprite stops the
    // run.
    fail(std::string("no palette colour '") + c + "'");
}

using Sprite = std::vector<const char*>;

// Paints one pixel per letter with its top left corner at x, y. A dot leaves the pixel as it was,
// so a sprite can be laid over another one.
void sprite(QImage& image, int x, int y, const Sprite& rows)
{
    // Each row runs to its terminating null, so rows need not be equally long and no width has to
    // be stored.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; rows[static_cast<size_t>(row)][column]; ++column) {
            const char c = rows[static_cast<size_t>(row)][column];
            if (c != '.')
                image.setPixel(x + column, y + row, paletteColor(c));
        }
}

// clang-format off
const Sprite Envelope = {
    "kkkkkkkkkkkk",
    "kkwwwwwwwwkk",
    "kwkwwwwwwkwk",
    "kwwkwwwwkwwk",
    "kwwwkwwkwwwk",
    "kwwwwkkwwwwk",
    "kwwwwwwwwwwk",
    "kwwwwwwwwwwk",
    "kkkkkkkkkkkk",
};
const Sprite Person = {
    "....hhhh....",
    "...hhhhhh...",
    "...hsssshh..",
    "...ssssss...",
    "...ssssss...",
    "....ssss....",
    ".....ss.....",
    "..bbbbbbbb..",
    ".bbbbbbbbbb.",
    ".bbbbbbbbbb.",
    ".bbbbbbbbbb.",
    ".bbbbbbbbbb.",
};
// Small enough to be laid over the corner of Person in the form's caption; its dotted corners let
// the figure show through.
const Sprite Plus = {
    ".kkk.",
    "kknkk",
    "knnnk",
    "kknkk",
    ".kkk.",
};
// The drawing is only 10 columns wide, so the menu shifts it by one pixel to centre it among the
// 12-column icons.
const Sprite Mobile = {
    "..kkkkkk..",
    "..kllllk..",
    "..kcccck..",
    "..kcccck..",
    "..kcccck..",
    "..kllllk..",
    "..klklkk..",
    "..kllllk..",
    "..klklkk..",
    "..kllllk..",
    "..kkkkkk..",
};
const Sprite Calendar = {
    ".k..k..k..k.",
    "rkrrkrrkrrkr",
    "rrrrrrrrrrrr",
    "kwwwwwwwwwwk",
    "kwkwkwkwkwwk",
    "kwwwwwwwwwwk",
    "kwkwkwkwkwwk",
    "kwwwwwwwwwwk",
    "kwkwkwkwwwwk",
    "kwwwwwwwwwwk",
    "kkkkkkkkkkkk",
};
const Sprite Camera = {
    "...kkkk.....",
    "kkkkkkkkkkkk",
    "kggggggggyyk",
    "kgggkkkkgggk",
    "kggkcccckggk",
    "kggkcwcckggk",
    "kggkcccckggk",
    "kgggkkkkgggk",
    "kggggggggggk",
    "kkkkkkkkkkkk",
};
const Sprite Gamepad = {
    ".kkkkkkkkkk.",
    "keeeeeeeeeek",
    "keekeeeereek",
    "kekkkeereerk",
    "keekeeeereek",
    "keeeeeeeeeek",
    "keeekkkkeeek",
    ".kkk....kkk.",
};
const Sprite House = {
    ".....kk.....",
    "....krrk....",
    "...krrrrk...",
    "..krrrrrrk..",
    ".krrrrrrrrk.",
    "krrrrrrrrrrk",
    ".kwwwwwwwwk.",
    ".kwhhwwcckk.",
    ".kwhhwwcckk.",
    ".kwhhwwwwwk.",
    ".kwhhwwwwwk.",
    ".kkkkkkkkkk.",
};
const Sprite Briefcase = {
    "....kkkk....",
    "....k..k....",
    "kkkkkkkkkkkk",
    "khhhhhhhhhhk",
    "khhhhhhhhhhk",
    "kkkkkyykkkkk",
    "khhhhyyhhhhk",
    "khhhhhhhhhhk",
    "khhhhhhhhhhk",
    "kkkkkkkkkkkk",
};
const Sprite Globe = {
    "....kkkk....",
    "..kkbbnnkk..",
    ".kbbbnnnbbk.",
    ".knnbbnbbbk.",
    "kbnnnbbbbbbk",
    "kbbnnbbbnnbk",
    "kbbbnbbnnnbk",
    "kbbbbbbnnbbk",
    ".kbbbbbbnbk.",
    ".kbbnnbbbbk.",
    "..kkbbbbkk..",
    "....kkkk....",
};
const Sprite MenuGrid = {
    "bbb.ooo.nnn",
    "bbb.ooo.nnn",
    "bbb.ooo.nnn",
    "...........",
    "rrr.yyy.ccc",
    "rrr.yyy.ccc",
    "rrr.yyy.ccc",
    "...........",
    "ggg.bbb.rrr",
    "ggg.bbb.rrr",
    "ggg.bbb.rrr",
};
const Sprite Bell = {
    "....kkk....",
    "...kwwwk...",
    "..kwwkwwk..",
    ".kwwwkwwwk.",
    ".kwwwkkwwk.",
    ".kwwwwwwwk.",
    "..kwwwwwk..",
    "...kkkkk...",
    ".kk.....kk.",
};
// clang-format on

// A gear worked out from its polar outline, so its teeth stay even.
void gear(QImage& image, int x, int y)
{
    for (int dy = 0; dy < 12; ++dy)
        for (int dx = 0; dx < 12; ++dx) {
            // The centre of a 12-pixel square lies between its pixels 5 and 6, so measuring from
            // 5.5 keeps the gear symmetrical.
            const double fx = dx - 5.5;
            const double fy = dy - 5.5;
            const double r = std::sqrt(fx * fx + fy * fy);
            // The cosine has eight peaks per turn, one per tooth. The threshold 0.2 makes a tooth
            // a little narrower than the gap beside it.
            const bool tooth = std::cos(8 * std::atan2(fy, fx)) > 0.2;
            // Leaves out the hole in the middle, everything beyond the rim, and the gaps between
            // the teeth. At dx = 10, dy = 7 the radius is about 4.7 and the cosine about -0.84, so
            // that pixel is a gap; at dx = 11, dy = 5 the cosine is about 0.75 and the pixel
            // belongs to a tooth.
            if (r < 1.9 || r > 6.0 || (r > 4.3 && !tooth))
                continue;
            image.setPixel(x + dx, y + dy, paletteColor(r > 3.4 ? 'e' : 'g'));
        }
}

void colourBox(QImage& image, int x, int y, int w, int h, char colour)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            image.setPixel(column, row, paletteColor(colour));
}

// Icons of up to 12 columns end at column 23 and so stay clear of the caption's text, which starts
// at 31.
constexpr int CaptionIconX = 12;
constexpr int CaptionIconY = 2;

// --- The seven screens --------------------------------------------------------------

// The idle clock's digits, drawn as the segments of a digital display.
constexpr int DigitWidth = 12;
constexpr int DigitHeight = 21;
constexpr int Stroke = 3;
constexpr int DigitGap = 4;

// Only '0' to '9' are allowed, since the digit indexes the table directly. A '4' lights b, c, f
// and g: the whole right side, the upper left and the middle bar.
void segmentDigit(Bits& b, int x, int y, char digit)
{
    // Segments a (top) to g (middle), clockwise from the top as a display names them.
    static const char* const lit[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    // Rounds down to 10. The upper strokes cover rows 0 to 10 and the lower ones 10 to 20, so they
    // share row 10 and a side with both lit has no break; the middle bar takes rows 9 to 11.
    const int half = DigitHeight / 2;
    for (const char* segment = lit[digit - '0']; *segment; ++segment)
        switch (*segment) {
        case 'a': b.fill(x, y, DigitWidth, Stroke); break;
        case 'b': b.fill(x + DigitWidth - Stroke, y, Stroke, half + 1); break;
        case 'c': b.fill(x + DigitWidth - Stroke, y + half, Stroke, DigitHeight - half); break;
        case 'd': b.fill(x, y + DigitHeight - Stroke, DigitWidth, Stroke); break;
        case 'e': b.fill(x, y + half, Stroke, DigitHeight - half); break;
        case 'f': b.fill(x, y, Stroke, half + 1); break;
        case 'g': b.fill(x, y + half - 1, DigitWidth, Stroke); break;
        }
}

// Takes digits and colons only; any other character would go to segmentDigit.
void segmentTime(Bits& b, int centre, int y, std::string_view time)
{
    // The sum has one gap too many at its end, which is taken off before halving. For "12:45" it
    // is 4 * 16 + 7 = 71, less 4 is 67, so around 66 the time starts at 33 and ends at 99.
    int width = 0;
    for (char c : time)
        width += (c == ':' ? Stroke : DigitWidth) + DigitGap;
    int x = centre - (width - DigitGap) / 2;
    for (char c : time) {
        if (c == ':') {
            // The dots fill rows 5 to 7 and 13 to 15 of the 21, leaving five rows free above and
            // below.
            b.fill(x, y + 5, Stroke, Stroke);
            b.fill(x, y + DigitHeight - 8, Stroke, Stroke);
            x += Stroke + DigitGap;
        } else {
            segmentDigit(b, x, y, c);
            x += DigitWidth + DigitGap;
        }
    }
}

// Draws the text for two layers, once as itself and once as the source of its outline, so the two
// can't drift apart.
void idleText(Bits& b)
{
    b.centredText(66, 31, "Nordtel", {2, false});
    segmentTime(b, 66, 60, "12:45");
    b.centredText(66, 92, "Wed 12.01.2005");
}

Screen idleScreen()
{
    Screen s{1, {softKeysBackground(), softKeysFont(5, 123, 14, "Menu", "Names")}, {}};
    // The rectangle is one pixel larger on each side than that of element 23, because the ring
    // reaches one pixel beyond the text.
    s.layers.push_back({24, 1, 24, 130, 133, [](Bits& b) {
                            // The text goes to a picture of its own, and only its ring is handed
                            // back.
                            Bits text;
                            idleText(text);
                            b = outline(text);
                        }});
    s.layers.push_back({23, 2, 25, 128, 131, idleText});
    s.colours = [](QImage& image) {
        // Signal strength: an aerial and four rising bars.
        colourBox(image, 2, 4, 7, 1, 'k');
        colourBox(image, 3, 5, 1, 1, 'k');
        colourBox(image, 7, 5, 1, 1, 'k');
        colourBox(image, 4, 6, 1, 1, 'k');
        colourBox(image, 6, 6, 1, 1, 'k');
        colourBox(image, 5, 4, 1, 10, 'k');
        // Each bar starts two rows higher and is two rows taller than the one before, so they all
        // end on row 13: 11 + 3 and 5 + 9 both give 14.
        for (int bar = 0; bar < 4; ++bar)
            colourBox(image, 9 + bar * 3, 11 - bar * 2, 2, 3 + bar * 2, 'k');
        // Battery, three quarters full.
        colourBox(image, 110, 6, 16, 8, 'k');
        colourBox(image, 126, 8, 2, 4, 'k');
        colourBox(image, 111, 7, 14, 6, 'w');
        for (int cell = 0; cell < 3; ++cell)
            colourBox(image, 112 + cell * 4, 8, 3, 4, 'n');
    };
    return s;
}

Screen menuScreen()
{
    static const char* const items[] = {"Messages", "Contacts", "Call register", "Settings",
                                        "Organiser", "Games", "Camera"};
    // Moves only the item's text. The highlight's rectangles (77 is the top of row 3), the "4" in
    // the caption and the scroll thumb are fixed numbers and must be changed with it.
    constexpr int selected = 3;
    auto rowTop = [](int row) { return 23 + 18 * row; };

    Screen s{2, chrome(41, 15, "Menu", softKeysFont(4, 118, 14, "Select", "Back")), {}};
    s.layers.push_back({5, 125, 3, 5, 10, [](Bits& b) { b.text(125, TextTop, "4"); }});
    s.layers.push_back(filled(29, 130, 20, 1, 135));
    // The thumb covers part of the track, element 29, and sorts before it, so the track gets a
    // hole there.
    s.layers.push_back(filled(28, 129, 65, 3, 11));
    // The selected item is left out here and drawn as element 16, which gives it a mask of its
    // own.
    s.layers.push_back({20, 23, 22, 85, 126, [=](Bits& b) {
                            for (int row = 0; row < 7; ++row)
                                if (row != selected)
                                    b.text(23, rowTop(row) + 5, items[row]);
                        }});
    // Of this block only a shadow remains. The frame and the fill above it sort earlier and cut it
    // away, except for column 126 and row 95.
    s.layers.push_back(filled(19, 6, 79, 121, 17));
    s.layers.push_back(framed(18, 4, 77, 122, 18));
    s.layers.push_back(filled(17, 5, 78, 120, 16));
    s.layers.push_back({16, 23, 79, 65, 12, [=](Bits& b) { b.text(23, rowTop(selected) + 5, items[selected]); }});
    // Captured by copy since rowTop is a local that is gone when the closure runs; the offsets
    // from the row's top differ because the icons differ in height.
    s.colours = [=](QImage& image) {
        sprite(image, CaptionIconX, CaptionIconY + 1, MenuGrid);
        const int x = 7;
        sprite(image, x, rowTop(0) + 4, Envelope);
        sprite(image, x, rowTop(1) + 3, Person);
        sprite(image, x + 1, rowTop(2) + 3, Mobile);
        gear(image, x, rowTop(3) + 3);
        sprite(image, x, rowTop(4) + 4, Calendar);
        sprite(image, x, rowTop(5) + 5, Gamepad);
        sprite(image, x, rowTop(6) + 4, Camera);
    };
    return s;
}

Screen popupScreen()
{
    static const char* const items[] = {"Reply", "Forward", "Delete", "Save number"};
    Screen s{3, chrome(99, 12, "Messages", softKeysFont(61, 59, 12, "OK", "Back")), {}};
    // The panel's shadow: the layers above leave column 128 and row 153 of it. Row 41 also stays
    // in the mask, because element 38 lies above but sorts after 35 and simply paints over it.
    s.layers.push_back(filled(35, 5, 25, 124, 129));
    s.layers.push_back(framed(34, 2, 22, 126, 131));
    s.layers.push_back(filled(31, 3, 42, 124, 110));
    s.layers.push_back(filled(33, 3, 23, 124, 18));
    s.layers.push_back(filled(38, 3, 41, 124, 1));
    s.layers.push_back({32, 6, 26, 45, 14, [](Bits& b) { b.text(8, 28, "Options", Bold); }});
    // The unselected items start at 67. The selected "Open" stands at 50, one pitch of 17 higher,
    // so the five read as one even list.
    s.layers.push_back({30, 10, 66, 88, 69, [](Bits& b) { lines(b, 10, 67, 17, items); }});
    s.layers.push_back(filled(19, 7, 47, 116, 17));
    s.layers.push_back(framed(18, 5, 45, 117, 18));
    // Sorts after 18 and 19, so it cuts no hole in them and is painted over them instead.
    s.layers.push_back(filled(37, 6, 46, 115, 16));
    s.layers.push_back({36, 10, 47, 27, 12, [](Bits& b) { b.text(10, 50, "Open"); }});
    s.layers.push_back(filled(29, 125, 57, 1, 94));
    s.layers.push_back(filled(28, 124, 45, 3, 12));
    s.colours = [](QImage& image) { sprite(image, CaptionIconX, CaptionIconY + 2, Envelope); };
    return s;
}

// January 2005 begins on a Saturday: the weekend columns start a row earlier than
// the working days, and the 31st is alone on the last row.
constexpr int CalendarColumn[] = {19, 35, 51, 67, 83, 99, 115};
// Rows are 15 pixels apart and columns 16, each one more than the cell, which leaves a one-pixel
// gap between cells.
constexpr int CalendarRow[] = {33, 48, 63, 78, 93, 108};
constexpr int CellWidth = 15;
constexpr int CellHeight = 14;

// Returns 0 for a cell without a day, which the callers use as false. Saturday of the first row is
// 0 * 7 + 5 - 4 = 1, Monday of the last is 5 * 7 + 0 - 4 = 31, and the Tuesday after it gives 32
// and so 0.
int calendarDay(int row, int column)
{
    const int day = row * 7 + column - 4;
    return day >= 1 && day <= 31 ? day : 0;
}

// Both column numbers are inclusive, with Monday as 0, so 0 to 4 are the working days and 5 to 6
// the weekend.
void calendarCells(Bits& b, int firstColumn, int lastColumn)
{
    for (int row = 0; row < 6; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (calendarDay(row, column))
                b.fill(CalendarColumn[column], CalendarRow[row], CellWidth, CellHeight);
}

void calendarFont(Bits& b)
{
    static const char* const weekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    // One label per row of CalendarRow. The first row holds only 1 and 2 January, which still
    // belong to week 53 of the year before.
    static const char* const weeks[] = {"53", "1", "2", "3", "4", "5"};
    for (int column = 0; column < 7; ++column)
        b.centredText(CalendarColumn[column] + CellWidth / 2, 23, weekdays[column], Bold);
    for (int row = 0; row < 6; ++row) {
        b.centredText(11, CalendarRow[row] + 4, weeks[row]);
        // The temporary string lives until the drawing call has returned, so passing it as a view
        // is valid.
        for (int column = 0; column < 7; ++column)
            if (const int day = calendarDay(row, column))
                b.centredText(CalendarColumn[column] + CellWidth / 2 + 1, CalendarRow[row] + 4,
                              std::to_string(day));
    }
}

Screen calendarScreen()
{
    Screen s{4, chrome(72, 14, "January 2005", softKeysFont(16, 108, 14, "Options", "Back")), {}};
    // The rectangle starts at 48, the second row, because the first has no working day. It ends
    // with the 31st at 108 + 13 = 121, hence the height of 74.
    s.layers.push_back({46, 19, 48, 79, 74, [](Bits& b) { calendarCells(b, 0, 4); }});
    // Starts at the first row but ends with the fifth, at 93 + 13 = 106, which gives the same
    // height of 74.
    s.layers.push_back({47, 99, 33, 31, 74, [](Bits& b) { calendarCells(b, 5, 6); }});
    // Column 2 of row 2 is 2 * 7 + 2 - 4 = 12, the date the idle screen shows. The frame after it
    // runs in the gaps around this cell.
    s.layers.push_back(filled(48, 51, 63, 15, 14));
    s.layers.push_back(framed(18, 50, 62, 17, 16));
    s.layers.push_back({52, 5, 21, 123, 99, calendarFont});
    s.layers.push_back(filled(26, 0, 127, 132, 16));
    s.layers.push_back({25, 1, 129, 68, 11, [](Bits& b) { b.text(3, 131, "Anna's birthday"); }});
    s.colours = [](QImage& image) {
        sprite(image, CaptionIconX, CaptionIconY + 1, Calendar);
        // The event's corner mark.
        colourBox(image, 62, 63, 4, 1, 'r');
        colourBox(image, 63, 64, 3, 1, 'r');
        colourBox(image, 64, 65, 2, 1, 'r');
        colourBox(image, 65, 66, 1, 1, 'r');
    };
    return s;
}

void alarmClock(QImage& image)
{
    QPainter p(&image);
    // Blended edge pixels would mix with the key colour and belong neither to the picture nor to
    // the key.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor outline(paletteColor('k'));
    // Bells and hammer.
    p.setPen(outline);
    p.setBrush(QColor(paletteColor('y')));
    // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // left bell spans 40 to 190 degrees and the right one -10 to 140, its mirror image.
    p.drawChord(QRect(37, 22, 20, 20), 40 * 16, 150 * 16);
    p.drawChord(QRect(75, 22, 20, 20), -10 * 16, 150 * 16);
    p.fillRect(QRect(64, 23, 4, 5), outline);
    // Feet.
    p.setPen(QPen(outline, 3));
    p.drawLine(50, 72, 45, 79);
    p.drawLine(82, 72, 87, 79);
    // Body and face.
    p.setPen(outline);
    p.setBrush(QColor(paletteColor('r')));
    p.drawEllipse(QRect(42, 27, 48, 48));
    p.setBrush(QColor(paletteColor('w')));
    p.drawEllipse(QRect(47, 32, 38, 38));
    // Hour marks, then the hands at half past seven.
    const double cx = 66;
    const double cy = 51;
    // The angle runs clockwise from twelve, hence sine for x and a minus for y, which grows
    // downwards. Hour 3 lands at 81, 51. Every third mark is a 3 x 3 block moved back by one pixel
    // to stay centred; the others are single pixels.
    for (int hour = 0; hour < 12; ++hour) {
        const double a = hour * M_PI / 6;
        const int x = static_cast<int>(std::lround(cx + 15 * std::sin(a)));
        const int y = static_cast<int>(std::lround(cy - 15 * std::cos(a)));
        p.fillRect(QRect(x - (hour % 3 == 0), y - (hour % 3 == 0), 1 + (hour % 3 == 0) * 2,
                         1 + (hour % 3 == 0) * 2),
                   outline);
    }
    p.setPen(QPen(outline, 2));
    p.drawLine(QPointF(cx, cy), QPointF(cx - 7, cy + 6));
    p.setPen(QPen(QColor(paletteColor('d')), 2));
    p.drawLine(QPointF(cx, cy), QPointF(cx, cy + 13));
    p.fillRect(QRect(65, 50, 3, 3), outline);
}

Screen alarmScreen()
{
    Screen s{5, chrome(68, 12, "Alarm clock", softKeysFont(10, 99, 14, "Stop", "Snooze")), {}};
    s.layers.push_back(filled(2, 4, 125, 121, 12));
    s.layers.push_back({1, 5, 125, 120, 10, [](Bits& b) { b.centredText(65, 126, "Repeat: Mon-Fri"); }});
    // The hours end at column 63 and the minutes start at 67, which leaves the three columns
    // between them for the colon at 65.
    s.layers.push_back({57, 50, 84, 32, 27, [](Bits& b) {
                            b.centredText(66, 86, "Alarm 1");
                            b.rightText(63, 104, "07", Bold);
                            b.text(67, 104, "30", Bold);
                        }});
    // The time's colon, between the hours and the minutes of the field above.
    s.layers.push_back({56, 65, 105, 1, 6, [](Bits& b) {
                            b.fill(65, 105, 1, 2);
                            b.fill(65, 108, 1, 2);
                        }});
    s.colours = [](QImage& image) {
        sprite(image, CaptionIconX, CaptionIconY + 2, Bell);
        alarmClock(image);
    };
    return s;
}

Screen formScreen()
{
    static const char* const labels[] = {"First name:", "Last name:", "Mobile:", "E-mail:", "Birthday:", "Ringtone:"};
    // One fewer than the labels: the ringtone has no value, and accordingly the colour layer draws
    // five underlines.
    static const char* const values[] = {"Anna", "Berger", "0171 2345678", "anna@mail.net", "12.01.1980"};
    constexpr int pitch = 24;
    Screen s{6, chrome(82, 14, "New contact", softKeysFont(62, 54, 12, "Save", "Back")), {}};
    s.layers.push_back({56, 1, 19, 72, 133, [](Bits& b) { lines(b, 2, 21, pitch, labels); }});
    s.layers.push_back({57, 1, 31, 95, 120, [](Bits& b) {
                            lines(b, 4, 33, pitch, values);
                            // "Anna" is 19 pixels wide and fills columns 4 to 22, so the cursor
                            // stands at 25 after two empty columns.
                            b.fill(4 + textWidth(values[0]) + 2, 32, 1, 10); // the text cursor
                        }});
    s.colours = [](QImage& image) {
        sprite(image, CaptionIconX, CaptionIconY, Person);
        // Must follow Person, whose lower right corner it covers.
        sprite(image, CaptionIconX + 8, CaptionIconY + 7, Plus);
        for (int field = 0; field < 5; ++field)
            for (int x = 2; x < 110; x += 2)
                image.setPixel(x, 43 + pitch * field, paletteColor('g'));
    };
    return s;
}

Screen contactScreen()
{
    static const char* const numbers[] = {"0171 2345678", "030 1234567", "030 7654321", "0171 8765432"};
    static const char* const addresses[] = {"anna@mail.net", "anna.b@work.com", "www.berger.de"};
    Screen s{7, chrome(70, 13, "Contacts", softKeysFont(20, 104, 14, "Options", "Back")), {}};
    // Elements 29 and 28 cut their holes in this one although 2 is the smaller number: in the
    // names, '9' and '8' sort before the '_' that follows the 2.
    s.layers.push_back(filled(2, 129, 21, 3, 137));
    s.layers.push_back(filled(29, 130, 43, 1, 114));
    s.layers.push_back(filled(28, 129, 22, 3, 20));
    s.layers.push_back(filled(17, 8, 21, 116, 16));
    s.layers.push_back({16, 9, 21, 70, 13, [](Bits& b) { b.text(11, 25, "Anna Berger", Bold); }});
    s.layers.push_back({57, 25, 38, 83, 63, [](Bits& b) { lines(b, 26, 41, 16, numbers); }});
    s.layers.push_back({54, 24, 106, 101, 48, [](Bits& b) { lines(b, 26, 109, 16, addresses); }});
    s.colours = [](QImage& image) {
        sprite(image, CaptionIconX, CaptionIconY, Person);
        // The icons' tops follow the text lines by eye, at 41, 57, 73 and 89 for the numbers and
        // 109, 125 and 141 for the addresses, adjusted to each icon's height.
        sprite(image, 8, 39, Mobile);
        sprite(image, 8, 55, House);
        sprite(image, 8, 72, Briefcase);
        sprite(image, 8, 87, Mobile);
        sprite(image, 8, 108, Envelope);
        sprite(image, 8, 124, Envelope);
        sprite(image, 8, 139, Globe);
    };
    return s;
}

// --- Output ---------------------------------------------------------------------------

std::string maskName(int scene, const Layer& layer)
{
    return std::to_string(scene) + "_BW_" + std::to_string(layer.element) + "_" + std::to_string(layer.x) + "_"
        + std::to_string(layer.y);
}

// Crops the screen-sized mask to the layer's rectangle. Nothing is lost by that, since drawScreen
// has already checked that the shape lies inside.
QImage maskPicture(const Layer& layer, const Bits& mask)
{
    QImage image(layer.w, layer.h, QImage::Format_RGB888);
    image.fill(Qt::white);
    int pixels = 0;
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            if (mask.at(layer.x + x, layer.y + y)) {
                image.setPixel(x, y, qRgb(0, 0, 0));
                ++pixels;
            }
    // A mask can end up empty when the layers above cover it entirely, or when its shape draws
    // nothing; either counts as a mistake in the stack.
    if (pixels == 0)
        fail("element " + std::to_string(layer.element) + " shows nowhere");
    return image;
}

void drawScreen(Output& out, const Screen& screen)
{
    // Kept in step with screen.layers by index. They are filled completely first, because the
    // holes of a layer depend on shapes that come later in the stack.
    std::vector<Bits> shapes;
    std::vector<std::string> names;
    for (const Layer& layer : screen.layers) {
        Bits shape;
        layer.draw(shape);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (shape.at(x, y) && (x < layer.x || y < layer.y || x >= layer.x + layer.w || y >= layer.y + layer.h))
                    fail("element " + std::to_string(layer.element) + " of scene " + std::to_string(screen.number)
                         + " leaves its rectangle at " + std::to_string(x) + ", " + std::to_string(y));
        shapes.push_back(std::move(shape));
        names.push_back(maskName(screen.number, layer));
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        Bits mask = shapes[i];
        // Cuts with the full shape of the upper layer, not its holed mask. That is still right
        // where a third layer has cut into the upper one: the third sorts before both, so it cuts
        // this mask as well and shows there.
        for (size_t above = i + 1; above < shapes.size(); ++above)
            if (names[above] < names[i])
                for (int y = 0; y < ScreenHeight; ++y)
                    for (int x = 0; x < ScreenWidth; ++x)
                        if (shapes[above].at(x, y))
                            mask.clear(x, y);
        out.addBitmap(QStringLiteral("bitmaps/") + QString::fromStdString(names[i]),
                      maskPicture(screen.layers[i], mask));
    }

    // Filled with the key before the screen paints, so each pixel it leaves alone reads as empty.
    QImage colours(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    colours.fill(ColorLayerKey);
    screen.colours(colours);
    out.addBitmap(QStringLiteral("bitmaps/%1_CL_0_0_0").arg(screen.number), colours);
}

} // namespace

// The braces build all seven screens before the first is drawn, and the list stays alive until the
// loop ends.
void drawLumarqScenes(Output& out)
{
    for (const Screen& screen :
         {idleScreen(), menuScreen(), popupScreen(), calendarScreen(), alarmScreen(), formScreen(), contactScreen()})
        drawScreen(out, screen);
}

} // namespace assets
