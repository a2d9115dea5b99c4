/*
 * Checks how the main window's palettes show a colour under the pointer and give it to the current
 * element. A hover stores the pointer's position and the colour's parts and updates the hover
 * swatch and the three figures; a click then reads the clicked palette at the stored position, so
 * most tests hover first. Picks are followed into the scheme's colours, the undo lists and the
 * previews. The colour mixer fills a further swatch, which is picked from in the same way. A
 * second fixture repeats hover and pick on a 16-bit display.
 */
#include "scheme-editor/tests/PickFixture.h"

#include "platform/forms/Program.h"

#include <QMainWindow>
#include <QTest>

namespace tavik::testing {
namespace {

class Palettes : public PickingWindow {
protected:
    // Row 1 of the element list is selected at the start. Rows count from 0 and elements from 1,
    // so the tests look for their picks in element 2.
    Palettes()
        : PickingWindow(1)
    {
    }

    static void hover(forms::PictureBox& palette, float x, float y)
    {
        // The two zeros stand for no mouse button and no shift key.
        run([&palette, x, y] { palette.MouseMove(0, 0, x, y); });
    }

    // A template because the mixer's button is clicked through it as well as the palettes.
    template <class Control>
    static void click(Control& control)
    {
        run([&control] { control.Click(); });
    }

    // The pixel a palette shows, as the display stores it.
    static ColorValue pixel(const forms::PictureBox& palette, int x, int y)
    {
        return win32::GetPixel(palette.hDC(), x, y);
    }

    static void expectHover(ColorValue colour)
    {
        EXPECT_EQ(window().picOver.BackColor(), static_cast<long>(colour));
        expectFigures(colour);
    }

