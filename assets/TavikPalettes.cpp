// The preview background, the three palette pictures and the popup background.
#include "assets/TavikCompose.h"
#include "assets/TavikDrawing.h"
#include "assets/tavikAssets.h"

#include <QColor>

#include <cmath>

namespace assets::tavik {
namespace {

constexpr int PaletteSize = 133;
constexpr int Swatches = 16;
constexpr int RedGreenLevels[8] = {0, 37, 73, 110, 146, 183, 219, 255};
constexpr int BlueLevels[4] = {0, 85, 170, 255};

// Where swatch i begins: the 133 pixels divided into 16 pitches of 8 or 9.
int swatchEdge(int i)
{
    return static_cast<int>(std::lround(i * double(PaletteSize) / Swatches));
}

QRgb mix(QRgb colour, QRgb towards, double amount)
{
    auto channel = [amount](int from, int to) { return int(std::lround(from + (to - from) * amount)); };
    return qRgb(channel(qRed(colour), qRed(towards)), channel(qGreen(colour), qGreen(towards)),
                channel(qBlue(colour), qBlue(towards)));
}

// 16 x 16 framed swatches: a grey grid line on the top and left of each swatch (and
// along the right and bottom edge of the picture), a light inner edge on the top
// and left, a dark one on the bottom and right, the colour itself inside.
QImage paletteY44()
{
    Canvas c(PaletteSize, PaletteSize, qRgb(128, 128, 128));
    for (int row = 0; row < Swatches; ++row)
        for (int column = 0; column < Swatches; ++column) {
            const QRgb colour = qRgb(RedGreenLevels[row / 2], RedGreenLevels[4 * (row % 2) + column / 4],
                                     BlueLevels[column % 4]);
            const int left = swatchEdge(column) + 1;
            const int top = swatchEdge(row) + 1;
            const int right = column == Swatches - 1 ? PaletteSize - 2 : swatchEdge(column + 1) - 1;
            const int bottom = row == Swatches - 1 ? PaletteSize - 2 : swatchEdge(row + 1) - 1;
            c.fill(left, top, right - left + 1, bottom - top + 1, colour);
            const QRgb light = mix(colour, White, 0.45);
            const QRgb dark = mix(colour, Black, 0.35);
            c.fill(left, top, right - left + 1, 1, light);
            c.fill(left, top, 1, bottom - top + 1, light);
            c.fill(left + 1, bottom, right - left, 1, dark);
            c.fill(right, top + 1, 1, bottom - top, dark);
        }
    return c.image;
}

// Hue from red through yellow, green, cyan, blue and magenta back to red across,
// full brightness at the top down to black at the bottom.
QColor spectrum(double across, double down)
{
    return QColor::fromHsvF(std::fmod(across, 1.0), 1.0, 1.0 - down);
}

// The spectrum in 256 colours: 32 hues by 8 brightness steps.
QImage palette256()
{
    QImage image(PaletteSize, PaletteSize, QImage::Format_RGB32);
    for (int y = 0; y < PaletteSize; ++y)
        for (int x = 0; x < PaletteSize; ++x) {
            const int hue = x * 32 / PaletteSize;
            const int step = y * 8 / PaletteSize;
            image.setPixel(x, y, spectrum(hue / 32.0, step / 7.0).rgb());
        }
    return image;
}

// The spectrum in smooth gradation, each pixel at the precision of 16 bits per
// pixel (5 bits red, 6 green, 5 blue).
QImage palette16Bit()
{
    QImage image(PaletteSize, PaletteSize, QImage::Format_RGB32);
    for (int y = 0; y < PaletteSize; ++y)
        for (int x = 0; x < PaletteSize; ++x) {
            const QColor colour = spectrum(x / double(PaletteSize), y / double(PaletteSize - 1));
            const int red = colour.red() >> 3;
            const int green = colour.green() >> 2;
            const int blue = colour.blue() >> 3;
            image.setPixel(x, y, qRgb(red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2));
        }
    return image;
}

// The strip the menu control tiles behind popup entries: the icon column, then the
// text area.
QImage menuBackground()
{
    Canvas c(500, 1, qRgb(247, 247, 247));
    c.fill(0, 0, 24, 1, qRgb(222, 222, 214));
    return c.image;
}

} // namespace

void drawPalettes(Output& out)
{
    addResource(out, CheckerboardPath, checkerboard());
    addResource(out, PaletteY44Path, paletteY44());
    addResource(out, Palette256Path, palette256());
    addResource(out, Palette16BitPath, palette16Bit());
    addResource(out, MenuBackgroundPath, menuBackground());
}

} // namespace assets::tavik
