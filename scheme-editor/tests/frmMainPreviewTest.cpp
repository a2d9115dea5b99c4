#include "scheme-editor/tests/PreviewFixture.h"

#include "scheme-editor/PreviewFill.h"

#include "platform/forms/Program.h"

#include <QCryptographicHash>
#include <QWidget>

#include <cstdlib>

namespace tavik::testing {
namespace {

using Previews = ShownMainWindow;

// A pixel where the layer is black and every layer above it transparent.
std::optional<QPoint> uncoveredPixel(int p, std::size_t layer)
{
    const std::vector<QImage> pictures = ShownMainWindow::layers(p);
    for (int y = 0; y < pictures[layer].height(); ++y)
        for (int x = 0; x < pictures[layer].width(); ++x) {
            if (pictures[layer].pixel(x, y) != 0xFF000000)
                continue;
            bool covered = false;
            for (std::size_t above = layer + 1; above < pictures.size() && !covered; ++above)
                covered = pictures[above].pixel(x, y) != 0xFFFF00FF;
            if (!covered)
                return QPoint(x, y);
        }
    return std::nullopt;
}

win32::BITMAP geometry(const forms::PictureBox& box)
{
    win32::BITMAP bitmap;
    win32::GetObjectA(box.Image().Handle(), sizeof bitmap, &bitmap);
    return bitmap;
}

// Shown by the program's own statement: a window that ends the program is not
// referred to again.
void showTheWindow()
{
    forms::dispatch([] { forms::form<frmMain>().Show(); });
    forms::testing::settle();
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

void setColour(int element, int red, int green, int blue)
{
    ShownMainWindow::window().Scheme.ItemColors[static_cast<std::size_t>(element)] =
        win32::RGB(static_cast<win32::BYTE>(red), static_cast<win32::BYTE>(green), static_cast<win32::BYTE>(blue));
}

TEST_F(Previews, TheLayerListsHoldTheLayersWithTheirTagsAndKeys)
{
    frmMain& loaded = window();
    int total = 0;
    for (int p = 0; p < 10; ++p) {
        const auto table = assets::tavik::previewLayers(p);
        forms::ListImages& images = loaded.ImageList(p).ListImages;
        ASSERT_EQ(images.Count(), static_cast<int>(table.size())) << p;
        for (int j = 1; j <= images.Count(); ++j) {
            EXPECT_EQ(images(j).Tag(), table[static_cast<std::size_t>(j - 1)].tag) << p << "/" << j;
            EXPECT_EQ(images(j).Key(), table[static_cast<std::size_t>(j - 1)].key) << p << "/" << j;
            EXPECT_EQ(images(j).Picture().image().size(), QSize(101, 80)) << p << "/" << j;
        }
        total += images.Count();
    }
    EXPECT_EQ(total, 143);
    // Until the first activation the previews show their background and the map nothing.
    EXPECT_EQ(preview(3), assets::tavik::checkerboard());
    EXPECT_TRUE(loaded.imgMap.Picture().isNull());
    EXPECT_EQ(loaded.CurPreview, 0);
}

// The first activation composes every preview as the reference composer does, at
// every depth the program runs at: masks, inverse masks, colour layers, the
// conditional layer and the white band that paints nothing.
TEST_F(Previews, TheBlueSchemeIsComposedAtEveryDepth)
{
    for (const char* depth : {"16", "24", "32"}) {
        SCOPED_TRACE(depth);
        setenv("WIN32_DISPLAY_DEPTH", depth, 1);
        show();
        ASSERT_EQ(geometry(window().picPrev(0)).bmBitsPixel, std::atoi(depth));
        for (int p = 0; p < 10; ++p)
            EXPECT_EQ(preview(p), composed(p)) << "preview " << p;
        EXPECT_EQ(zoomed(), preview(0));
        EXPECT_TRUE(dialogs.messages().empty());
        forms::resetProgram();
    }
}

// The ten previews' bits as the program reads them back, at every depth: the blue
// scheme, then every element ticked in LCD colours with element 1's flag set, which
// adds the inverse masks and the conditional layer. Pinned by their digest: the
// storage layouts (565 words, padded rows, the zero fourth byte) as well as the
// composing.
TEST_F(Previews, ThePreviewsBitsAreTheSameAtEveryDepth)
{
    const struct {
        const char* depth;
        const char* blue;
        const char* everything;
    } cases[] = {
        {"16", "4b86a913d8a8389c6346a47c947ddf74", "fd61a46ad89066ddb3b38885158f2e98"},
        {"24", "4fdbe63d6b102d982da86dbb6b5fd3a6", "f6d6e474bb39f11dbe68c42825400313"},
        {"32", "5b88a817ddf92e84eebb0d1b6432433a", "fcc58d05cc1074feac848742c6ea15f6"},
    };
    const auto digest = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int p = 0; p < 10; ++p) {
            const win32::BITMAP bitmap = geometry(window().picPrev(p));
            QByteArray bits(bitmap.bmWidthBytes * bitmap.bmHeight, '\x55');
            EXPECT_EQ(win32::GetBitmapBits(window().picPrev(p).Image().Handle(), static_cast<win32::LONG>(bits.size()),
                                           bits.data()),
                      bits.size());
            hash.addData(bits);
        }
        return QString::fromLatin1(hash.result().toHex().left(32));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        setenv("WIN32_DISPLAY_DEPTH", c.depth, 1);
        show();
        EXPECT_EQ(digest(), QLatin1String(c.blue));
        run([] {
            window().Scheme.ItemFlags[1] = 100;
            window().chkLCD.setValue(forms::vbChecked);
            for (int row = 0; row < ElementCount; ++row)
                window().lstItem.setSelected(row, true);
            window().RedrawPreview("all");
        });
        EXPECT_EQ(digest(), QLatin1String(c.everything));
        forms::resetProgram();
    }
}

// The map shows the preview's pixels as 2 x 2 blocks inside a one-pixel border.
TEST_F(Previews, TheMapShowsThePreviewAtTwiceItsSize)
{
    show();
    window().CurPreview = 7;
    run([] { window().RedrawPreview("15"); });
    const QImage shown = window().imgMap.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(204, 162));
    const QImage small = preview(7);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 101; ++x)
            for (const QPoint& corner : {QPoint(0, 0), QPoint(1, 1)})
                ASSERT_EQ(shown.pixel(1 + 2 * x + corner.x(), 1 + 2 * y + corner.y()), small.pixel(x, y)) << x << "," << y;
}

