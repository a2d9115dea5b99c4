#pragma once

// Check boxes: Value 0 (unticked), 1 (ticked) or 2 (greyed). Click is raised whenever
// the value changes, by the user or by the program.

#include "platform/forms/Control.h"

namespace forms {

constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
constexpr int vbGrayed = 2;

class CheckBox : public Control {
public:
    CheckBox(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString Caption() const;
    void setCaption(const QString& caption);
    int Value() const;
    // A value other than 0, 1 or 2 raises error 380.
    void setValue(int value);

    Event<> Click;

protected:
    CaptionNeed captionNeed() const override;

private:
    bool assigning_ = false;
};

} // namespace forms
