// The ten previews of the phone's screens: their layer lists, the redraw that
// composes a preview from its layers in the scheme's colours, and the zoomed map's
// copy of one preview.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/StartUpPictures.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/PreviewFill.h"

#include "assets/tavikAssets.h"
#include "platform/forms/MessageBox.h"
#include "platform/win32/Gdi.h"

namespace tavik {
namespace {

constexpr win32::UINT Magenta = 0xFF00FF;

// The 24 bytes GetObjectA gives, as the fill takes them.
BitmapGeometry geometryOf(const forms::PictureBox& box)
{
    win32::BITMAP bitmap;
    win32::GetObjectA(box.Image().Handle(), sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight, bitmap.bmWidthBytes, bitmap.bmBitsPixel};
}

bool operator==(const BitmapGeometry& a, const BitmapGeometry& b)
{
    return a.width == b.width && a.height == b.height && a.widthBytes == b.widthBytes && a.bitsPixel == b.bitsPixel;
}

// The element of a layer: the Tag's number, the number after "neg", or the number
// from the Key's second character on.
int elementOf(const QString& text)
{
    return text.toInt();
}

} // namespace

void frmMain::loadPreviewLayers()
{
    const forms::StdPicture checkerboard = startUpPicture(assets::tavik::CheckerboardPath);
    const std::vector<forms::StdPicture> pictures = takeLayerPictures();
    std::size_t next = 0;
    for (int preview = 0; preview < picPrev.Count(); ++preview) {
        picPrev(preview).setPicture(checkerboard);
        for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(preview)) {
            const forms::StdPicture& decoded = pictures[next++];
            // One that did not decode is loaded again, for the error it raises.
            const forms::StdPicture picture =
                decoded.isNull() ? forms::LoadPicture(QString::fromLatin1(layer.path)) : decoded;
            forms::ListImage& image =
                ImageList(preview).ListImages.Add(std::nullopt, QString::fromLatin1(layer.key), picture);
            image.setTag(QString::fromLatin1(layer.tag));
        }
    }
}

void frmMain::RedrawPreview(const QString& Which)
{
    const bool all = Which == QLatin1String("all");
    if (!all && chkAuto.Value() != forms::vbChecked)
        return;
    for (int preview = 0; preview < picPrev.Count(); ++preview) {
        forms::ListImages& layers = ImageList(preview).ListImages;
        bool affected = all;
        for (int layer = 1; layer <= layers.Count() && !affected; ++layer)
            affected = layers(layer).Tag() == Which;
        if (!affected)
            continue;
        picPrev(preview).Cls();
        for (int layer = 1; layer <= layers.Count(); ++layer) {
            drawLayer(preview, layer);
            if (forms::programEnded())
                return;
        }
    }
    imgMap.setPicture(forms::StdPicture(picPrev(CurPreview).Image().image()));
}

bool frmMain::ticked(int element) const
{
    return element >= 1 && element <= lstItem.ListCount() && lstItem.Selected(element - 1);
}

// A layer that draws nothing is not loaded into picGet.
void frmMain::drawLayer(int preview, int layer)
{
    const forms::ListImage& image = ImageList(preview).ListImages(layer);
    const QString& tag = image.Tag();
    const QString& key = image.Key();
    const bool mask = !tag.isEmpty();
    const bool inverse = !mask && key.startsWith(QLatin1String("neg"));
    const bool conditional = !mask && !inverse && !key.isEmpty();
    if (mask || inverse) {
        const int element = elementOf(mask ? tag : key.mid(3));
        if (!ticked(element))
            return;
        const ColorValue colour = Scheme.ItemColors[static_cast<std::size_t>(element)];
        ColorValue painted = mask ? colour : inverseColour(colour);
        picGet.setPicture(image.Picture());
        Prevod(static_cast<std::int16_t>(preview), static_cast<std::int16_t>(layer), painted);
        return;
    }
    // The conditional layer follows the flag as last read or written, not the tick.
    if (conditional && Scheme.ItemFlags[static_cast<std::size_t>(elementOf(key.mid(1)))] != 100)
        return;
    picGet.setPicture(image.Picture());
    win32::TransparentBlt(picPrev(preview).hDC(), 0, 0, assets::tavik::PreviewWidth, assets::tavik::PreviewHeight,
                          picGet.hDC(), 0, 0, assets::tavik::PreviewWidth, assets::tavik::PreviewHeight, Magenta);
}

void frmMain::Prevod(std::int16_t Cil, std::int16_t Zdroj, ColorValue& Color)
{
    (void)Zdroj;
    forms::PictureBox& preview = picPrev(Cil);
    const BitmapGeometry geometry = geometryOf(preview);
    if (geometry.bitsPixel < 16) {
        if (const std::optional<InterfaceLanguage> language = interfaceLanguage(Language)) {
            const ColourDepthMessage message = colourDepthMessage(*language);
            endProgram(message.text, forms::vbInformation, message.title);
        } else {
            endProgram(QString(), forms::vbOKOnly, QString());
        }
        return;
    }
    if (chkLCD.Value() == forms::vbChecked)
        Color = lcdColour(Color);
    if (!(geometryOf(picGet) == geometry)) {
        // The same Czech text in every language.
        endProgram(QStringLiteral("Kopírované mapy nejsou stejné !"), forms::vbOKOnly, QStringLiteral("Chyba"));
        return;
    }
    const auto size = static_cast<std::size_t>(geometry.widthBytes) * static_cast<std::size_t>(geometry.height);
    maskBits_.resize(size);
    previewBits_.resize(size);
    const win32::HBITMAP target = preview.Image().Handle();
    win32::GetBitmapBits(picGet.Image().Handle(), static_cast<win32::LONG>(size), maskBits_.data());
    win32::GetBitmapBits(target, static_cast<win32::LONG>(size), previewBits_.data());
    FillMaskedPixels(maskBits_.data(), previewBits_.data(), geometry, Color);
    win32::SetBitmapBits(target, static_cast<win32::DWORD>(size), previewBits_.data());
    preview.Refresh();
}

// The main window goes first; an empty text shows no box.
void frmMain::endProgram(const QString& text, int buttons, const QString& title)
{
    if (!text.isEmpty())
        forms::MsgBox(text, buttons, title);
    ending_ = true;
    Unload();
    forms::End();
}

} // namespace tavik
