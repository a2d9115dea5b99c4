/*
 * Checks Tavik's layer tables and generated pictures by reading them back through the same
 * resource paths the program uses. The loaders register the resources on first use and bring
 * pictures to one pixel format, and allPixels() then applies a rule per pixel. The first tests
 * look at the tables alone, the next at the layer pixels and their composition, and the last at
 * backgrounds, palettes, icons and the remaining pictures. Magenta stands for an unpainted pixel
 * throughout.
 */
#include "assets/TavikCompose.h"
#include "assets/tavikAssets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace assets::tavik;

namespace {

// The alpha byte is FF because pixel() reports opaque colours for the RGB32 images that load()
// returns; without it no comparison would match.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb LightCyan = 0xFFB6FFFF;

// The local static runs the registration once, before the first picture is read. The picture keeps
// its stored format, including alpha. A path that does not resolve gives a null image of size 0 x
// 0, which the size checks then catch.
QImage loadAsIs(const char* path)
{
    static const bool registered = [] {
        initTavikAssetsResource();
        return true;
    }();
    (void)registered;
    return QImage(QString::fromLatin1(path));
}

// A PNG may load as indexed, grey or true colour; converting makes the comparisons independent of
// that, at the price of the alpha channel.
QImage load(const char* path)
{
    return loadAsIs(path).convertToFormat(QImage::Format_RGB32);
}

// The images keep the order of previewLayers(), so one index serves both lists.
std::vector<QImage> loadLayers(int preview)
{
    std::vector<QImage> images;
    for (const TavikLayer& layer : previewLayers(preview))
        images.push_back(load(layer.path));
    return images;
}

// Stops at the first pixel that breaks the rule. An image without pixels passes, so the size has
// to be checked separately.
template<typename Allowed>
bool allPixels(const QImage& image, Allowed allowed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!allowed(x, y, image.pixel(x, y)))
                return false;
    return true;
}

// Packs the colour into 5, 6 and 5 bits and tests the two bytes of the word. Magenta gives F81F,
// so lo is 31, hi is 248 and their common bits are 24. One match is enough, which makes the rule
// wider than magenta: pure red (F800) and pure blue (001F) count as well, while red 255 with green
// 32 (F900) does not.
bool readsAsMagentaAt16(QRgb c)
{
    const unsigned word = (unsigned(qRed(c)) & 0xF8) << 8 | (unsigned(qGreen(c)) & 0xFC) << 3 | unsigned(qBlue(c)) >> 3;
    const unsigned lo = word & 0xFF;
    const unsigned hi = word >> 8;
    return lo == 31 || hi == 248 || (lo & hi) == 24;
}

// A layer's name in the lists as they are written down: the element of a mask, the
// key of a keyed layer, "P" for a colour layer.
std::string nameOf(const TavikLayer& layer)
{
    if (*layer.tag)
        return layer.tag;
    if (*layer.key)
        return layer.key;
    return "P";
}

// Index 4 is the fifth layer, the second one of element 2. It is the one mask painted white
// instead of black, so the colour and reachability tests treat it apart.
bool isWhiteBand(int preview, std::size_t index)
{
    return preview == 0 && index == 4;
}

} // namespace

TEST(TavikLayerTable, ListsHoldTheFixedLayersInDrawingOrder)
{
    // The order is part of what is checked, since later layers lie on top. An element may appear
    // twice, as 2 does in preview 0 and 19 in preview 4, so a number alone does not identify a
    // layer.
    const std::vector<std::vector<std::string>> expected = {
        {"2", "P", "24", "23", "2", "1", "7", "6"},
        {"58", "4", "3", "5", "22", "P", "18", "19", "7", "6"},
        {"21", "4", "22", "19", "17", "18", "45", "42", "44", "43", "20", "16", "P", "3", "7", "6", "29", "28"},
        {"21", "4", "22", "19", "17", "18", "45", "42", "44", "43", "20", "16", "P", "3", "31", "35", "34",
         "38", "33", "32", "37", "36", "30", "7", "6", "29", "28"},
        {"21", "4", "22", "3", "5", "19", "17", "18", "43", "44", "42", "19", "20", "16", "P", "7", "6", "29", "28"},
        {"2", "4", "22", "P", "3", "31", "34", "30", "7", "6", "57", "neg2", "neg57"},
        {"2", "4", "22", "P", "3", "1", "11", "neg2", "neg13", "neg42", "neg43", "neg44", "13", "42", "43",
         "44", "45", "7", "6", "29", "28"},
        {"2", "4", "22", "3", "46", "48", "52", "18", "7", "6"},
        {"2", "P", "1"},
        {"2", "4", "22", "P", "3", "56", "7", "6", "57", "neg2", "neg57", "26", "n26", "25"},
    };
    ASSERT_EQ(expected.size(), std::size_t(PreviewCount));
    for (int p = 0; p < PreviewCount; ++p) {
        std::vector<std::string> names;
        for (const TavikLayer& layer : previewLayers(p)) {
            names.push_back(nameOf(layer));
            // nameOf() returns the tag first, so a key set beside it would go unnoticed in the
            // comparison of names.
            EXPECT_FALSE(*layer.tag && *layer.key) << "preview " << p << ": a mask keeps its Key empty";
        }
        EXPECT_EQ(names, expected[std::size_t(p)]) << "preview " << p;
    }
    // An index just outside either end gives an empty list.
    EXPECT_TRUE(previewLayers(-1).empty());
    EXPECT_TRUE(previewLayers(PreviewCount).empty());
}

