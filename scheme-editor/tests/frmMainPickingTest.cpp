#include "scheme-editor/tests/PreviewFixture.h"

#include "scheme-editor/PreviewFill.h"
#include "scheme-editor/frmSplash.h"
#include "scheme-editor/modReg.h"

#include "platform/forms/Program.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <string>

namespace tavik::testing {
namespace {

// The main window after the program's own start-up, which builds the hit map at the
// display's depth, with the blue scheme drawn.
class Picking : public ShownMainWindow, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        setenv("WIN32_DISPLAY_DEPTH", std::to_string(GetParam()).c_str(), 1);
        store(SettingsKey, "Language", "English");
        startProgram();
        ASSERT_TRUE(forms::isLoaded<frmMain>());
        show();
    }

    static int layerCount(int p) { return window().ImageList(p).ListImages.Count(); }
    static int topLayer(int p, QPoint at) { return LayerMap.topLayer(p, layerCount(p), at.x(), at.y()); }

    // The first pixel, row by row, where this layer is the topmost.
    static std::optional<QPoint> pixelOfLayer(int p, int layer)
    {
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 101; ++x)
                if (topLayer(p, QPoint(x, y)) == layer)
                    return QPoint(x, y);
        return std::nullopt;
    }

    // Sent as the window system sends them (QTest takes the point 0, 0 for the
    // widget's centre).
    static void mouse(QWidget* widget, QEvent::Type type, QPoint at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void click(QWidget* widget, QPoint at)
    {
        mouse(widget, QEvent::MouseButtonPress, at);
        mouse(widget, QEvent::MouseButtonRelease, at);
    }

    static QWidget* canvas(int p) { return window().picPrev(p).containerWidget(); }
    static void pointAt(int p, QPoint at) { mouse(canvas(p), QEvent::MouseMove, at); }
    // The press reports the move to its position first.
    static void clickAt(int p, QPoint at) { click(canvas(p), at); }
    // A screen position on the zoomed map, border included.
    static void pointAtMap(QPoint at) { mouse(window().imgMap.widget(), QEvent::MouseMove, at); }

    static QImage shownPreview(int p) { return preview(p).convertToFormat(QImage::Format_RGB32); }
    static QImage shownMap() { return zoomed().convertToFormat(QImage::Format_RGB32); }

    static bool flashEnds()
    {
        QDeadlineTimer deadline(10000);
        while (window().Blinking && !deadline.hasExpired())
            QTest::qWait(5);
        return !window().Blinking;
    }

    static void expectIdle()
    {
        EXPECT_FALSE(window().Blinking);
        EXPECT_FALSE(window().tmrBlink.Enabled());
    }
};

std::string depthName(const ::testing::TestParamInfo<int>& depth)
{
    return "Bits" + std::to_string(depth.param);
}

INSTANTIATE_TEST_SUITE_P(Depths, Picking, ::testing::Values(16, 24, 32), depthName);

// Whether the hit map takes a picture's pixel as covered at the display's depth: at
// 16 bits per pixel as the pixel is stored there.
bool coveredAt(QRgb colour, int depth)
{
    if (depth != 16)
        return (colour & 0xFFFFFF) != 0xFF00FF;
    const std::uint16_t word = rgb565(win32::RGB(static_cast<win32::BYTE>(qRed(colour)),
                                                 static_cast<win32::BYTE>(qGreen(colour)),
                                                 static_cast<win32::BYTE>(qBlue(colour))));
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    return !isHitMapMagenta(bytes, 16);
}

// A layer of a preview, and the element it shows.
struct LayerCase {
    const char* name;
    int preview;
    int layer;
    int element;
};

bool inBand(QPoint at)
{
    return at.y() >= 56 && at.y() <= 65 && at.x() >= 1 && at.x() <= 99;
}

QRgb inverted(QRgb colour)
{
    return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
}