TEST_F(Previews, AnElementRedrawsOnlyThePreviewsHoldingItsMask)
{
    const struct {
        const char* which;
        std::set<int> redrawn;
    } cases[] = {
        {"2", {0, 5, 6, 7, 8, 9}},
        {"3", {1, 2, 3, 4, 5, 6, 7, 9}},
        {"58", {1}},
        {"5", {1, 4}}, // not 57's previews
        {"26", {9}},
        {"15", {}},
        {"all", allPreviews()},
    };
    show();
    window().CurPreview = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        markPreviews();
        window().imgMap.setPicture(forms::StdPicture());
        run([&c] { window().RedrawPreview(c.which); });
        EXPECT_EQ(redrawnPreviews(), c.redrawn);
        // The map is shown anew even when its preview was not redrawn.
        EXPECT_EQ(zoomed(), preview(4));
    }
}

TEST_F(Previews, WithoutAutoredrawOnlyAllRedraws)
{
    show();
    window().chkAuto.setValue(forms::vbUnchecked);
    markPreviews();
    window().imgMap.setPicture(forms::StdPicture());
    run([] { window().RedrawPreview("2"); });
    EXPECT_EQ(redrawnPreviews(), std::set<int>{});
    EXPECT_TRUE(window().imgMap.Picture().isNull());
    run([] { window().RedrawPreview("all"); });
    EXPECT_EQ(redrawnPreviews(), allPreviews());
    EXPECT_EQ(zoomed(), preview(0));
}

