#pragma once

// Frames: a captioned border that holds controls.

#include "platform/forms/Control.h"

namespace forms {

class Frame : public Control, public Container {
public:
    Frame(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString Caption() const;
    void setCaption(const QString& caption);

    QWidget* containerWidget() const override { return widget(); }
    Form& containerForm() const override { return Parent(); }
    // Inside its border.
    QRect captionBounds() const override;
};

} // namespace forms
