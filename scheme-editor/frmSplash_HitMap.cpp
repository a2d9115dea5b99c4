// The splash window's build of the previews' hit map: every layer picture of the
// main window's layer lists, loaded at the display's depth, marks the pixels it
// covers, while the progress bar counts the previews.

#include "scheme-editor/frmSplash.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "platform/forms/Program.h"
#include "platform/win32/Gdi.h"

#include <algorithm>
#include <vector>

namespace tavik {

void frmSplash::BuildHitMap()
{
    lblInfo.setCaption(MsgBuildMap);
    forms::DoEvents();
    // The first reference to the main window loads it, when no step before did.
    frmMain& main = forms::form<frmMain>();
    const int previews = std::min(main.ImageList.Count(), HitMap::Previews);
    pb1.setMax(previews - 1);
    pb1.setMin(0);
    // The geometry the colour-depth test found for picZdroj's image.
    const BitmapGeometry geometry{BitmapInfo.bmWidth, BitmapInfo.bmHeight, BitmapInfo.bmWidthBytes,
                                  BitmapInfo.bmBitsPixel};
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(std::max(geometry.widthBytes, 0))
                                   * static_cast<std::size_t>(std::max(geometry.height, 0)));
    for (int p = 0; p < previews; ++p) {
        pb1.setValue(p);
        forms::ListImages& layers = main.ImageList(p).ListImages;
        for (int j = 1; j <= std::min(layers.Count(), HitMap::Layers); ++j) {
            const forms::ListImage& layer = layers(j);
            picZdroj.setPicture(layer.Picture());
            LayerItem[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)] = layer.Tag().toShort();
            const win32::LONG copied =
                win32::GetBitmapBits(picZdroj.Image().Handle(), static_cast<win32::LONG>(bits.size()), bits.data());
            LayerMap.markLayer(p, j, std::span(bits).first(static_cast<std::size_t>(std::max(copied, 0))),
                               geometry);
        }
    }
}

} // namespace tavik