// Where nothing above the element covers a pixel, the checkerboard shows through.
TEST_F(Previews, AnUntickedBackgroundShowsTheCheckerboard)
{
    const struct {
        int element;
        std::set<int> previews;
    } cases[] = {
        {2, {0, 5, 6, 7, 8, 9}},
        {21, {2, 3, 4}},
        {58, {1}},
    };
    show();
    const QImage checkerboard = assets::tavik::checkerboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        showElement(c.element, false);
        for (int p : c.previews) {
            const QImage shown = preview(p);
            EXPECT_EQ(shown, composed(p)) << "preview " << p;
            int throughBoard = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 101; ++x)
                    throughBoard += shown.pixel(x, y) == checkerboard.pixel(x, y);
            EXPECT_GT(throughBoard, 500) << "preview " << p;
        }
        showElement(c.element, true);
        for (int p : c.previews)
            EXPECT_EQ(preview(p), composed(p)) << "preview " << p;
    }
}

TEST_F(Previews, InverseLayersPaintTheComplementWhileTheirElementIsTicked)
{
    show();
    setColour(2, 0, 0, 128);
    run([] { window().RedrawPreview("2"); });
    EXPECT_GT(pixelsOf(preview(6), qRgb(255, 255, 127)), 0);
    EXPECT_EQ(preview(6), composed(6));
    // The marked e-mail address of element 13 goes with its inverse layer.
    showElement(13, false);
    EXPECT_EQ(preview(6), composed(6));
    for (int element : {2, 42, 43, 44}) {
        SCOPED_TRACE(element);
        showElement(element, false);
        EXPECT_EQ(preview(6), composed(6));
    }
    EXPECT_EQ(pixelsOf(preview(6), qRgb(255, 255, 127)), 0);
}

// The light cyan layer of preview 9 goes by the flag stored with the scheme.
TEST_F(Previews, TheConditionalLayerFollowsTheStoredFlag)
{
    const QRgb lightCyan = qRgb(182, 255, 255);
    show();
    ASSERT_GT(pixelsOf(preview(9), lightCyan), 0);
    showElement(26, false);
    EXPECT_GT(pixelsOf(preview(9), lightCyan), 0);
    EXPECT_EQ(preview(9), composed(9));
    dialogs.chooseFile(path("without 26.col"));
    run([] { window().mnuSaveAsIco_Click(); });
    ASSERT_EQ(window().Scheme.ItemFlags[26], 0);
    run([] { window().cmdRefresh_Click(); });
    EXPECT_EQ(pixelsOf(preview(9), lightCyan), 0);
    // Ticked again, the element is drawn but the flag keeps the layer away.
    showElement(26, true);
    EXPECT_EQ(pixelsOf(preview(9), lightCyan), 0);
    EXPECT_EQ(preview(9), composed(9));
}

