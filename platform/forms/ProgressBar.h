#pragma once

// Progress bars: Value between Min and Max, shown as the filled part of the bar.

#include "platform/forms/Control.h"

namespace forms {

class ProgressBar : public Control {
public:
    ProgressBar(Container& container, QString name, std::optional<int> index = std::nullopt);

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    // Min must stay below Max, and Value within them: error 380 otherwise.
    void setMin(double min);
    void setMax(double max);
    void setValue(double value);

private:
    void showValue();

    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

} // namespace forms
