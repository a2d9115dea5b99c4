/*
 * Turns strings of pixel art and glyph rows into pictures, keeps the named sheets of a preview
 * while it is drawn, and hands finished pictures to the output. Drawing on a Canvas ends in dot(),
 * which does the clipping, and uses the canvas's ink unless a colour is given. PreviewSheets
 * creates a magenta sheet on first request and returns the same one afterwards, so a drawing can
 * come back to a layer. An unknown colour letter, a missing glyph or an unexpected path ends the
 * process with status 1.
 */
#include "assets/TavikDrawing.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace assets::tavik {

// Packs the colour as RGB565 and tests its two bytes. Magenta (255, 0, 255) gives 0xF81F, so lo is
// 31 and hi is 248. The test also catches colours that look nothing like magenta: pure blue (0, 0,
// 255) gives 0x001F, where lo is 31 again.
bool readsAsMagentaAt16(QRgb colour)
{
    const unsigned word = (static_cast<unsigned>(qRed(colour)) & 0xF8) << 8
                        | (static_cast<unsigned>(qGreen(colour)) & 0xFC) << 3
                        | static_cast<unsigned>(qBlue(colour)) >> 3;
    const unsigned lo = word & 0xFF;
    const unsigned hi = word >> 8;
    return lo == 31 || hi == 248 || (lo & hi) == 24;
}

QRgb artColour(char code, QRgb ink)
{
    switch (code) {
    case '#': return ink;
    case 'k': return qRgb(0, 0, 0);
    case 'w': return qRgb(255, 255, 255);
    case 'l': return qRgb(200, 200, 200);
    case 'g': return qRgb(128, 128, 128);
    case 'd': return qRgb(64, 64, 64);
    case 'y': return qRgb(248, 208, 0);
    case 'Y': return qRgb(255, 240, 160);
    case 'o': return qRgb(240, 128, 0);
    case 'r': return qRgb(208, 32, 32);
    case 'R': return qRgb(144, 16, 16);
    case 'b': return qRgb(32, 80, 208);
    case 'L': return qRgb(160, 200, 240);
    case 'c': return qRgb(0, 176, 208);
    case 'n': return qRgb(0, 160, 64);
    case 'N': return qRgb(0, 96, 32);
    case 'p': return qRgb(144, 64, 176);
    case 'B': return qRgb(144, 88, 32);
    case 's': return qRgb(240, 200, 160);
    case 'e': return qRgb(16, 32, 112);
    case 'O': return qRgb(200, 144, 0);
    default:
        std::fprintf(stderr, "unknown pixel art colour '%c'\n", code);
        std::exit(1);
    }
}

// Each glyph adds its width and a one-column gap, and the gap after the last one is taken off.
// Widths 3 and 5 at scale 2 give (4 + 6) * 2 - 2 = 18.
int textWidth(std::string_view text, const PixelFont& font, int scale)
{
    int width = 0;
    for (char c : text) {
        const PixelGlyph* glyph = font.glyph(c);
        width += ((glyph ? glyph->width : 0) + 1) * scale;
    }
    return text.empty() ? 0 : width - scale;
}

Canvas::Canvas(int width, int height, QRgb background, QRgb ink)
    : image(width, height, QImage::Format_RGB32)
    , ink(ink)
{
    image.fill(background);
}

// A new QImage holds undefined pixels, so the fill is needed; the value 0 has alpha 0.
QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0);
    return image;
}

const std::array<const char*, 14> GlobeArt = {
    ".....kkkkkk.....",
    "...kkbbnnbbkk...",
    "..kbbbnnnbbbbk..",
    ".kbnnbbnnbbbbbk.",
    ".knnnnbbbbbnnbk.",
    "kbnnnnbbbbnnnnbk",
    "kbbnnbbbbbnnnnbk",
    "kbbbnbbbbbbnnbbk",
    "kbbbbnnbbbbnbbbk",
    ".kbbbnnnbbbbbbk.",
    ".kbbbbnnbbbbbbk.",
    "..kbbbbnbbbbbk..",
    "...kkbbbbbbkk...",
    ".....kkkkkk.....",
};

Canvas::Canvas(QImage picture, QRgb ink)
    : image(std::move(picture))
    , ink(ink)
{
}

Canvas Canvas::transparent(int width, int height)
{
    return Canvas(transparentImage(width, height));
}

void Canvas::dot(int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, colour);
}

