#pragma once

// The previews' pixel work that needs no window: painting a mask layer's black
// pixels into a preview on the raw bits of both bitmaps, the display-like colours of
// "LCD colors" and the inverse colour of the inverse mask layers.

#include "scheme-editor/SchemeFile.h"

#include <cstdint>

namespace tavik {

// As GetObjectA describes a bitmap: rows of widthBytes bytes from the top.
struct BitmapGeometry {
    int width = 0;
    int height = 0;
    int widthBytes = 0;
    int bitsPixel = 0;
};

// Where a pixel of the mask is black (all its bits 0), the preview's pixel takes the
// colour, stored as the depth stores it: a little-endian RGB565 word at 16 bits per
// pixel, B, G, R at 24 and B, G, R, 0 at 32. Both buffers hold widthBytes x height
// bytes; the bytes after a row's last pixel are left alone. Other depths, and a
// geometry whose rows cannot hold their pixels, change nothing.
void FillMaskedPixels(const std::uint8_t* MaskBits, std::uint8_t* PreviewBits, const BitmapGeometry& Geometry,
                      ColorValue Colour);

// The word a colour takes at 16 bits per pixel; the low bits of each channel are lost.
std::uint16_t rgb565(ColorValue colour);

// How the phone's display shows a colour: red to 81..235, green to 25..235, blue to
// 95..208, each to the nearest whole number.
ColorValue lcdColour(ColorValue colour);

// 255 minus each of red, green and blue.
ColorValue inverseColour(ColorValue colour);

} // namespace tavik