TEST(TavikLayerTable, CountsKindsAndElements)
{
    std::map<LayerKind, int> kinds;
    std::set<int> masked;
    int total = 0;
    std::vector<std::size_t> lengths;
    for (int p = 0; p < PreviewCount; ++p) {
        const auto layers = previewLayers(p);
        lengths.push_back(layers.size());
        for (const TavikLayer& layer : layers) {
            ++total;
            ++kinds[layerKind(layer)];
            if (layerKind(layer) == LayerKind::Mask)
                masked.insert(layerElement(layer));
        }
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{8, 10, 18, 27, 19, 13, 21, 10, 3, 14}));
    EXPECT_EQ(total, 143);
    EXPECT_EQ(kinds[LayerKind::Mask], 124);
    EXPECT_EQ(kinds[LayerKind::Inverse], 9);
    EXPECT_EQ(kinds[LayerKind::Conditional], 1);
    EXPECT_EQ(kinds[LayerKind::Colour], 9);
    // The 41 masked elements and the 19 listed below make up the numbers 1 to 60, so an element
    // that turns up in a mask or vanishes from them is noticed.
    EXPECT_EQ(masked.size(), 41u);
    for (int element : {15, 27, 39, 40, 41, 54, 55, 8, 9, 10, 12, 14, 47, 49, 50, 51, 53, 59, 60})
        EXPECT_FALSE(masked.contains(element)) << "element " << element;
}

TEST(TavikLayerTable, KindsAndElementsFollowTagAndKey)
{
    struct Case {
        TavikLayer layer;
        LayerKind kind;
        int element;
    };
    // The paths are empty because kind and element must follow from tag and key alone. The prefix
    // "neg" has to be told apart from a plain "n", and a colour layer, which belongs to no
    // element, reports 0.
    const Case cases[] = {
        {{"5", "", ""}, LayerKind::Mask, 5},
        {{"57", "", ""}, LayerKind::Mask, 57},
        {{"", "neg13", ""}, LayerKind::Inverse, 13},
        {{"", "n26", ""}, LayerKind::Conditional, 26},
        {{"", "", ""}, LayerKind::Colour, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layerKind(c.layer), c.kind) << c.layer.tag << c.layer.key;
        EXPECT_EQ(layerElement(c.layer), c.element) << c.layer.tag << c.layer.key;
    }
}

TEST(TavikLayerTable, KeyedElementsHaveAMaskInTheirPreview)
{
    for (int p = 0; p < PreviewCount; ++p) {
        std::set<int> masked;
        std::set<std::string> keys;
        // The masks are collected in a pass of their own because a keyed layer can come before its
        // mask: preview 6 lists neg13 ahead of 13.
        for (const TavikLayer& layer : previewLayers(p))
            if (layerKind(layer) == LayerKind::Mask)
                masked.insert(layerElement(layer));
        for (const TavikLayer& layer : previewLayers(p)) {
            if (!*layer.key)
                continue;
            // insert() reports false for a key already present, so this catches a key used twice
            // within one preview.
            EXPECT_TRUE(keys.insert(layer.key).second) << "preview " << p << " repeats " << layer.key;
            EXPECT_TRUE(masked.contains(layerElement(layer))) << "preview " << p << ", " << layer.key;
        }
    }
}