void Canvas::fill(int x, int y, int width, int height, QRgb colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            dot(column, row, colour);
}

void Canvas::frame(int x, int y, int width, int height, QRgb colour)
{
    fill(x, y, width, 1, colour);
    fill(x, y + height - 1, width, 1, colour);
    fill(x, y, 1, height, colour);
    fill(x + width - 1, y, 1, height, colour);
}

int Canvas::text(int x, int y, std::string_view text, const PixelFont& font, int scale)
{
    int left = x;
    for (char c : text) {
        const PixelGlyph* glyph = font.glyph(c);
        if (glyph == nullptr) {
            std::fprintf(stderr, "no glyph for '%c'\n", c);
            std::exit(1);
        }
        int row = 0;
        int column = 0;
        for (const char* p = glyph->rows; *p; ++p) {
            if (*p == '/') {
                ++row;
                column = 0;
                continue;
            }
            // One set cell of the glyph becomes a square of scale by scale pixels.
            if (*p == '#')
                fill(left + column * scale, y + row * scale, scale, scale);
            ++column;
        }
        left += (glyph->width + 1) * scale;
    }
    return textWidth(text, font, scale);
}

// A '.' keeps what is already on the canvas, so one piece of art can be laid over another. Rows
// may differ in length, as each ends at its own terminator.
void Canvas::art(int x, int y, std::span<const char* const> rows)
{
    int row = 0;
    for (const char* line : rows) {
        for (int column = 0; line[column]; ++column)
            if (line[column] != '.')
                dot(x + column, y + row, artColour(line[column], ink));
        ++row;
    }
}

// Only the shape is taken over, not its colours. The comparison includes the alpha byte, so for an
// RGB32 shape the background must be given with alpha 255.
void Canvas::stamp(const Canvas& shape, QRgb shapeBackground, int dx, int dy)
{
    for (int y = 0; y < shape.image.height(); ++y)
        for (int x = 0; x < shape.image.width(); ++x)
            if (shape.image.pixel(x, y) != shapeBackground)
                dot(x + dx, y + dy);
}

void Canvas::outline(const Canvas& shape, QRgb shapeBackground)
{
    const QImage& source = shape.image;
    auto inShape = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < source.width() && y < source.height()
            && source.pixel(x, y) != shapeBackground;
    };
    // Only positions inside the source picture are visited, so a shape that touches its edge gets
    // no outline beyond it.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            if (inShape(x, y))
                continue;
            bool near = false;
            for (int ny = -1; ny <= 1 && !near; ++ny)
                for (int nx = -1; nx <= 1 && !near; ++nx)
                    near = inShape(x + nx, y + ny);
            if (near)
                dot(x, y);
        }
}

Canvas& PreviewSheets::mask(int element, int occurrence)
{
    std::string name = std::to_string(element);
    if (occurrence > 1)
        name += "#" + std::to_string(occurrence);
    return sheet(name, Black);
}

// Inverse masks are checked for black and conditional layers for light cyan, so the ink follows
// from the key's first letters.
Canvas& PreviewSheets::keyed(const std::string& key)
{
    return sheet(key, key.starts_with("neg") ? Black : LightCyan);
}

Canvas& PreviewSheets::colour()
{
    return sheet("P", Black);
}

// The ink counts only when the sheet is created. References into a std::map stay valid while
// others are inserted, so a drawing may hold several sheets at once.
Canvas& PreviewSheets::sheet(const std::string& name, QRgb ink)
{
    auto found = sheets.find(name);
    if (found == sheets.end())
        found = sheets.emplace(name, Canvas(PreviewWidth, PreviewHeight, Magenta, ink)).first;
    return found->second;
}

void addResource(Output& out, const char* path, const QImage& image)
{
    constexpr char prefix[] = ":/tavik/";
    QString name = QString::fromLatin1(path);
    if (!name.startsWith(QLatin1String(prefix)) || !name.endsWith(QLatin1String(".png"))) {
        std::fprintf(stderr, "unexpected resource path %s\n", path);
        std::exit(1);
    }
    // Cuts the path down to the name: ":/tavik/a/b.png" becomes "a/b", and folder "a" is made
    // below out.folder. A name without a folder yields "." and needs none.
    name = name.mid(int(std::strlen(prefix)));
    name.chop(4);
    const QString folder = QFileInfo(name).path();
    if (folder != QLatin1String("."))
        QDir(out.folder).mkpath(folder);
    out.add(name, image);
}

} // namespace assets::tavik
