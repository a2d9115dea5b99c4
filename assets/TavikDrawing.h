#pragma once

// What the parts of Tavik's asset generator share: pixel canvases, the pixel fonts
// and the drawing passes. Internal to the generator.

#include "assets/Generator.h"
#include "assets/TavikLayers.h"

#include <QImage>

#include <array>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

void drawTavik(Output& out);

namespace tavik {

inline constexpr QRgb Black = 0xFF000000;
inline constexpr QRgb White = 0xFFFFFFFF;
inline constexpr QRgb Magenta = 0xFFFF00FF;
inline constexpr QRgb LightCyan = 0xFFB6FFFF; // (182, 255, 255), the "n26" layer

// Whether the 16-bit test of the hit map takes the colour for magenta: its RGB565
// word has the low byte 31, the high byte 248, or low AND high = 24.
bool readsAsMagentaAt16(QRgb colour);

struct PixelGlyph {
    const char* rows = nullptr; // '#' set, '.' clear, rows separated by '/'
    int width = 0;
};

struct PixelFont {
    std::array<PixelGlyph, 128> glyphs{};
    const PixelGlyph* glyph(char c) const;
};

const PixelFont& smallFont(); // 7 rows, proportional, with descenders
const PixelFont& tinyFont();  // 5 rows, digits and capitals

int textWidth(std::string_view text, const PixelFont& font = smallFont(), int scale = 1);

// The colours of pixel art: '#' is the canvas's ink, '.' leaves the pixel, and
// letters name a fixed set of colours chosen so that none reads as magenta at 16
// bits per pixel.
QRgb artColour(char code, QRgb ink);

// A picture with an alpha channel, transparent all over.
QImage transparentImage(int width, int height);

// The globe of the internet entries, 16 x 14.
extern const std::array<const char*, 14> GlobeArt;

// A picture drawn pixel by pixel; drawing outside it is clipped.
class Canvas {
public:
    Canvas(int width, int height, QRgb background, QRgb ink = Black);
    explicit Canvas(QImage picture, QRgb ink = Black);
    // A picture with an alpha channel, transparent where nothing is drawn.
    static Canvas transparent(int width, int height);

    QImage image;
    QRgb ink;

    void dot(int x, int y) { dot(x, y, ink); }
    void dot(int x, int y, QRgb colour);
    void fill(int x, int y, int width, int height) { fill(x, y, width, height, ink); }
    void fill(int x, int y, int width, int height, QRgb colour);
    void frame(int x, int y, int width, int height) { frame(x, y, width, height, ink); }
    void frame(int x, int y, int width, int height, QRgb colour);
    // Returns the width drawn; (x, y) is the top left of the capitals.
    int text(int x, int y, std::string_view text, const PixelFont& font = smallFont(), int scale = 1);
    void art(int x, int y, std::initializer_list<const char*> rows) { art(x, y, std::span(rows.begin(), rows.size())); }
    void art(int x, int y, std::span<const char* const> rows);
    // Every pixel of another canvas that is not its background, in this canvas's ink.
    void stamp(const Canvas& shape, QRgb shapeBackground, int dx = 0, int dy = 0);
    // The pixels next to (8-neighbourhood) a pixel of the shape, the shape excluded.
    void outline(const Canvas& shape, QRgb shapeBackground);
};

// The layer pictures of one preview while they are drawn, by layer name: the Tag
// of a mask layer (with "#2" for the second mask of the same element), the Key of a
// keyed layer, "P" for the colour layer.
class PreviewSheets {
public:
    Canvas& mask(int element, int occurrence = 1);
    Canvas& keyed(const std::string& key);
    Canvas& colour();

    std::map<std::string, Canvas> sheets;

private:
    Canvas& sheet(const std::string& name, QRgb ink);
};

void drawPreview0(PreviewSheets& s);
void drawPreview1(PreviewSheets& s);
void drawPreview2(PreviewSheets& s);
void drawPreview3(PreviewSheets& s);
void drawPreview4(PreviewSheets& s);
void drawPreview5(PreviewSheets& s);
void drawPreview6(PreviewSheets& s);
void drawPreview7(PreviewSheets& s);
void drawPreview8(PreviewSheets& s);
void drawPreview9(PreviewSheets& s);

// Writes the picture under its resource path (":/tavik/<name>.png").
void addResource(Output& out, const char* path, const QImage& image);

// The pictures of one preview's layers in drawing order, checked.
std::vector<QImage> drawPreviewLayers(int preview);

void drawLayers(Output& out);
void drawPalettes(Output& out);
void drawIcons(Output& out);
void drawPictures(Output& out);

QImage programIcon(int size = 64);

} // namespace tavik
} // namespace assets