TEST(TavikLayerTable, PathsNameEveryLayerOnce)
{
    QSet<QString> paths;
    for (int p = 0; p < PreviewCount; ++p) {
        const auto layers = previewLayers(p);
        for (std::size_t j = 0; j < layers.size(); ++j) {
            // The file names count layers from 1 while the list counts from 0: the first layer of
            // preview 0 is 0_1.png.
            EXPECT_EQ(QString::fromLatin1(layers[j].path), QStringLiteral(":/tavik/layers/%1_%2.png").arg(p).arg(j + 1));
            paths.insert(QString::fromLatin1(layers[j].path));
        }
    }
    EXPECT_EQ(paths.size(), 143);
}

TEST(TavikLayerPictures, FollowTheColourRulesOfTheirKind)
{
    for (int p = 0; p < PreviewCount; ++p) {
        const auto layers = previewLayers(p);
        const std::vector<QImage> images = loadLayers(p);
        for (std::size_t j = 0; j < layers.size(); ++j) {
            const QImage& image = images[j];
            const std::string where = "preview " + std::to_string(p) + " layer " + std::to_string(j + 1);
            // Checked first and fatal, as the pixel rules below would pass on a picture that
            // failed to load.
            ASSERT_EQ(image.size(), QSize(PreviewWidth, PreviewHeight)) << where;
            EXPECT_FALSE(allPixels(image, [](int, int, QRgb c) { return c == Magenta; })) << where << " is empty";
            // The bottom layer has to cover the whole preview, so not even magenta is allowed in
            // it.
            if (j == 0) {
                EXPECT_TRUE(allPixels(image, [](int, int, QRgb c) { return c == Black; })) << where;
                continue;
            }
            switch (layerKind(layers[j])) {
            case LayerKind::Mask:
            case LayerKind::Inverse:
                if (isWhiteBand(p, j)) {
                    EXPECT_TRUE(allPixels(image, [](int x, int y, QRgb c) {
                        // The same rectangle that drawPreview0 fills: 99 columns from 1 and 10
                        // rows from 56.
                        const bool inBand = x >= 1 && x <= 99 && y >= 56 && y <= 65;
                        return c == (inBand ? White : Magenta);
                    })) << where;
                } else {
                    EXPECT_TRUE(allPixels(image, [](int, int, QRgb c) { return c == Black || c == Magenta; })) << where;
                }
                break;
            case LayerKind::Conditional:
                EXPECT_TRUE(allPixels(image, [](int, int, QRgb c) { return c == LightCyan || c == Magenta; })) << where;
                break;
            case LayerKind::Colour:
                // Colour layers may use exact magenta for unpainted pixels, but no other colour
                // that would be taken for it at 16 bits.
                EXPECT_TRUE(allPixels(image, [](int, int, QRgb c) { return c == Magenta || !readsAsMagentaAt16(c); }))
                    << where;
                break;
            }
        }
    }
}

TEST(TavikLayerPictures, BandOfPreviewZeroIsLeftFreeBelowIt)
{
    // The layers under the white band leave it to element 2, and the date and time
    // lie inside it.
    const std::vector<QImage> images = loadLayers(0);
    // Layers 2 to 4 are the colour layer and the two of the provider name. The white band paints
    // nothing itself, so their pixels would show through it.
    for (std::size_t j : {1u, 2u, 3u}) {
        EXPECT_TRUE(allPixels(images[j], [](int x, int y, QRgb c) {
            return c == Magenta || x < 1 || x > 99 || y < 56 || y > 65;
        })) << "layer " << j + 1;
    }
    EXPECT_TRUE(allPixels(images[5], [](int x, int y, QRgb c) {
        return c == Magenta || (x >= 1 && x <= 99 && y >= 56 && y <= 65);
    }));
    // The soft key layers are checked by rows only, which is stricter: they must also stay out of
    // columns 0 and 100 at the height of the band.
    for (std::size_t j : {6u, 7u})
        EXPECT_TRUE(allPixels(images[j], [](int, int y, QRgb c) { return c == Magenta || y < 56 || y > 65; }))
            << "layer " << j + 1;
}

