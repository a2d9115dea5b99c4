/*
 * Draws and measures text in a small built-in pixel font, whose letters are strings of '#' and '.'
 * with a bar between rows. Drawing hands each inked pixel to the caller's function, so the font
 * knows nothing of the picture behind it. Measuring and drawing both choose a glyph through styled
 * and step with advance, so a text takes up exactly the width that was measured. A character the
 * font lacks ends the program. Widths differ from letter to letter, and scale multiplies pixels
 * and gaps alike.
 */
#include "assets/PixelFont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace assets {
namespace {

struct Glyph {
    char c;
    // Rows of one glyph must be equally long, as glyphWidth measures only the first. A glyph may
    // stop early, like the apostrophe with two rows, or go below the baseline, like g with nine.
    const char* rows; // "|" between rows; row 0 is the top of the capitals
};

// clang-format off
const Glyph Glyphs[] = {
    {' ', ".."},
    {'A', ".##.|#..#|#..#|####|#..#|#..#|#..#"},
    {'B', "###.|#..#|#..#|###.|#..#|#..#|###."},
    {'C', ".##.|#..#|#...|#...|#...|#..#|.##."},
    {'D', "###.|#..#|#..#|#..#|#..#|#..#|###."},
    {'E', "####|#...|#...|###.|#...|#...|####"},
    {'F', "####|#...|#...|###.|#...|#...|#..."},
    {'G', ".##.|#..#|#...|#.##|#..#|#..#|.###"},
    {'H', "#..#|#..#|#..#|####|#..#|#..#|#..#"},
    {'I', "###|.#.|.#.|.#.|.#.|.#.|###"},
    {'J', "..##|...#|...#|...#|...#|#..#|.##."},
    {'K', "#..#|#..#|#.#.|##..|#.#.|#..#|#..#"},
    {'L', "#...|#...|#...|#...|#...|#...|####"},
    {'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},
    {'N', "#...#|##..#|#.#.#|#..##|#...#|#...#|#...#"},
    {'O', ".##.|#..#|#..#|#..#|#..#|#..#|.##."},
    {'P', "###.|#..#|#..#|###.|#...|#...|#..."},
    {'Q', ".##.|#..#|#..#|#..#|#..#|#.#.|.#.#"},
    {'R', "###.|#..#|#..#|###.|#.#.|#..#|#..#"},
    {'S', ".###|#...|#...|.##.|...#|...#|###."},
    {'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'U', "#..#|#..#|#..#|#..#|#..#|#..#|.##."},
    {'V', "#...#|#...#|#...#|#...#|.#.#.|.#.#.|..#.."},
    {'W', "#...#|#...#|#...#|#.#.#|#.#.#|##.##|#...#"},
    {'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},
    {'Z', "####|...#|..#.|.##.|.#..|#...|####"},
    {'a', "....|....|.##.|...#|.###|#..#|.###"},
    {'b', "#...|#...|###.|#..#|#..#|#..#|###."},
    {'c', "....|....|.###|#...|#...|#...|.###"},
    {'d', "...#|...#|.###|#..#|#..#|#..#|.###"},
    {'e', "....|....|.##.|#..#|####|#...|.###"},
    {'f', "..#|.#.|###|.#.|.#.|.#.|.#."},
    {'g', "....|....|.###|#..#|#..#|#..#|.###|...#|.##."},
    {'h', "#...|#...|###.|#..#|#..#|#..#|#..#"},
    {'i', "#|.|#|#|#|#|#"},
    {'j', ".#|..|.#|.#|.#|.#|.#|.#|#."},
    {'k', "#...|#...|#..#|#.#.|##..|#.#.|#..#"},
    {'l', "#|#|#|#|#|#|#"},
    {'m', ".....|.....|####.|#.#.#|#.#.#|#.#.#|#.#.#"},
    {'n', "....|....|###.|#..#|#..#|#..#|#..#"},
    {'o', "....|....|.##.|#..#|#..#|#..#|.##."},
    {'p', "....|....|###.|#..#|#..#|#..#|###.|#...|#..."},
    {'q', "....|....|.###|#..#|#..#|#..#|.###|...#|...#"},
    {'r', "...|...|#.#|##.|#..|#..|#.."},
    {'s', "....|....|.###|#...|.##.|...#|###."},
    {'t', ".#.|.#.|###|.#.|.#.|.#.|..#"},
    {'u', "....|....|#..#|#..#|#..#|#..#|.###"},
    {'v', "...|...|#.#|#.#|#.#|#.#|.#."},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},
    {'x', "...|...|#.#|#.#|.#.|#.#|#.#"},
    {'y', "....|....|#..#|#..#|#..#|#..#|.###|...#|.##."},
    {'z', "....|....|####|..#.|.#..|#...|####"},
    {'0', ".##.|#..#|#..#|#..#|#..#|#..#|.##."},
    {'1', "..#.|.##.|..#.|..#.|..#.|..#.|.###"},
    {'2', ".##.|#..#|...#|..#.|.#..|#...|####"},
    {'3', "###.|...#|...#|.##.|...#|...#|###."},
    {'4', "...#|..##|.#.#|#..#|####|...#|...#"},
    {'5', "####|#...|###.|...#|...#|#..#|.##."},
    {'6', ".##.|#...|#...|###.|#..#|#..#|.##."},
    {'7', "####|...#|..#.|..#.|.#..|.#..|.#.."},
    {'8', ".##.|#..#|#..#|.##.|#..#|#..#|.##."},
    {'9', ".##.|#..#|#..#|.###|...#|...#|.##."},
    {':', ".|#|#|.|#|#|."},
    {'.', ".|.|.|.|.|.|#"},
    {',', ".|.|.|.|.|.|#|#"},
    {'\'', "#|#"},
    {'-', "...|...|...|###"},
    {'+', "...|...|.#.|###|.#."},
    {'/', "..#|..#|.#.|.#.|.#.|#..|#.."},
    {'@', ".###.|#...#|#.###|#.#.#|#.###|#....|.###."},
};

// Capitals whose strokes a one-pixel widening would run together.
const Glyph BoldGlyphs[] = {
    {'M', "##...##|###.###|##.#.##|##.#.##|##...##|##...##|##...##"},
    {'N', "##..##|###.##|###.##|##.###|##.###|##..##|##..##"},
    {'W', "##...##|##...##|##...##|##.#.##|##.#.##|###.###|##...##"},
};
// clang-format on

const Glyph* find(const Glyph* first, const Glyph* last, char c)
{
    for (const Glyph* g = first; g != last; ++g)
        if (g->c == c)
            return g;
    // Null means not found: glyph treats it as an error, styled as a reason to widen the regular
    // letter.
    return nullptr;
}

const Glyph& glyph(char c)
{
    if (const Glyph* g = find(std::begin(Glyphs), std::end(Glyphs), c))
        return *g;
    std::fprintf(stderr, "the pixel font has no '%c'\n", c);
    std::exit(1);
}

const Glyph* boldGlyph(char c)
{
    return find(std::begin(BoldGlyphs), std::end(BoldGlyphs), c);
}

int glyphWidth(const Glyph& g)
{
    // The space has a single row and so no bar; its whole length is the width.
    const char* bar = std::strchr(g.rows, '|');
    return bar ? static_cast<int>(bar - g.rows) : static_cast<int>(std::strlen(g.rows));
}

// The glyph to draw and whether bold still has to widen it.
std::pair<const Glyph*, bool> styled(char c, TextStyle style)
{
    // The heavy letters of BoldGlyphs already have thick strokes and must not be widened again.
    if (style.bold)
        if (const Glyph* g = boldGlyph(c))
            return {g, false};
    // A space has no strokes to widen, so it stays equally wide in both styles.
    return {&glyph(c), style.bold && c != ' '};
}

int advance(char c, TextStyle style)
{
    const auto [g, widen] = styled(c, style);
    // Glyph, one column if widened, and one empty column. A regular A takes 4 + 1 = 5, a bold one
    // 6, and at scale 2 these double.
    return (glyphWidth(*g) + (widen ? 1 : 0) + 1) * style.scale;
}

} // namespace

int textWidth(std::string_view text, TextStyle style)
{
    int width = 0;
    for (char c : text)
        width += advance(c, style);
    // Takes off the empty column after the last letter: "Anna" is 4 * 5 - 1 = 19. An empty text
    // has no such column and would otherwise come out negative.
    return text.empty() ? 0 : width - style.scale;
}

// x is the left edge and y the top of the capitals; letters such as g reach two rows below the
// seven of a capital.
void drawText(const PixelSetter& set, int x, int y, std::string_view text, TextStyle style)
{
    const int s = style.scale;
    for (char c : text) {
        const auto [g, bold] = styled(c, style);
        const std::string_view rows(g->rows);
        size_t rowStart = 0;
        // After the last row bar equals the string's length, so rowStart moves one past it and the
        // loop ends.
        for (int row = 0; rowStart <= rows.size(); ++row) {
            const size_t bar = std::min(rows.find('|', rowStart), rows.size());
            const std::string_view line = rows.substr(rowStart, bar - rowStart);
            // Columns past the row's end count as empty, so the look-ahead by two needs no bounds
            // test.
            auto inked = [&](size_t column) { return column < line.size() && line[column] == '#'; };
            for (size_t column = 0; column < line.size(); ++column) {
                if (!inked(column))
                    continue;
                // Bold widens a stroke to the right unless that would close a
                // one-pixel gap, which keeps the strokes of M, W and m apart.
                const bool widen = bold && !inked(column + 1) && !inked(column + 2);
                // Each inked cell becomes an s by s block, twice as wide if the stroke is widened.
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s * (widen ? 2 : 1); ++dx)
                        set(x + static_cast<int>(column) * s + dx, y + row * s + dy);
            }
            rowStart = bar + 1;
        }
        x += advance(c, style);
    }
}

} // namespace assets
