/*
 * Maps Value from the range Min to Max onto the whole-number range of a QProgressBar, redrawing
 * after each change.
 */
#include "platform/forms/ProgressBar.h"

#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// The widget's whole numbers stand for this many steps between Min and Max.
constexpr int steps = 10000;

QProgressBar* barOf(const Control& control)
{
    return static_cast<QProgressBar*>(control.widget());
}

} // namespace

ProgressBar::ProgressBar(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QProgressBar(container.containerWidget()))
{
    barOf(*this)->setRange(0, steps);
    barOf(*this)->setTextVisible(false);
    showValue();
}

void ProgressBar::setMin(double min)
{
    // Min stays strictly below Max, which keeps the division in showValue() from being by zero. To
    // move from 0..100 to 200..300, set Max first.
    if (min >= max_)
        raiseError(errInvalidPropertyValue);
    min_ = min;
    value_ = std::max(value_, min_);
    showValue();
}

void ProgressBar::setMax(double max)
{
    if (max <= min_)
        raiseError(errInvalidPropertyValue);
    max_ = max;
    value_ = std::min(value_, max_);
    showValue();
}

void ProgressBar::setValue(double value)
{
    // Written as a negated range test so that NaN is refused too.
    if (!(value >= min_ && value <= max_))
        raiseError(errInvalidPropertyValue);
    value_ = value;
    showValue();
}

void ProgressBar::showValue()
{
    // With Min 20, Max 80 and Value 25 this is 5 / 60 * 10000, rounded to 833.
    barOf(*this)->setValue(static_cast<int>(std::lround((value_ - min_) / (max_ - min_) * steps)));
}

} // namespace forms