TEST(TavikLayerPictures, EveryLayerCanBePointedAt)
{
    // Each layer other than the white band keeps at least one pixel that no higher
    // layer covers, so the hit map can name it.
    for (int p = 0; p < PreviewCount; ++p) {
        const std::vector<QImage> images = loadLayers(p);
        for (std::size_t j = 0; j < images.size(); ++j) {
            if (isWhiteBand(p, j))
                continue;
            bool reachable = false;
            for (int y = 0; y < PreviewHeight && !reachable; ++y)
                for (int x = 0; x < PreviewWidth && !reachable; ++x) {
                    if (images[j].pixel(x, y) == Magenta)
                        continue;
                    bool covered = false;
                    // The white band is skipped as a candidate above but still counts as a cover
                    // here, so a layer below it must be reachable outside it.
                    for (std::size_t k = j + 1; k < images.size() && !covered; ++k)
                        covered = images[k].pixel(x, y) != Magenta;
                    reachable = !covered;
                }
            EXPECT_TRUE(reachable) << "preview " << p << " layer " << j + 1;
        }
    }
}

TEST(TavikLayerPictures, ComposeWithTheBlueScheme)
{
    const PreviewScheme blue = blueScheme();
    // Optional: with the variable set, the composed previews are also saved at four times their
    // size for viewing. The folder must exist, or saving fails the test.
    const char* folder = std::getenv("TAVIK_PREVIEW_DIR");
    for (int p = 0; p < PreviewCount; ++p) {
        const std::vector<QImage> layers = loadLayers(p);
        const QImage preview = composePreview(p, layers, blue);
        ASSERT_EQ(preview.size(), QSize(PreviewWidth, PreviewHeight));
        if (folder) {
            const QImage zoomed = preview.scaled(PreviewWidth * 4, PreviewHeight * 4);
            ASSERT_TRUE(zoomed.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("preview%1.png").arg(p))));
        }
    }
    // The band around the date and time shows element 2, the date element 1.
    const QImage standby = composePreview(0, loadLayers(0), blue);
    // Two opposite corners of the band, where no text lies. The colours of the scheme are indexed
    // by element number.
    EXPECT_EQ(standby.pixel(1, 56), blue.colours[2]);
    EXPECT_EQ(standby.pixel(99, 65), blue.colours[2]);
    std::set<QRgb> inBand;
    for (int y = 56; y <= 65; ++y)
        for (int x = 1; x <= 99; ++x)
            inBand.insert(standby.pixel(x, y));
    // Comparing whole sets proves two things: no third colour reaches the band, and the date is
    // really drawn in it.
    EXPECT_EQ(inBand, (std::set<QRgb>{blue.colours[1], blue.colours[2]}));
}

TEST(TavikBackgrounds, CheckerboardOfEightPixelSquares)
{
    const QImage checker = load(CheckerboardPath);
    ASSERT_EQ(checker.size(), QSize(101, 80));
    EXPECT_TRUE(allPixels(checker, [](int x, int y, QRgb c) {
        return c == ((x / 8 + y / 8) % 2 == 0 ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    }));
    EXPECT_EQ(checker.pixel(0, 0), qRgb(204, 204, 204));
    // At x = 96 the square number is 12 and the row 0, an even sum and so grey. The last pixel has
    // 12 + 9 = 21, odd and so white.
    EXPECT_EQ(checker.pixel(96, 0), qRgb(204, 204, 204)); // the 5-pixel last column of squares
    EXPECT_EQ(checker.pixel(100, 79), qRgb(255, 255, 255));
}

TEST(TavikPalettes, Y44SwatchesHoldTheirColours)
{
    const QImage palette = load(PaletteY44Path);
    ASSERT_EQ(palette.size(), QSize(133, 133));
    const int rg[8] = {0, 37, 73, 110, 146, 183, 219, 255};
    const int b[4] = {0, 85, 170, 255};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // Swatches are 133 / 16 = 8.3125 pixels wide, so their edges depend on rounding.
            // Sampling the middle avoids that: column 0 is read at x = 4, column 15 at x = 128.
            const int x = int((c + 0.5) * 133 / 16);
            const int y = int((r + 0.5) * 133 / 16);
            // Two rows share one red value, the odd row carries the upper four greens, and blue
            // runs through its four values within a group of four columns. Row 3, column 6 gives
            // red rg[1] = 37, green rg[5] = 183 and blue b[2] = 170.
            EXPECT_EQ(palette.pixel(x, y), qRgb(rg[r / 2], rg[4 * (r % 2) + c / 4], b[c % 4]))
                << "row " << r << " column " << c;
        }
}

