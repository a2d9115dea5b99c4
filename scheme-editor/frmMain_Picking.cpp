// Picking in the previews: the hit map names the element under the pointer, over a
// preview or over the zoomed map; a click selects the element's row and, while
// "flash on select" is ticked, shows the clicked pixels of its layer inverted in the
// zoomed map until tmrBlink ends the flash.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/Module1.h"

#include "platform/forms/Program.h"
#include "platform/win32/Gdi.h"

#include <cmath>

namespace tavik {
namespace {

constexpr win32::COLORREF White = 0xFFFFFF;

// A whole pixel of the preview, or -1 for a position outside it.
int pixelOf(double position, int size)
{
    return position >= 0 && position < size ? static_cast<int>(position) : -1;
}

} // namespace

void frmMain::connectPicking()
{
    picPrev.on(&forms::PictureBox::MouseMove, [this](int Index, int Button, int Shift, float X, float Y) {
        picPrev_MouseMove(Index, Button, Shift, X, Y);
    });
    picPrev.on(&forms::PictureBox::Click, [this](int Index) { picPrev_Click(Index); });
    imgMap.MouseMove = [this](int Button, int Shift, float X, float Y) { imgMap_MouseMove(Button, Shift, X, Y); };
    imgMap.Click = [this] { imgMap_Click(); };
    tmrBlink.Timer = [this] { tmrBlink_Timer(); };
}

void frmMain::picPrev_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    (void)Button;
    (void)Shift;
    pointAt(Index, pixelOf(std::floor(X), HitMap::Width), pixelOf(std::floor(Y), HitMap::Height));
}

// Each preview pixel is a 2 x 2 block inside the map's one-pixel border, so the
// border and the first screen column or row give -1.
void frmMain::imgMap_MouseMove(int Button, int Shift, float X, float Y)
{
    (void)Button;
    (void)Shift;
    const double sx = std::trunc(X / 2.0 / forms::Screen::TwipsPerPixelX());
    const double sy = std::trunc(Y / 2.0 / forms::Screen::TwipsPerPixelY());
    pointAt(CurPreview, pixelOf(sx - 1, HitMap::Width), pixelOf(sy - 1, HitMap::Height));
}

// Outside the preview, or where no layer covers the pixel, the last hit stays.
void frmMain::pointAt(int preview, int x, int y)
{
    if (x < 0 || y < 0)
        return;
    const int layer = LayerMap.topLayer(preview, ImageList(preview).ListImages.Count(), x, y);
    if (layer == 0)
        return;
    MouseX = x;
    MouseY = y;
    CurLayer = static_cast<std::int16_t>(layer);
    CurItem = LayerItem[static_cast<std::size_t>(preview)][static_cast<std::size_t>(layer)];
    lblOver.setCaption(CurItem == 0 ? QString() : lstItem.List(CurItem - 1));
}

// The click uses what the last mouse move found, whichever preview that was over.
void frmMain::picPrev_Click(int Index)
{
    if (chkBlink.Value() != forms::vbChecked) {
        showZoomed(Index);
        if (CurItem != 0)
            lstItem.setListIndex(CurItem - 1);
        return;
    }
    if (Blinking)
        return;
    Blinking = true;
    if (CurItem != 0)
        lstItem.setListIndex(CurItem - 1);
    if (!invertClickedPixels(Index)) {
        Blinking = false;
        return;
    }
    showZoomed(Index);
    tmrBlink.setTag(QString::number(Index));
    tmrBlink.setEnabled(true);
}

void frmMain::imgMap_Click()
{
    picPrev_Click(CurPreview);
}

// Saves the preview's image, then inverts the pixels of the clicked layer that show
// the clicked colour and that no layer above covers; only the image changes, the
// small preview is not repainted. A layer of no element flashes nothing: False,
// with the image untouched.
bool frmMain::invertClickedPixels(int preview)
{
    forms::PictureBox& box = picPrev(preview);
    const win32::HDC dc = box.hDC();
    const win32::COLORREF clicked = win32::GetPixel(dc, MouseX, MouseY);
    win32::GetBitmapBits(box.Image().Handle(), sizeof BlinkBits, BlinkBits.data());
    const int layers = ImageList(preview).ListImages.Count();
    for (int x = 0; x < HitMap::Width; ++x)
        for (int y = 0; y < HitMap::Height; ++y) {
            if (!LayerMap(preview, CurLayer, x, y) || win32::GetPixel(dc, x, y) != clicked
                || LayerMap.coveredAbove(preview, CurLayer, layers, x, y))
                continue;
            if (CurItem == 0)
                return false;
            win32::SetPixel(dc, x, y, White - clicked);
        }
    return true;
}

void frmMain::tmrBlink_Timer()
{
    const int preview = tmrBlink.Tag().toInt();
    forms::PictureBox& box = picPrev(preview);
    win32::SetBitmapBits(box.Image().Handle(), sizeof BlinkBits, BlinkBits.data());
    // The preview shows its own image again, had anything repainted it meanwhile.
    box.Refresh();
    showZoomed(preview);
    tmrBlink.setEnabled(false);
    Blinking = false;
}

// The map shows a copy of the preview's image; it becomes the current preview.
void frmMain::showZoomed(int preview)
{
    imgMap.setPicture(forms::StdPicture(picPrev(preview).Image().image()));
    CurPreview = static_cast<std::int16_t>(preview);
}

} // namespace tavik
