// The palettes on the tabs of SSTab1: three pictures and the custom colour of
// Picture7. The pointer over a palette shows the colour under it in picOver and its
// figures; a click gives that colour to the current element, redraws the element and
// records the pick for undo. The mixer sets the custom colour with the colour dialog.
// Every step of these handlers that fails is skipped and the next one runs.

#include "scheme-editor/frmMain.h"

#include "platform/forms/Errors.h"

namespace tavik {
namespace {

void takePickColour(frmMain& main, long colour)
{
    main.PickR = static_cast<int>(colour % 256);
    main.PickG = static_cast<int>(colour / 256 % 256);
    main.PickB = static_cast<int>(colour / 65536);
}

void showPickFigures(frmMain& main)
{
    main.lblR.setCaption(QString::number(main.PickR));
    main.lblG.setCaption(QString::number(main.PickG));
    main.lblB.setCaption(QString::number(main.PickB));
}

} // namespace

void frmMain::connectPalettes()
{
    Picture1.MouseMove = [this](int Button, int Shift, float X, float Y) { Picture1_MouseMove(Button, Shift, X, Y); };
    Picture2.MouseMove = [this](int Button, int Shift, float X, float Y) { Picture2_MouseMove(Button, Shift, X, Y); };
    Picture3.MouseMove = [this](int Button, int Shift, float X, float Y) { Picture3_MouseMove(Button, Shift, X, Y); };
    Picture7.MouseMove = [this](int Button, int Shift, float X, float Y) { Picture7_MouseMove(Button, Shift, X, Y); };
    Picture1.Click = [this] { Picture1_Click(); };
    Picture2.Click = [this] { Picture2_Click(); };
    Picture3.Click = [this] { Picture3_Click(); };
    Picture7.Click = [this] { Picture7_Click(); };
    cmdColorMixed.Click = [this] { cmdColorMixed_Click(); };
}

void frmMain::Picture1_MouseMove(int, int, float X, float Y)
{
    hoverPalette(Picture1, X, Y);
}

void frmMain::Picture2_MouseMove(int, int, float X, float Y)
{
    hoverPalette(Picture2, X, Y);
}

void frmMain::Picture3_MouseMove(int, int, float X, float Y)
{
    hoverPalette(Picture3, X, Y);
}

void frmMain::Picture7_MouseMove(int, int, float X, float Y)
{
    hoverPalette(Picture7, X, Y);
}

void frmMain::Picture1_Click()
{
    pickFromPalette(Picture1);
}

void frmMain::Picture2_Click()
{
    pickFromPalette(Picture2);
}

void frmMain::Picture3_Click()
{
    pickFromPalette(Picture3);
}

void frmMain::Picture7_Click()
{
    pickFromPalette(Picture7);
}

// A pixel that cannot be read (the pointer dragged out of the picture) leaves the
// colour shown as it was; the position is kept all the same.
void frmMain::hoverPalette(const forms::PictureBox& palette, float X, float Y)
{
    long colour = 0;
    if (!forms::resumeNext([&] { colour = palette.Point(X, Y); })) {
        takePickColour(*this, colour);
        showPickFigures(*this);
        picOver.setBackColor(colour);
    }
    PickX = X;
    PickY = Y;
}

// The colour at the position of the last hover, over whichever palette it was. The
// hover swatch already shows it, and the selection stays.
void frmMain::pickFromPalette(const forms::PictureBox& palette)
{
    const int row = lstItem.ListIndex();
    // With no row selected there is no element to give the colour to.
    if (row < 0)
        return;
    const auto element = static_cast<std::size_t>(row + 1);
    const ColorValue old = Scheme.ItemColors[element];
    forms::resumeNext([&] { takePickColour(*this, palette.Point(PickX, PickY)); });
    const ColorValue picked = win32::RGB(static_cast<win32::BYTE>(PickR), static_cast<win32::BYTE>(PickG),
                                         static_cast<win32::BYTE>(PickB));
    Scheme.ItemColors[element] = picked;
    forms::resumeNext([&] { showCurrentColour(picked); });
    forms::resumeNext([&] { RedrawPreview(QString::number(row + 1)); });
    Modified = true;
    forms::resumeNext([&] { PushUndoEntry(row, old, picked); });
}

// Cancel leaves the dialog's colour, so the swatch keeps its colour and the figures
// show it.
void frmMain::cmdColorMixed_Click()
{
    forms::resumeNext([this] { cd1.setColor(Picture7.BackColor()); });
    forms::resumeNext([this] { cd1.ShowColor(); });
    forms::resumeNext([this] { Picture7.setBackColor(cd1.Color()); });
    forms::resumeNext([this] {
        takePickColour(*this, cd1.Color());
        showPickFigures(*this);
    });
}

} // namespace tavik