TEST_P(Picking, TheStartUpMapsEveryLayerAtTheDisplaysDepth)
{
    for (int p = 0; p < 10; ++p) {
        const std::vector<QImage> pictures = layers(p);
        const auto table = assets::tavik::previewLayers(p);
        for (int j = 1; j <= static_cast<int>(pictures.size()); ++j) {
            const QImage& picture = pictures[static_cast<std::size_t>(j - 1)];
            EXPECT_EQ(LayerItem[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)],
                      QString::fromLatin1(table[static_cast<std::size_t>(j - 1)].tag).toInt())
                << p << "/" << j;
            int wrong = 0;
            int covered = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 101; ++x) {
                    covered += LayerMap(p, j, x, y);
                    wrong += LayerMap(p, j, x, y) != (coveredAt(picture.pixel(x, y), GetParam()) ? 1 : 0);
                }
            EXPECT_EQ(wrong, 0) << p << "/" << j;
            EXPECT_GT(covered, 0) << p << "/" << j;
        }
        // The first layer covers the whole screen; layer 0 and the layers past the
        // list's end cover nothing.
        for (const QPoint& at : {QPoint(0, 0), QPoint(100, 79), QPoint(50, 40)}) {
            EXPECT_EQ(LayerMap(p, 1, at.x(), at.y()), 1) << p;
            EXPECT_EQ(LayerMap(p, 0, at.x(), at.y()), 0) << p;
            EXPECT_EQ(LayerMap(p, layerCount(p) + 1, at.x(), at.y()), 0) << p;
        }
    }
    // The white band of preview 0 counts like a black mask.
    EXPECT_EQ(LayerMap(0, 5, 1, 56), 1);
    EXPECT_EQ(LayerMap(0, 5, 99, 65), 1);
    EXPECT_EQ(LayerMap(0, 5, 0, 56), 0);
    EXPECT_EQ(LayerMap(0, 5, 50, 66), 0);
}

// The whole map, every layer slot of every preview with its element, pinned by its
// digest: a faster build must mark the same bits. No layer holds a colour that 16 bits
// take for magenta, so the map is one at every depth.
TEST_P(Picking, TheStartUpMapIsPinnedBitForBit)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int p = 0; p < HitMap::Previews; ++p)
        for (int j = 0; j <= HitMap::Layers; ++j) {
            QByteArray cells(HitMap::Width * HitMap::Height + 2, '\0');
            for (int y = 0; y < HitMap::Height; ++y)
                for (int x = 0; x < HitMap::Width; ++x)
                    cells[y * HitMap::Width + x] = static_cast<char>(LayerMap(p, j, x, y));
            const std::int16_t item = LayerItem[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)];
            cells[HitMap::Width * HitMap::Height] = static_cast<char>(item & 0xFF);
            cells[HitMap::Width * HitMap::Height + 1] = static_cast<char>(item >> 8);
            hash.addData(cells);
        }
    EXPECT_EQ(QString::fromLatin1(hash.result().toHex().left(32)), "64adcdf3ff1b39ed6a4b8c3a50518020");
}