TEST(TavikPalettes, SpectraOfTheirColourDepth)
{
    const QImage coarse = load(Palette256Path);
    const QImage smooth = load(Palette16BitPath);
    ASSERT_EQ(coarse.size(), QSize(133, 133));
    ASSERT_EQ(smooth.size(), QSize(133, 133));
    std::set<QRgb> colours;
    // Here allPixels() only serves to visit the pixels: the comma expression inserts the colour
    // and then returns true, so the walk never stops early.
    allPixels(coarse, [&](int, int, QRgb c) { return colours.insert(c), true; });
    EXPECT_LE(colours.size(), 256u);
    EXPECT_TRUE(allPixels(smooth, [](int, int, QRgb c) {
        // Tests whether a channel is an expanded 5- or 6-bit value, with its top bits repeated at
        // the bottom. For 5 bits, 132 and 128 both reduce to 16, which expands to 128 | 4 = 132,
        // so 132 passes and 128 does not.
        auto exact = [](int v, int bits) { const int q = v >> (8 - bits); return v == (q << (8 - bits) | q >> (2 * bits - 8)); };
        return exact(qRed(c), 5) && exact(qGreen(c), 6) && exact(qBlue(c), 5);
    }));
    // Red at the top left, black along the bottom.
    EXPECT_EQ(coarse.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(smooth.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(coarse.pixel(66, 132), qRgb(0, 0, 0));
    EXPECT_EQ(smooth.pixel(66, 132), qRgb(0, 0, 0));
}

TEST(TavikMenuPictures, PopupBackgroundPixels)
{
    const QImage strip = load(MenuBackgroundPath);
    ASSERT_EQ(strip.size(), QSize(500, 1));
    EXPECT_TRUE(allPixels(strip, [](int x, int, QRgb c) {
        // The darker strip is the first 24 columns; the rest of the row has the lighter colour.
        return c == (x < 24 ? qRgb(222, 222, 214) : qRgb(247, 247, 247));
    }));
}

TEST(TavikMenuPictures, IconsKeyedByTheirMenuItems)
{
    const std::vector<std::string> keys = {
        "mnuNovyIco", "mnuOtevritIco", "mnuOtevritPosledniIco", "mnuMobilExplorerIco", "mnuUlozitIco",
        "mnuSaveAsIco", "mnuKonecIco", "mnuSecureIco", "mnuFlashIco", "mnuLinksIco", "mnuAboutIco",
        "mnuCzechIco", "mnuEnglishIco", "mnuDeutschIco", "mnuLanguageIco", "mnuAsoIco", "mnuBlueIco",
        "mnuRedIco", "mnuGreenIco", "mnuRecent1Ico", "mnuRecent2Ico", "mnuRecent3Ico", "mnuRecent4Ico",
        "mnuRecent5Ico", "mnuUndoIco", "mnuRedoIco",
    };
    const auto icons = menuIcons();
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(icons.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(icons[i].key, keys[i]) << "index " << i;
        // Loaded without conversion, since load() would drop the alpha channel that is checked
        // below.
        const QImage image = loadAsIs(icons[i].path);
        EXPECT_EQ(image.size(), QSize(16, 16)) << icons[i].key;
        EXPECT_TRUE(image.hasAlphaChannel()) << icons[i].key;
    }
}

TEST(TavikPictures, EveryPictureLoadsAtItsSize)
{
    struct Case {
        const char* path;
        QSize size;
    };
    // A size check is also a check that the path resolves, because a picture that cannot be loaded
    // has the size 0 x 0.
    const Case cases[] = {
        {FlagCzechPath, {42, 28}},        {FlagEnglishPath, {42, 28}},   {FlagDeutschPath, {42, 28}},
        {RefreshButtonPath, {16, 16}},    {FlashHelpButtonPath, {16, 16}}, {SecureHelpButtonPath, {16, 16}},
        {ColorMixedButtonPath, {16, 16}}, {AssociationIconPath, {16, 16}}, {ProgramIconPath, {64, 64}},
        {SplashPath, {380, 124}},         {AboutPicture1Path, {64, 64}}, {AboutPicture2Path, {121, 196}},
        {SecurePicture1Path, {48, 48}},   {FlashPicture1Path, {48, 48}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.path).size(), c.size) << c.path;
}
