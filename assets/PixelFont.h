#pragma once

#include <functional>
#include <string_view>

namespace assets {

// A small proportional pixel font of our own: capitals and digits 7 pixels high,
// descenders 2 more, one pixel between letters. Text is drawn through a pixel
// setter, so the pictures never depend on the fonts of the machine that builds them.
struct TextStyle {
    int scale = 1;
    bool bold = false; // every stroke one pixel wider
};

constexpr TextStyle Regular{1, false};
constexpr TextStyle Bold{1, true};

using PixelSetter = std::function<void(int x, int y)>;

int textWidth(std::string_view text, TextStyle style = Regular);
// Draws text with the top of its capitals at y. A character the font lacks stops
// the generator: a picture must never lose a letter silently.
void drawText(const PixelSetter& set, int x, int y, std::string_view text, TextStyle style = Regular);

} // namespace assets