// The element a layer shows is named, a layer of none (colour layer, inverse mask,
// the light cyan layer) gives an empty label.
TEST_P(Picking, PointingNamesTheElementOfTheTopmostLayer)
{
    const LayerCase cases[] = {
        {"standby background", 0, 1, 2},
        {"standby picture", 0, 2, 0},
        {"band around date and time", 0, 5, 2},
        {"provider border", 0, 3, 24},
        {"icon menu background", 1, 1, 58},
        {"settings, lower mask of 19", 4, 6, 19},
        {"settings, upper mask of 19", 4, 12, 19},
        {"inverse mask of 2", 6, 8, 0},
        {"light cyan layer", 9, 13, 0},
        {"calendar entry text", 9, 14, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> at = pixelOfLayer(c.preview, c.layer);
        ASSERT_TRUE(at);
        pointAt(c.preview, *at);
        EXPECT_EQ(window().MouseX, at->x());
        EXPECT_EQ(window().MouseY, at->y());
        EXPECT_EQ(window().CurLayer, c.layer);
        EXPECT_EQ(window().CurItem, c.element);
        EXPECT_EQ(window().lblOver.Caption(), c.element ? window().lstItem.List(c.element - 1) : QString());
    }
    pointAt(0, *pixelOfLayer(0, 1));
    EXPECT_EQ(window().lblOver.Caption(), "02 - Surface around time / date / provider");
    // The last column and row are pixels like any other.
    pointAt(3, QPoint(100, 79));
    EXPECT_EQ(window().MouseX, 100);
    EXPECT_EQ(window().MouseY, 79);
    EXPECT_EQ(window().CurLayer, topLayer(3, QPoint(100, 79)));
}

// Each preview pixel is a 2 x 2 block inside the map's border: screen positions 0 and
// 1 are no pixel, 2 and 3 the first, 202 and 203 the last column (160 and 161 the last
// row).
TEST_P(Picking, PointingAtTheZoomedMapFindsItsPreviewsPixel)
{
    window().CurPreview = 3;
    const struct {
        QPoint screen;
        QPoint pixel;
    } hits[] = {
        {{2, 2}, {0, 0}},       {{3, 3}, {0, 0}},     {{4, 5}, {1, 1}},
        {{202, 160}, {100, 79}}, {{203, 161}, {100, 79}}, {{101, 83}, {49, 40}},
    };
    for (const auto& hit : hits) {
        SCOPED_TRACE(::testing::Message() << hit.screen.x() << "," << hit.screen.y());
        pointAtMap(hit.screen);
        EXPECT_EQ(QPoint(window().MouseX, window().MouseY), hit.pixel);
        EXPECT_EQ(window().CurLayer, topLayer(3, hit.pixel));
        EXPECT_EQ(window().CurItem, LayerItem[3][static_cast<std::size_t>(window().CurLayer)]);
    }
    pointAtMap({20, 20});
    for (const QPoint& border : {QPoint(0, 50), QPoint(1, 50), QPoint(50, 0), QPoint(50, 1)}) {
        SCOPED_TRACE(::testing::Message() << border.x() << "," << border.y());
        pointAtMap(border);
        EXPECT_EQ(QPoint(window().MouseX, window().MouseY), QPoint(9, 9));
    }
}

TEST_P(Picking, WithoutFlashAClickSelectsTheElementAndZoomsThePreview)
{
    window().chkBlink.setValue(forms::vbUnchecked);
    const QImage before = shownPreview(5);
    const std::optional<QPoint> text = pixelOfLayer(5, 11);
    ASSERT_TRUE(text);
    clickAt(5, *text);
    EXPECT_EQ(window().lstItem.ListIndex(), 56);
    EXPECT_EQ(window().lblSelItem.Caption(), window().lstItem.List(56));
    EXPECT_EQ(window().CurPreview, 5);
    EXPECT_EQ(shownMap(), before);
    EXPECT_EQ(shownPreview(5), before);
    expectIdle();

    // A picture of no element still zooms its preview, and selects nothing.
    const std::optional<QPoint> picture = pixelOfLayer(8, 2);
    ASSERT_TRUE(picture);
    clickAt(8, *picture);
    EXPECT_EQ(window().lstItem.ListIndex(), 56);
    EXPECT_EQ(window().CurPreview, 8);
    EXPECT_EQ(shownMap(), shownPreview(8));
    expectIdle();
}

// The pixels of the clicked layer in the clicked colour that no higher layer covers
// show inverted in the zoomed map, and in the preview's image, until the timer puts
// the image back.
TEST_P(Picking, AFlashInvertsTheClickedLayersPixelsOfTheClickedColour)
{
    const LayerCase cases[] = {
        {"band around date and time", 0, 5, 2},
        {"standby background outside the band", 0, 1, 2},
        {"lower mask of 19", 4, 6, 19},
        {"upper mask of 19", 4, 12, 19},
        {"icon menu title", 1, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> clicked = pixelOfLayer(c.preview, c.layer);
        ASSERT_TRUE(clicked);
        const QImage before = shownPreview(c.preview);
        const QRgb colour = before.pixel(*clicked);
        QImage expected = before;
        std::vector<QPoint> flashed;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 101; ++x)
                if (topLayer(c.preview, {x, y}) == c.layer && before.pixel(x, y) == colour) {
                    expected.setPixel(x, y, inverted(colour));
                    flashed.push_back({x, y});
                }
        ASSERT_FALSE(flashed.empty());

        clickAt(c.preview, *clicked);
        EXPECT_EQ(window().lstItem.ListIndex(), c.element - 1);
        EXPECT_EQ(shownPreview(c.preview), expected);
        EXPECT_EQ(shownMap(), expected);
        EXPECT_EQ(window().CurPreview, c.preview);
        EXPECT_TRUE(window().Blinking);
        EXPECT_TRUE(window().tmrBlink.Enabled());
        EXPECT_EQ(window().tmrBlink.Tag(), QString::number(c.preview));
        if (c.preview == 0) {
            const bool band = c.layer == 5;
            for (const QPoint& at : flashed)
                ASSERT_EQ(inBand(at), band) << at.x() << "," << at.y();
        }

        // A second click while the flash lasts is ignored.
        const std::optional<QPoint> other = pixelOfLayer(7, 5);
        ASSERT_TRUE(other);
        clickAt(7, *other);
        EXPECT_EQ(window().lstItem.ListIndex(), c.element - 1);
        EXPECT_EQ(window().CurPreview, c.preview);
        EXPECT_EQ(shownMap(), expected);

        ASSERT_TRUE(flashEnds());
        EXPECT_EQ(shownPreview(c.preview), before);
        EXPECT_EQ(shownMap(), before);
        EXPECT_EQ(window().CurPreview, c.preview);
        expectIdle();
    }
}

// With flash on select, a click on a layer of no element changes nothing at all.
TEST_P(Picking, AFlashOfALayerOfNoElementChangesNothing)
{
    const LayerCase cases[] = {
        {"keypad lock picture", 8, 2, 0},
        {"inverse mask of 2", 6, 8, 0},
        {"light cyan layer", 9, 13, 0},
    };
    const std::optional<QPoint> start = pixelOfLayer(2, 1);
    ASSERT_TRUE(start);
    clickAt(2, *start);
    ASSERT_TRUE(flashEnds());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> at = pixelOfLayer(c.preview, c.layer);
        ASSERT_TRUE(at);
        const QImage before = shownPreview(c.preview);
        const QImage map = shownMap();
        clickAt(c.preview, *at);
        EXPECT_EQ(window().lblOver.Caption(), QString());
        EXPECT_EQ(window().lstItem.ListIndex(), 20);
        EXPECT_EQ(shownPreview(c.preview), before);
        EXPECT_EQ(shownMap(), map);
        EXPECT_EQ(window().CurPreview, 2);
        expectIdle();
    }
}

