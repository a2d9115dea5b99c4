#pragma once

// What the tests of the palettes and of undo share: the main window shown with the
// blue scheme and a current element, the scheme's colours, a pick made through the
// custom swatch, and the current element's swatch with its figures.

#include "scheme-editor/tests/PreviewFixture.h"

namespace tavik::testing {

class PickingWindow : public ShownMainWindow {
protected:
    explicit PickingWindow(int currentRow)
    {
        show();
        run([currentRow] { window().lstItem.setListIndex(currentRow); });
    }

    static ColorValue colourOf(int element) { return window().Scheme.ItemColors[static_cast<std::size_t>(element)]; }

    // As the user picks a colour of their own: mixed into the custom swatch, which is
    // then clicked with the element selected.
    static void pick(int element, ColorValue colour)
    {
        run([=] {
            frmMain& main = window();
            main.lstItem.setListIndex(element - 1);
            main.Picture7.setBackColor(static_cast<long>(colour));
            main.Picture7_MouseMove(0, 0, 10, 10);
            main.Picture7_Click();
        });
    }

    static void expectCurrentColour(ColorValue colour)
    {
        EXPECT_EQ(window().Picture6.BackColor(), static_cast<long>(colour));
        EXPECT_EQ(window().lblRS.Caption(), QString::number(win32::GetRValue(colour)));
        EXPECT_EQ(window().lblGS.Caption(), QString::number(win32::GetGValue(colour)));
        EXPECT_EQ(window().lblBS.Caption(), QString::number(win32::GetBValue(colour)));
    }
};

} // namespace tavik::testing
