#pragma once

// What tests that look at the main window's previews share: the window shown in
// English with the blue scheme drawn, a way to tell which previews a change redrew,
// and the reference picture of a preview composed from the layer pictures by the
// assets' composer.

#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/BuiltInSchemes.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "assets/TavikCompose.h"
#include "platform/win32/Gdi.h"

#include <QImage>

#include <set>
#include <vector>

namespace tavik::testing {

class ShownMainWindow : public TavikTest {
public:
    ShownMainWindow() { Language = QStringLiteral("English"); }

    // With the blue scheme drawn.
    static frmMain& show()
    {
        frmMain& shown = showMainWindow();
        run([&shown] {
            applyBuiltInScheme(shown.Scheme, BuiltInScheme::Blue, Language);
            const ElementTicks ticks = ticksFromFlags(shown.Scheme.ItemFlags);
            for (int row = 0; row < ElementCount; ++row)
                shown.lstItem.setSelected(row, ticks[static_cast<std::size_t>(row)]);
            shown.RedrawPreview("all");
        });
        return shown;
    }
    static frmMain& window() { return forms::form<frmMain>(); }

    // A statement of the program, run as an event procedure runs.
    static void run(const std::function<void()>& statement) { forms::dispatch(statement); }

    // The element's tick and the redraw of the previews that show it.
    static void showElement(int element, bool shown)
    {
        run([=] {
            window().lstItem.setSelected(element - 1, shown);
            window().RedrawPreview(QString::number(element));
        });
    }

    static QImage preview(int p) { return window().picPrev(p).Image().image(); }
    static QImage zoomed() { return window().imgMap.Picture().image(); }

    // Marks pixel (0, 0) of every preview with a colour no redraw paints there.
    static void markPreviews()
    {
        for (int p = 0; p < 10; ++p)
            win32::SetPixel(window().picPrev(p).hDC(), 0, 0, Marker);
    }

    static std::set<int> redrawnPreviews()
    {
        std::set<int> redrawn;
        for (int p = 0; p < 10; ++p)
            if (win32::GetPixel(window().picPrev(p).hDC(), 0, 0) != Marker)
                redrawn.insert(p);
        return redrawn;
    }

    static std::set<int> allPreviews() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

    // The window's colours, ticks and stored flags as the composer takes them.
    static assets::tavik::PreviewScheme schemeOfWindow()
    {
        assets::tavik::PreviewScheme scheme;
        for (int element = 1; element <= ElementCount; ++element) {
            const ColorValue colour = window().Scheme.ItemColors[static_cast<std::size_t>(element)];
            scheme.colours[element] = qRgb(win32::GetRValue(colour), win32::GetGValue(colour), win32::GetBValue(colour));
            scheme.flags[element] = window().Scheme.ItemFlags[static_cast<std::size_t>(element)];
            scheme.shown[element] = window().lstItem.Selected(element - 1);
        }
        return scheme;
    }

    // The preview as the display stores it: at 16 bits per pixel the low bits go.
    static QImage composed(int p, const assets::tavik::PreviewScheme& scheme)
    {
        const QImage image = assets::tavik::composePreview(p, layers(p), scheme);
        if (win32::displayDepth() == 16)
            return image.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
        return image;
    }

    static QImage composed(int p) { return composed(p, schemeOfWindow()); }

    static std::vector<QImage> layers(int p)
    {
        std::vector<QImage> pictures;
        for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(p))
            pictures.push_back(QImage(QString::fromLatin1(layer.path)).convertToFormat(QImage::Format_RGB32));
        return pictures;
    }

    static constexpr win32::COLORREF Marker = 0x080408;
};

} // namespace tavik::testing
