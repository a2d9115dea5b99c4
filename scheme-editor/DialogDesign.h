#pragma once

// What the small dialogs share in their design: positions given in the designer's
// pixels, pictures shown at their own size, links and etched rules.

#include "scheme-editor/Module1.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"

#include <array>

namespace tavik::design {

// The designer's 15 twips per pixel.
constexpr double px(double pixels)
{
    return pixels * 15;
}

// A dialog of fixed size over the window that opened it, with its OK button in the
// bottom right corner, which Return and Escape press too. Sizes in the designer's
// pixels.
void makeDialog(forms::Form& dialog, const QString& caption, int width, int height, forms::CommandButton& cmdOK);

// A picture box as large as its picture, without a border.
void placePicture(forms::PictureBox& box, double left, double top, const char* path);

// A label that opens an address when clicked: blue, underlined, under a pointing hand.
void makeLink(forms::Label& label);

// The etched rule of classic dialogs: a grey line over a white one.
void placeRule(forms::Line& dark, forms::Line& light, double left, double top, double width);

inline QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace tavik::design