// What the window system holds of a preview: the pixels of its last paint.
QImage onScreen(QWidget* canvas)
{
    const QPoint at = canvas->mapTo(canvas->window(), QPoint(0, 0));
    return canvas->screen()
        ->grabWindow(canvas->window()->winId(), at.x(), at.y(), 101, 80)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A preview painted while it flashed shows its own pixels again when the flash ends.
TEST_P(Picking, TheFlashedPreviewIsRepaintedWhenTheFlashEnds)
{
    const std::optional<QPoint> band = pixelOfLayer(0, 5);
    ASSERT_TRUE(band);
    const QImage before = shownPreview(0);
    canvas(0)->repaint();
    ASSERT_EQ(onScreen(canvas(0)), before);
    clickAt(0, *band);
    ASSERT_TRUE(window().Blinking);
    canvas(0)->repaint();
    ASSERT_EQ(onScreen(canvas(0)), shownPreview(0));
    ASSERT_NE(onScreen(canvas(0)), before);

    ASSERT_TRUE(flashEnds());
    EXPECT_TRUE(QTest::qWaitFor([] { return onScreen(canvas(0)) == shownPreview(0); }, 5000));
    EXPECT_EQ(shownPreview(0), before);
}

// A click on the zoomed map is a click on its preview, at the pixel under the pointer.
TEST_P(Picking, AClickOnTheZoomedMapFlashesItsPreview)
{
    window().chkBlink.setValue(forms::vbUnchecked);
    clickAt(7, {0, 0});
    ASSERT_EQ(window().CurPreview, 7);
    window().chkBlink.setValue(forms::vbChecked);
    const std::optional<QPoint> day = pixelOfLayer(7, 5);
    ASSERT_TRUE(day);
    const QImage before = shownPreview(7);
    click(window().imgMap.widget(), *day * 2 + QPoint(2, 2));
    EXPECT_EQ(window().lstItem.ListIndex(), 45);
    EXPECT_TRUE(window().Blinking);
    EXPECT_EQ(shownMap().pixel(*day), inverted(before.pixel(*day)));
    ASSERT_TRUE(flashEnds());
    EXPECT_EQ(shownPreview(7), before);
}

// Unticked meanwhile, the option lets a click switch the map; the timer's tick
// switches it back to the preview that flashed.
TEST_P(Picking, AClickWithoutFlashDuringAFlashIsTakenAndTheTimerShowsTheFlashedPreview)
{
    const std::optional<QPoint> icons = pixelOfLayer(1, 1);
    const std::optional<QPoint> menu = pixelOfLayer(2, 1);
    ASSERT_TRUE(icons && menu);
    const QImage flashed = shownPreview(1);
    clickAt(1, *icons);
    ASSERT_TRUE(window().Blinking);
    window().chkBlink.setValue(forms::vbUnchecked);
    clickAt(2, *menu);
    EXPECT_EQ(window().CurPreview, 2);
    EXPECT_EQ(window().lstItem.ListIndex(), 20);
    EXPECT_EQ(shownMap(), shownPreview(2));
    ASSERT_TRUE(flashEnds());
    EXPECT_EQ(window().CurPreview, 1);
    EXPECT_EQ(shownMap(), flashed);
    EXPECT_EQ(shownPreview(1), flashed);
}

using PickingAtTheDisplaysDepth = ShownMainWindow;

TEST_F(PickingAtTheDisplaysDepth, TheSplashShowsTheBuildAndItsProgress)
{
    frmSplash& splash = forms::form<frmSplash>();
    run([&splash] {
        splash.ApplySplashTexts("English");
        ASSERT_TRUE(splash.TestColourDepth());
        splash.BuildHitMap();
    });
    EXPECT_EQ(splash.lblInfo.Caption(), "Loading: Generating ImageMap");
    EXPECT_EQ(splash.pb1.Min(), 0);
    EXPECT_EQ(splash.pb1.Max(), 9);
    EXPECT_EQ(splash.pb1.Value(), 9);
    EXPECT_TRUE(forms::isLoaded<frmMain>());
    EXPECT_EQ(LayerMap(9, 1, 100, 79), 1);
    EXPECT_EQ(LayerItem[9][14], 25);
}

// Pointing outside a preview, as while a button is held, keeps the last hit; the map
// ignores ticks.
TEST_F(PickingAtTheDisplaysDepth, PositionsOutsideAPreviewAreIgnoredAndTicksDoNotMatter)
{
    store(SettingsKey, "Language", "English");
    startProgram();
    show();
    showElement(24, false);
    const auto point = [](int p, float x, float y) { run([=] { window().picPrev_MouseMove(p, 1, 0, x, y); }); };
    const std::optional<QPoint> border = [] {
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 101; ++x)
                if (LayerMap.topLayer(0, 8, x, y) == 3)
                    return std::optional<QPoint>(QPoint(x, y));
        return std::optional<QPoint>();
    }();
    ASSERT_TRUE(border);
    point(0, static_cast<float>(border->x()), static_cast<float>(border->y()));
    EXPECT_EQ(window().CurItem, 24);
    EXPECT_EQ(window().lblOver.Caption(), window().lstItem.List(23));
    for (const auto& [x, y] : {std::pair{-1.0F, 5.0F}, {101.0F, 5.0F}, {5.0F, -1.0F}, {5.0F, 80.0F}, {-0.5F, 5.0F},
                               {1e9F, 1e9F}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        point(1, x, y);
        EXPECT_EQ(QPoint(window().MouseX, window().MouseY), *border);
        EXPECT_EQ(window().CurItem, 24);
    }
    for (const float far : {-1e9F, 1e9F}) {
        run([=] { window().imgMap_MouseMove(1, 0, far, far); });
        EXPECT_EQ(QPoint(window().MouseX, window().MouseY), *border);
    }
}

} // namespace
} // namespace tavik::testing