    // Apart from expectHover() because the mixer changes the three figures but leaves the hover
    // swatch alone.
    static void expectFigures(ColorValue colour)
    {
        EXPECT_EQ(window().lblR.Caption(), QString::number(win32::GetRValue(colour)));
        EXPECT_EQ(window().lblG.Caption(), QString::number(win32::GetGValue(colour)));
        EXPECT_EQ(window().lblB.Caption(), QString::number(win32::GetBValue(colour)));
    }
};

// Swatch row r and column c of the first palette: red level r / 2, green level
// 4 * (r % 2) + c / 4, blue level c % 4; the frames are read as they are.
TEST_F(Palettes, TheHoverShowsThePixelUnderThePointer)
{
    // Row 6, column 9 as an example: red level 6 / 2 = 3, green level 4 * 0 + 9 / 4 = 2, blue
    // level 9 % 4 = 1, shown as 110, 73, 85. Row 15, column 15 has the top levels 7, 7 and 3,
    // which is white.
    const struct {
        const char* where;
        float x;
        float y;
        ColorValue colour;
    } cases[] = {
        {"row 0, column 0", 4.5f, 4.5f, win32::RGB(0, 0, 0)},
        {"row 0, column 3", 29.2f, 4.0f, win32::RGB(0, 0, 255)},
        {"row 1, column 15", 129.0f, 12.0f, win32::RGB(0, 255, 255)},
        {"row 6, column 9", 79.0f, 54.0f, win32::RGB(110, 73, 85)},
        {"row 15, column 15", 129.0f, 129.0f, win32::RGB(255, 255, 255)},
        {"the grid line above row 1", 20.0f, 8.0f, win32::RGB(128, 128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        hover(window().Picture1, c.x, c.y);
        expectHover(c.colour);
        EXPECT_EQ(window().PickR, win32::GetRValue(c.colour));
        EXPECT_EQ(window().PickG, win32::GetGValue(c.colour));
        EXPECT_EQ(window().PickB, win32::GetBValue(c.colour));
        // The position is kept with its fraction, 29.2 for instance, although the colour comes
        // from a whole pixel.
        EXPECT_EQ(window().PickX, c.x);
        EXPECT_EQ(window().PickY, c.y);
    }
    EXPECT_FALSE(window().Modified) << "hovering picks nothing";
    EXPECT_TRUE(window().UndoItem.isEmpty());
}

// Dragged out of the picture, the pointer has no pixel under it.
TEST_F(Palettes, AHoverOutsideThePictureKeepsTheColourShown)
{
    hover(window().Picture2, 60, 10);
    const ColorValue shown = pixel(window().Picture2, 60, 10);
    hover(window().Picture2, 140, -3);
    expectHover(shown);
    // Only the colour is held back; the stored position follows the pointer out of the picture.
    EXPECT_EQ(window().PickX, 140);
    EXPECT_EQ(window().PickY, -3);
}

TEST_F(Palettes, AClickGivesTheCurrentElementTheHoveredColour)
{
    frmMain& main = window();
    const ColorValue old = colourOf(2);
    hover(main.Picture3, 20, 100);
    const ColorValue picked = pixel(main.Picture3, 20, 100);
    // Placed directly before the click, so that redrawnPreviews() reports what the click redrew
    // and nothing earlier.
    markPreviews();
    click(main.Picture3);
    EXPECT_EQ(colourOf(2), picked);
    expectCurrentColour(picked);
    expectHover(picked);
    EXPECT_EQ(main.lstItem.ListIndex(), 1);
    EXPECT_TRUE(main.Modified);
    // The three undo lists run in step, one entry per pick, all as text. The item is stored as the
    // list row, 1, not as the element number, 2; the colours are decimal numbers.
    EXPECT_EQ(main.UndoItem, QStringList{"1"});
    EXPECT_EQ(main.UndoOld, QStringList{QString::number(old)});
    EXPECT_EQ(main.UndoNew, QStringList{QString::number(picked)});
    EXPECT_TRUE(main.mnuUndoIco.Enabled());
    EXPECT_FALSE(main.mnuRedoIco.Enabled());
    // Element 2 is in every preview but those of the menus.
    EXPECT_EQ(redrawnPreviews(), (std::set<int>{0, 5, 6, 7, 8, 9}));
    for (int p : {0, 5, 6, 7, 8, 9})
        EXPECT_EQ(preview(p), composed(p)) << p;
}

// The position of the last hover, wherever it was, is read from the clicked palette.
TEST_F(Palettes, AClickWithoutAHoverOverItPicksAtTheLastPosition)
{
    frmMain& main = window();
    click(main.Picture1);
    EXPECT_EQ(colourOf(2), pixel(main.Picture1, 0, 0)) << "before any hover: the top left corner";

    hover(main.Picture2, 70, 90);
    click(main.Picture3);
    EXPECT_EQ(colourOf(2), pixel(main.Picture3, 70, 90));
    // Supports the check before it: if both palettes had the same colour at this position, reading
    // the wrong one would go unnoticed.
    EXPECT_NE(pixel(main.Picture2, 70, 90), pixel(main.Picture3, 70, 90));
}

TEST_F(Palettes, PickingTheColourAnElementHasIsStillAPick)
{
    frmMain& main = window();
    hover(main.Picture1, 129, 129);
    // Set after the hover to the white that lies under the pointer, so the click assigns the value
    // the element already has. The pick still gets an undo entry, with old and new both 16777215,
    // which is 0xFFFFFF.
    run([] { window().Scheme.ItemColors[2] = 0xFFFFFF; });
    click(main.Picture1);
    EXPECT_EQ(colourOf(2), 0xFFFFFFu);
    EXPECT_TRUE(main.Modified);
    EXPECT_EQ(main.UndoNew, QStringList{"16777215"});
    EXPECT_EQ(main.UndoOld, QStringList{"16777215"});
}

TEST_F(Palettes, WithoutAutoredrawAPickLeavesThePreviews)
{
    frmMain& main = window();
    // The option has to be off before the click: the scheme, the current colour and Modified still
    // change, while no preview is redrawn.
    run([] { window().chkAuto.setValue(forms::vbUnchecked); });
    hover(main.Picture1, 4, 4);
    markPreviews();
    click(main.Picture1);
    EXPECT_EQ(colourOf(2), 0u);
    expectCurrentColour(0);
    EXPECT_TRUE(main.Modified);
    EXPECT_TRUE(redrawnPreviews().empty());
}

TEST_F(Palettes, WithNoRowSelectedAClickChangesNothing)
{
    frmMain& main = window();
    run([] {
        window().lstItem.setListIndex(-1);
        window().Picture1_MouseMove(0, 0, 4, 4);
        window().Picture1_Click();
    });
    // With no selection the row is -1, and row + 1 gives slot 0, which belongs to no row of the
    // list. The hover display does not depend on a selection and still shows black.
    EXPECT_EQ(main.Scheme.ItemColors[0], 0u);
    EXPECT_FALSE(main.Modified);
    EXPECT_TRUE(main.UndoItem.isEmpty());
    expectHover(0);
}

TEST_F(Palettes, TheMixedColourReachesTheElementOnlyByAClickOnTheSwatch)
{
    frmMain& main = window();
    const ColorValue before = colourOf(2);
    // Puts black into the hover swatch, so the later check can tell that the mixed colour did not
    // replace it.
    hover(main.Picture1, 4, 4);
    // The answer is prepared first because the dialog opens within the click.
    dialogs.chooseColor(QColor(200, 100, 50));
    click(main.cmdColorMixed);
    ASSERT_EQ(dialogs.colorDialogs().size(), 1u);
    EXPECT_EQ(dialogs.colorDialogs()[0].initial, QColor(255, 255, 255)) << "white when the window is created";
    EXPECT_EQ(main.Picture7.BackColor(), static_cast<long>(win32::RGB(200, 100, 50)));
    expectFigures(win32::RGB(200, 100, 50));
    EXPECT_EQ(main.picOver.BackColor(), 0) << "the hover swatch keeps the colour under the pointer";
    EXPECT_EQ(colourOf(2), before);
    EXPECT_FALSE(main.Modified);
    EXPECT_TRUE(main.UndoItem.isEmpty());

    // The mixed colour becomes a pick only here, along the same path as the palettes: hover,
    // click, one undo entry.
    hover(main.Picture7, 100, 120);
    click(main.Picture7);
    EXPECT_EQ(colourOf(2), win32::RGB(200, 100, 50));
    expectCurrentColour(win32::RGB(200, 100, 50));
    EXPECT_EQ(main.UndoPos, 1);
}

// Cancel keeps the custom colour, also when Save As made the dialog report it as a
// failure; the figures then show the custom colour.
TEST_F(Palettes, ACancelledMixerKeepsTheCustomColour)
{
    frmMain& main = window();
    dialogs.chooseColor(QColor(1, 2, 3));
    click(main.cmdColorMixed);
    for (const bool cancelError : {false, true}) {
        SCOPED_TRACE(cancelError);
        main.cd1.setCancelError(cancelError);
        // White is hovered before each cancel, so the figures read 255 until the dialog closes.
        // Finding 1, 2, 3 afterwards shows that the cancelled mixer wrote the custom colour's
        // figures.
        hover(main.Picture1, 129, 129);
        dialogs.cancelColor();
        click(main.cmdColorMixed);
        EXPECT_EQ(dialogs.colorDialogs().back().initial, QColor(1, 2, 3));
        EXPECT_EQ(main.Picture7.BackColor(), static_cast<long>(win32::RGB(1, 2, 3)));
        expectFigures(win32::RGB(1, 2, 3));
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(Palettes, EveryPickCanBeUndoneAndRedone)
{
    frmMain& main = window();
    // Element 23 is row 22 of the list. Three picks follow: one on element 2 and two on element
    // 23, the last of them white.
    const ColorValue before[] = {colourOf(2), colourOf(23)};
    hover(main.Picture1, 4, 4);
    click(main.Picture1);
    run([] { window().lstItem.setListIndex(22); });
    hover(main.Picture2, 40, 40);
    click(main.Picture2);
    const ColorValue second = colourOf(23);
    hover(main.Picture1, 129, 129);
    click(main.Picture1);

    // The first undo takes back only the white and returns element 23 to its second colour. The
    // next two restore the colours both elements had at the start.
    run([] { window().mnuUndoIco_Click(); });
    EXPECT_EQ(colourOf(23), second);
    run([] { window().mnuUndoIco_Click(); });
    run([] { window().mnuUndoIco_Click(); });
    EXPECT_EQ(colourOf(2), before[0]);
    EXPECT_EQ(colourOf(23), before[1]);
    // Undo also moves the selection to the element it restores, here from row 22 back to row 1.
    EXPECT_EQ(main.lstItem.ListIndex(), 1);
    EXPECT_FALSE(main.mnuUndoIco.Enabled());
    // Undoing all the picks does not clear the mark that the scheme was changed.
    EXPECT_TRUE(main.Modified);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << p;
    // Redo begins with the oldest pick, the black given to element 2.
    run([] { window().mnuRedoIco_Click(); });
    EXPECT_EQ(colourOf(2), 0u);
}

// As the user does it: the pointer moved over the palette and pressed there.
TEST_F(Palettes, ThePointerPicksWhatItPointsAt)
{
    frmMain& main = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.window()));
    // The tab is switched first so that the second palette is in view when the mouse events reach
    // it.
    run([] { window().SSTab1.setTab(1); });
    forms::testing::settle();
    QWidget* canvas = main.Picture2.containerWidget();
    QTest::mouseMove(canvas, QPoint(90, 30));
    forms::testing::settle();
    const ColorValue under = pixel(main.Picture2, 90, 30);
    expectHover(under);
    // Pressed at another point than the last move. The pick comes from 10, 120 and not from 90,
    // 30, so the press itself updates the stored position before the click reads it.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 120));
    forms::testing::settle();
    EXPECT_EQ(colourOf(2), pixel(main.Picture2, 10, 120));
    EXPECT_EQ(main.UndoPos, 1);
}

// On a display of 16 bits per pixel the palettes hold RGB565 pixels: the figures and
// the pick are the stored colour as the original platform reads it, each field's low
// bits zero (white shows 248, 252, 248).
class PalettesAt16Bits : public ShownMainWindow {
protected:
    PalettesAt16Bits()
    {
        // Has to be set before show(), so that the window's palettes are created at this depth.
        setenv("WIN32_DISPLAY_DEPTH", "16", 1);
        show();
        run([] { window().lstItem.setListIndex(1); });
    }
};

TEST_F(PalettesAt16Bits, TheFiguresAndThePickAreTheStoredColour)
{
    // Red and blue keep their upper five bits and green its upper six. Row 6, column 9 is 110, 73,
    // 85 at full depth: 110 falls to 104 and 85 to 80, the next lower multiples of 8, and 73 to
    // 72, a multiple of 4. The grey 128 is a multiple of both and stays.
    const struct {
        const char* where;
        float x;
        float y;
        int r, g, b;
    } cases[] = {
        {"white, row 15, column 15", 129.0f, 129.0f, 248, 252, 248},
        {"blue, row 0, column 3", 29.2f, 4.0f, 0, 0, 248},
        {"the grey grid line", 20.0f, 8.0f, 128, 128, 128},
        {"row 6, column 9", 79.0f, 54.0f, 104, 72, 80},
    };
    frmMain& main = window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        run([&] { main.Picture1.MouseMove(0, 0, c.x, c.y); });
        EXPECT_EQ(main.lblR.Caption(), QString::number(c.r));
        EXPECT_EQ(main.lblG.Caption(), QString::number(c.g));
        EXPECT_EQ(main.lblB.Caption(), QString::number(c.b));
        run([&] { main.Picture1.Click(); });
        // The element receives the reduced colour, not the full one the palette was drawn from,
        // and its own red figure shows the same number.
        EXPECT_EQ(main.Scheme.ItemColors[2], win32::RGB(c.r, c.g, c.b));
        EXPECT_EQ(main.lblRS.Caption(), QString::number(c.r));
    }
}

} // namespace
} // namespace tavik::testing
