#pragma once

// The image control: shows a picture, at its own size or stretched to the control,
// inside an optional one-pixel border. Mouse positions are in twips from the
// control's outer top-left corner, border included; a click uses the position of the
// last mouse move, reported at the press when the pointer got there without one.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace forms {

class Image : public Control {
public:
    Image(Container& container, QString name, std::optional<int> index = std::nullopt);

    // The control shows a copy of the picture as it is when set; without Stretch it
    // takes the picture's size.
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);
    // Stretching doubles, halves and so on pixel by pixel, without smoothing.
    void setStretch(bool stretch);
    // 0: none; 1: a one-pixel black border.
    void setBorderStyle(int style);

    Event<> Click;
    Event<int, int, float, float> MouseMove; // Button, Shift, X, Y

private:
    friend class ImageWidget;

    StdPicture picture_;
    QImage shown_;
    bool stretch_ = false;
    bool border_ = false;
};

} // namespace forms