// picGet holds the last layer that drew: an unticked mask and a conditional layer
// whose flag keeps it away are not loaded.
TEST_F(Previews, LayersThatDrawNothingAreNotLoaded)
{
    const struct {
        const char* name;
        int unticked;
        int flag26;
        int preview;
        int lastLoaded;
    } cases[] = {
        {"an unticked mask on top", 1, 100, 8, 2},
        {"an unticked mask over the conditional layer kept away", 25, 0, 9, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show();
        window().Scheme.ItemFlags[26] = static_cast<std::int16_t>(c.flag26);
        showElement(c.unticked, false);
        forms::ListImages& layers = window().ImageList(c.preview).ListImages;
        int loaded = 0;
        for (int layer = layers.Count(); layer >= 1 && loaded == 0; --layer)
            if (window().picGet.Picture().image() == layers(layer).Picture().image())
                loaded = layer;
        EXPECT_EQ(loaded, c.lastLoaded);
        EXPECT_EQ(preview(c.preview), composed(c.preview));
    }
}

// The white band of element 2 in preview 0 leaves element 2's colour under it.
TEST_F(Previews, TheWhiteLayerPaintsNothing)
{
    show();
    setColour(2, 10, 200, 30);
    run([] { window().RedrawPreview("2"); });
    EXPECT_EQ(preview(0).pixel(1, 56), qRgb(10, 200, 30));
    EXPECT_EQ(preview(0).pixel(99, 65), qRgb(10, 200, 30));
    EXPECT_EQ(preview(0), composed(0));
}

TEST_F(Previews, BothMasksOfElement19InPreview4TakeItsColour)
{
    show();
    setColour(19, 200, 100, 50);
    run([] { window().RedrawPreview("19"); });
    for (std::size_t layer : {5u, 11u}) {
        const std::optional<QPoint> pixel = uncoveredPixel(4, layer);
        ASSERT_TRUE(pixel) << layer;
        EXPECT_EQ(preview(4).pixel(*pixel), qRgb(200, 100, 50)) << "layer " << layer + 1;
    }
}

// Masks take the display's colours; the pictures copied over them keep theirs, and
// the scheme keeps its own.
TEST_F(Previews, LcdColoursMapEveryMaskedFill)
{
    show();
    setColour(58, 255, 0, 0);
    setColour(3, 0, 0, 0);
    setColour(4, 255, 255, 255);
    window().chkLCD.setValue(forms::vbChecked);
    run([] { window().RedrawPreview("all"); });
    assets::tavik::PreviewScheme mapped = schemeOfWindow();
    for (QRgb& colour : mapped.colours) {
        const ColorValue shown = lcdColour(win32::RGB(qRed(colour), qGreen(colour), qBlue(colour)));
        colour = qRgb(win32::GetRValue(shown), win32::GetGValue(shown), win32::GetBValue(shown));
    }
    EXPECT_EQ(preview(1), composed(1, mapped));
    const std::optional<QPoint> background = uncoveredPixel(1, 0);
    ASSERT_TRUE(background);
    EXPECT_EQ(preview(1).pixel(*background), qRgb(235, 25, 95));
    EXPECT_EQ(preview(1).pixel(*uncoveredPixel(1, 2)), qRgb(81, 25, 95));
    EXPECT_EQ(preview(1).pixel(*uncoveredPixel(1, 1)), qRgb(235, 235, 208));
    EXPECT_EQ(window().Scheme.ItemColors[58], win32::RGB(255, 0, 0));
    // An inverse mask is mapped after it is inverted: white's complement is black.
    setColour(2, 255, 255, 255);
    run([] { window().RedrawPreview("2"); });
    const std::optional<QPoint> marked = uncoveredPixel(6, 7);
    ASSERT_TRUE(marked);
    EXPECT_EQ(preview(6).pixel(*marked), qRgb(81, 25, 95));

    window().chkLCD.setValue(forms::vbUnchecked);
    run([] { window().RedrawPreview("all"); });
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << "preview " << p;
}

// Below 16 bits per pixel the first masked fill ends the program, with the message
// of the interface language or, for any other word, without one.
TEST_F(Previews, ADisplayBelow16BitsEndsTheProgram)
{
    const struct {
        const char* language;
        const char* text;
        const char* title;
    } cases[] = {
        {"Czech", "Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\r\rAplikace bude ukončena.", "Chyba"},
        {"English", "Minimal color must be 16-Bit!", "Error"},
        {"Deutsch", "Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!", "Fehler"},
        {"Klingon", nullptr, nullptr},
    };
    setenv("WIN32_DISPLAY_DEPTH", "8", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Ok);
        // Element 2's background is the first mask the first activation fills.
        window().lstItem.setSelected(1, true);
        showTheWindow();
        if (c.text) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.text));
            EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::Information);
        } else {
            EXPECT_TRUE(dialogs.messages().empty());
        }
        EXPECT_TRUE(forms::programEnded());
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        forms::resetProgram();
    }
}

// A layer whose bitmap is not the preview's ends the program, in Czech whatever the
// language.
TEST_F(Previews, ALayerOfAnotherGeometryEndsTheProgram)
{
    for (const char* language : {"English", "Klingon"}) {
        SCOPED_TRACE(language);
        Language = language;
        show();
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Ok);
        window().picGet.Move(0, 0, 100 * forms::Screen::TwipsPerPixelX(), 80 * forms::Screen::TwipsPerPixelY());
        // The end asks nothing, unsaved changes or not.
        window().Modified = true;
        run([] { window().cmdRefresh_Click(); });
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8("Kopírované mapy nejsou stejné !"));
        EXPECT_EQ(dialogs.messages()[0].title, "Chyba");
        EXPECT_EQ(dialogs.messages()[0].icon, dialogs::Icon::None);
        EXPECT_TRUE(forms::programEnded());
        EXPECT_FALSE(forms::isLoaded<frmMain>());
        forms::resetProgram();
    }
}

} // namespace
} // namespace tavik::testing
