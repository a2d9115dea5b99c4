/*
 * Checks how a layer's name, its pixels and its place in the name order become the picture of a
 * scene. Most tests write small bitmaps through LayerFolder, build a TScenes that picks them up on
 * construction, then recolour or hide elements and sample the result with drawn, at and bytesAt.
 * The bitmap resource folder is state shared by the whole process: LayerFolder redirects it for
 * its lifetime, while the tests of the built-in layers set it themselves. Layers must therefore be
 * added before the TScenes or TScreenItem that reads them is built.
 */
#include "assets/lumarqAssets.h"
#include "platform/text/Failure.h"
#include "platform/vcl/Resources.h"
#include "theme-editor/ScreenClasses.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lumarq {
namespace {

constexpr ColorValue White = MakeColor(255, 255, 255);
// One step below white in each channel. It serves as a mask's transparent key while the mask
// itself is white, since colour and key have to differ for the shape to be told from its
// surroundings.
constexpr ColorValue NearWhite = MakeColor(254, 254, 254);

// A resource folder of hand-made layers, each drawn from rows of characters:
// '#' black, '.' white, 'k' the colour layers' key 1, 1, 1, 'r' red.
class LayerFolder {
public:
    // The folder setting is global, so two of these must not overlap in one test: the later one
    // would take over the lookups, and the first to end would reset them for both.
    LayerFolder() { vcl::setBitmapResourceFolder(folder_.path()); }
    ~LayerFolder() { vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps")); }

    // The file name without its extension is the resource name, so it carries scene, kind, element
    // and position, as in 1_BW_2_1_0.
    void add(const QString& name, const std::vector<const char*>& rows)
    {
        // The width comes from the first row alone, so there must be at least one row and the
        // others must be no shorter than it.
        QImage image(static_cast<int>(std::strlen(rows[0])), static_cast<int>(rows.size()), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const char c = rows[static_cast<size_t>(y)][x];
                image.setPixel(x, y,
                               c == '#'   ? qRgb(0, 0, 0)
                                   : c == 'k' ? qRgb(1, 1, 1)
                                   : c == 'r' ? qRgb(255, 0, 0)
                                              : qRgb(255, 255, 255));
            }
        // ASSERT_TRUE needs a function returning void, and a failure leaves only add; the calling
        // test runs on without the layer.
        ASSERT_TRUE(image.save(QDir(folder_.path()).filePath(name + ".bmp"), "BMP"));
    }

private:
    // Removed from disk after the destructor's body has run, so the global setting has already
    // left this path when the files go.
    QTemporaryDir folder_;
};

// What a scene draws over a grey canvas of the given size.
QImage drawn(const TScenes& scenes, int scene, QSize size = QSize(4, 2))
{
    QImage canvas(size, QImage::Format_RGB32);
    // Grey is a colour no test layer uses, so a grey pixel afterwards proves that nothing was
    // painted there.
    canvas.fill(QColor(128, 128, 128));
    QPainter painter(&canvas);
    scenes.Draw(scene, painter);
    return canvas;
}

QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The three bytes of a 24-bit bitmap's pixel, in the order they are stored.
std::vector<int> bytesAt(const QImage& bitmap, int x, int y)
{
    // Holds only for formats of three bytes per pixel, such as the BGR888 that masks are loaded
    // in: pixel x = 2 starts at byte 6 and gives blue, green, red.
    const uchar* p = bitmap.constScanLine(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

TEST(GetNamePart, SplitsAtUnderscores)
{
    struct Case {
        const char* name;
        int k;
        const char* field;
    };
    // Fields count from 0, and asking past the last one gives an empty string, as field 5 of a
    // five-part name does. An empty name has an empty field 0.
    const Case cases[] = {
        {"1_BW_23_2_25", 0, "1"},   {"1_BW_23_2_25", 1, "BW"}, {"1_BW_23_2_25", 2, "23"},
        {"1_BW_23_2_25", 3, "2"},   {"1_BW_23_2_25", 4, "25"}, {"1_BW_23_2_25", 5, ""},
        {"7_CL_0_0_0", 1, "CL"},    {"INT_CHECKED", 0, "INT"}, {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNamePart(c.name, c.k), c.field) << c.name << " field " << c.k;
}

TEST(TScreenItem, TakesItsFieldsFromTheName)
{
    // The ":/" path lies in Qt's compiled-in resources, which have to be registered before a layer
    // can be looked up there.
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    // Read as scene 1, mask, element 23, left 2, top 25. Only the size comes from the bitmap
    // itself.
    const TScreenItem mask(QStringLiteral("1_BW_23_2_25"));
    EXPECT_FALSE(mask.IsColorLayer);
    EXPECT_TRUE(mask.IsMask());
    EXPECT_EQ(mask.ElementId, 23);
    EXPECT_EQ(mask.Scene, 1);
    EXPECT_EQ(mask.Left, 2);
    EXPECT_EQ(mask.Top, 25);
    // A fresh mask is black on a white key, the colours its bitmap is drawn in.
    EXPECT_EQ(mask.Color, 0u);
    EXPECT_EQ(mask.TransparentColor, White);
    EXPECT_TRUE(mask.Visible);
    EXPECT_EQ(mask.Bitmap.size(), QSize(128, 131));
    EXPECT_EQ(mask.Bitmap.format(), QImage::Format_BGR888);

    const TScreenItem layer(QStringLiteral("3_CL_0_0_0"));
    EXPECT_TRUE(layer.IsColorLayer);
    EXPECT_EQ(layer.ElementId, 0);
    EXPECT_EQ(layer.Scene, 3);
    EXPECT_EQ(layer.Bitmap.size(), QSize(132, 176));
}

TEST(TScreenItem, BadNamesAndMissingResourcesFail)
{
    LayerFolder folder;
    // The file does exist, so the failure comes from the element field "x", which is no number.
    // The second name is well formed but has no file.
    folder.add("1_BW_x_0_0", {"#"});
    EXPECT_THROW(TScreenItem(QStringLiteral("1_BW_x_0_0")), text::Failure);
    EXPECT_THROW(TScreenItem(QStringLiteral("1_BW_5_0_0")), text::Failure); // no such resource
}

TEST(EnumResNameProc, AppendsLayersOnlyAndAlwaysGoesOn)
{
    LayerFolder folder;
    folder.add("1_BW_5_0_0", {"#"});
    folder.add("1_CL_0_0_0", {"k"});
    TScenes scenes;
    ASSERT_EQ(scenes.Count(), 2);
    // Emptied so that what is counted below comes from the direct calls and not from the
    // constructor's own loading.
    scenes.Clear();
    // The first three names are no layers: they add nothing, yet still return true, so one foreign
    // resource does not end the enumeration. The colour layer is passed before the mask to show
    // that items are kept in call order and not sorted.
    for (const char* name : {"", "123", "INT_CHECKED", "1_CL_0_0_0", "1_BW_5_0_0"})
        EXPECT_TRUE(EnumResNameProc(scenes, name)) << name;
    ASSERT_EQ(scenes.Count(), 2);
    EXPECT_TRUE(scenes.Items[0]->IsColorLayer);
    EXPECT_EQ(scenes.Items[1]->ElementId, 5);
}

// Every mask keeps its element visible whatever colours come, including the key
// colours themselves in the order that once wore masks away.
TEST(TScreenItem, AMaskShowsItsShapeInEveryColour)
{
    LayerFolder folder;
    // The red pixel counts as part of the shape just as black does, so it has to take on each new
    // colour as well.
    folder.add("1_BW_4_0_0", {"#.r.", "...."});
    TScenes scenes;
    TScreenItem& mask = *scenes.Items.at(0);
    struct Step {
        ColorValue color;
        ColorValue key;
    };
    // The key moves only when the new colour equals it. From black on white, white forces the key
    // to near-white, and near-white forces it back to white. Black in the fourth step then leaves
    // near-white in place, and 10, 20, 30 in the last leaves white.
    const Step steps[] = {
        {White, NearWhite},     {NearWhite, White},           {White, NearWhite},
        {MakeColor(0, 0, 0), NearWhite}, {NearWhite, White},  {MakeColor(10, 20, 30), White},
    };
    // The same mask goes through all steps without reloading, so each recolouring starts from the
    // pixels the one before left behind. A shape pixel lost once would stay lost.
    for (const Step& step : steps) {
        scenes.SetColor(4, step.color);
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << step.color);
        EXPECT_EQ(mask.Color, step.color);
        EXPECT_EQ(mask.TransparentColor, step.key);
        const QImage canvas = drawn(scenes, 1);
        EXPECT_EQ(at(canvas, 0, 0), ToQColor(step.color));
        EXPECT_EQ(at(canvas, 2, 0), ToQColor(step.color));
        EXPECT_EQ(at(canvas, 1, 0), QColor(128, 128, 128));
        EXPECT_EQ(at(canvas, 3, 1), QColor(128, 128, 128));
        // The bitmap holds the key and the colour only, blue first.
        const std::vector<int> ink{BlueOf(step.color), GreenOf(step.color), RedOf(step.color)};
        const std::vector<int> key{BlueOf(step.key), GreenOf(step.key), RedOf(step.key)};
        // The stored bytes are compared as well as the canvas, because a grey canvas pixel shows
        // only that something was transparent, not which key value the bitmap holds there.
        EXPECT_EQ(bytesAt(mask.Bitmap, 0, 0), ink);
        EXPECT_EQ(bytesAt(mask.Bitmap, 2, 0), ink);
        EXPECT_EQ(bytesAt(mask.Bitmap, 1, 0), key);
        EXPECT_EQ(bytesAt(mask.Bitmap, 3, 1), key);
    }
}

TEST(TScreenItem, AColourLayerShowsAllButItsKeyAndIsNeverRecoloured)
{
    LayerFolder folder;
    // Black 0, 0, 0 lies one step from the key 1, 1, 1 and must still be drawn, and white is an
    // ordinary colour here although it is a mask's initial key.
    folder.add("1_CL_0_0_0", {"kr.#", "kkkk"});
    TScenes scenes;
    TScreenItem& layer = *scenes.Items.at(0);
    // The colour is recorded in the field but the pixels stay as loaded: no green turns up on the
    // canvas below.
    layer.SetColor(MakeColor(0, 255, 0));
    EXPECT_EQ(layer.Color, MakeColor(0, 255, 0));
    const QImage canvas = drawn(scenes, 1);
    EXPECT_EQ(at(canvas, 0, 0), QColor(128, 128, 128));
    EXPECT_EQ(at(canvas, 1, 0), QColor(255, 0, 0));
    EXPECT_EQ(at(canvas, 2, 0), QColor(255, 255, 255));
    EXPECT_EQ(at(canvas, 3, 0), QColor(0, 0, 0));
    EXPECT_EQ(at(canvas, 0, 1), QColor(128, 128, 128));
}

// Masks in name order, each over the one before, the colour layer over all of them;
// hidden layers leave what lies beneath; one colour reaches every scene.
TEST(TScenes, DrawsMasksThenTheColourLayerInNameOrder)
{
    LayerFolder folder;
    // Element 1 covers x 0 and 1. Element 2 starts at left 1 and covers x 1 and 2, so they overlap
    // at x = 1, where the later name wins. The colour layer's only opaque pixel is x = 3, and it
    // comes last because "CL" sorts after "BW".
    folder.add("1_BW_1_0_0", {"##.."});
    folder.add("1_BW_2_1_0", {"##."});
    folder.add("1_CL_0_0_0", {"kkkr"});
    folder.add("2_BW_1_0_1", {"#"});
    TScenes scenes;
    ASSERT_EQ(scenes.Count(), 4);
    const QColor one(0, 0, 200);
    const QColor two(0, 200, 0);
    scenes.SetColor(1, FromQColor(one));
    scenes.SetColor(2, FromQColor(two));

    QImage canvas = drawn(scenes, 1);
    EXPECT_EQ(at(canvas, 0, 0), one);
    EXPECT_EQ(at(canvas, 1, 0), two);
    EXPECT_EQ(at(canvas, 2, 0), two);
    EXPECT_EQ(at(canvas, 3, 0), QColor(255, 0, 0));
    EXPECT_EQ(at(canvas, 0, 1), QColor(128, 128, 128)) << "scene 2 is not drawn with scene 1";
    // SetColor names an element and no scene, so element 1 of scene 2 has the colour too.
    EXPECT_EQ(at(drawn(scenes, 2), 0, 1), one);

    // Hiding element 2 uncovers element 1 at x = 1 but only the canvas at x = 2, where no other
    // mask lies.
    scenes.SetVisible(2, false);
    canvas = drawn(scenes, 1);
    EXPECT_EQ(at(canvas, 1, 0), one);
    EXPECT_EQ(at(canvas, 2, 0), QColor(128, 128, 128));
    scenes.SetVisible(1, false);
    EXPECT_EQ(at(drawn(scenes, 2), 0, 1), QColor(128, 128, 128));
    // Showing the element again brings back the colour set earlier; hiding does not reset it.
    scenes.SetVisible(1, true);
    EXPECT_EQ(at(drawn(scenes, 2), 0, 1), one);
}

// The program's own layers: the names, positions and sizes of every scene's
// masks, in drawing order, and one 132 x 176 colour layer per scene.
TEST(TScenes, LoadsTheProgramsLayersInResourceOrder)
{
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    struct Mask {
        int element, x, y, w, h;
    };
    // Element numbers are ordered as text, not by value: 16 comes before 3, and 46 before 4,
    // because a digit sorts before the underscore that ends the shorter number. A new layer must
    // be entered at its place in that order.
    const std::vector<std::vector<Mask>> scenesTable = {
        {{23, 2, 25, 128, 131}, {24, 1, 24, 130, 133}, {6, 5, 160, 123, 14}, {7, 0, 158, 132, 18}},
        {{16, 23, 79, 65, 12}, {17, 5, 78, 120, 16}, {18, 4, 77, 122, 18}, {19, 6, 79, 121, 17},
         {20, 23, 22, 85, 126}, {22, 0, 17, 132, 1}, {28, 129, 65, 3, 11}, {29, 130, 20, 1, 135},
         {3, 31, 2, 41, 15}, {4, 0, 0, 132, 17}, {5, 125, 3, 5, 10}, {6, 4, 160, 118, 14}, {7, 0, 158, 132, 18}},
        {{18, 5, 45, 117, 18}, {19, 7, 47, 116, 17}, {22, 0, 17, 132, 1}, {28, 124, 45, 3, 12},
         {29, 125, 57, 1, 94}, {30, 10, 66, 88, 69}, {31, 3, 42, 124, 110}, {32, 6, 26, 45, 14},
         {33, 3, 23, 124, 18}, {34, 2, 22, 126, 131}, {35, 5, 25, 124, 129}, {36, 10, 47, 27, 12},
         {37, 6, 46, 115, 16}, {38, 3, 41, 124, 1}, {3, 31, 2, 99, 12}, {4, 0, 0, 132, 17},
         {6, 61, 160, 59, 12}, {7, 0, 158, 132, 18}},
        {{18, 50, 62, 17, 16}, {22, 0, 17, 132, 1}, {25, 1, 129, 68, 11}, {26, 0, 127, 132, 16},
         {3, 31, 2, 72, 14}, {46, 19, 48, 79, 74}, {47, 99, 33, 31, 74}, {48, 51, 63, 15, 14},
         {4, 0, 0, 132, 17}, {52, 5, 21, 123, 99}, {6, 16, 160, 108, 14}, {7, 0, 158, 132, 18}},
        {{1, 5, 125, 120, 10}, {22, 0, 17, 132, 1}, {2, 4, 125, 121, 12}, {3, 31, 2, 68, 12}, {4, 0, 0, 132, 17},
         {56, 65, 105, 1, 6}, {57, 50, 84, 32, 27}, {6, 10, 160, 99, 14}, {7, 0, 158, 132, 18}},
        {{22, 0, 17, 132, 1}, {3, 31, 2, 82, 14}, {4, 0, 0, 132, 17}, {56, 1, 19, 72, 133},
         {57, 1, 31, 95, 120}, {6, 62, 160, 54, 12}, {7, 0, 158, 132, 18}},
        {{16, 9, 21, 70, 13}, {17, 8, 21, 116, 16}, {22, 0, 17, 132, 1}, {28, 129, 22, 3, 20},
         {29, 130, 43, 1, 114}, {2, 129, 21, 3, 137}, {3, 31, 2, 70, 13}, {4, 0, 0, 132, 17},
         {54, 24, 106, 101, 48}, {57, 25, 38, 83, 63}, {6, 20, 160, 104, 14}, {7, 0, 158, 132, 18}},
    };
    const TScenes scenes;
    // 75 masks in the table (4, 13, 18, 12, 9, 7 and 12) plus seven colour layers. A wrong count
    // stops the test here, before the loop indexes into the items.
    ASSERT_EQ(scenes.Count(), 82);
    // Runs on through all scenes without a reset, so the items must be grouped by scene in rising
    // order, and one layer out of place shifts every comparison after it.
    int index = 0;
    for (int scene = 1; scene <= 7; ++scene) {
        SCOPED_TRACE(testing::Message() << "scene " << scene);
        for (const Mask& m : scenesTable[static_cast<size_t>(scene - 1)]) {
            const TScreenItem& item = *scenes.Items.at(static_cast<size_t>(index++));
            EXPECT_FALSE(item.IsColorLayer);
            EXPECT_EQ(item.Scene, scene);
            EXPECT_EQ(item.ElementId, m.element);
            EXPECT_EQ(QPoint(item.Left, item.Top), QPoint(m.x, m.y)) << "element " << m.element;
            EXPECT_EQ(item.Bitmap.size(), QSize(m.w, m.h)) << "element " << m.element;
        }
        // Taken right after the scene's masks, which holds the colour layer to the last place in
        // its scene and so on top when drawn.
        const TScreenItem& layer = *scenes.Items.at(static_cast<size_t>(index++));
        EXPECT_TRUE(layer.IsColorLayer);
        EXPECT_EQ(layer.Scene, scene);
        EXPECT_EQ(layer.Bitmap.size(), QSize(132, 176));
    }
    // The examples of the byte order, by name.
    const QStringList names = vcl::bitmapResourceNames();
    EXPECT_LT(names.indexOf("2_BW_16_23_79"), names.indexOf("2_BW_3_31_2"));
    EXPECT_LT(names.indexOf("5_BW_1_5_125"), names.indexOf("5_BW_22_0_17"));
    // The names part at the second character of the element: '2' in 22 against '_' after 2, and
    // the digit has the lower code.
    EXPECT_LT(names.indexOf("5_BW_22_0_17"), names.indexOf("5_BW_2_4_125"));
}

} // namespace
} // namespace lumarq
