#pragma once

// Lines: a decoration drawn between two points of the container, one pixel wide in
// its BorderColor; it takes no clicks.

#include "platform/forms/Control.h"

namespace forms {

class Line : public Control {
public:
    Line(Container& container, QString name, std::optional<int> index = std::nullopt);

    // The two ends in twips, relative to the container.
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setPoints(double x1, double y1, double x2, double y2);

    long BorderColor() const { return borderColor_; }
    void setBorderColor(long colour);

private:
    friend class LineWidget;

    double x1_ = 0;
    double y1_ = 0;
    double x2_ = 0;
    double y2_ = 0;
    long borderColor_ = 0;
};

} // namespace forms
