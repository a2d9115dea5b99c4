#pragma once

// Command buttons: a caption, or a picture face with the caption below it.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <vector>

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);

    // Return on the form clicks the default button, unless the control with the focus
    // takes Return itself or is another command button (which is clicked instead);
    // Escape clicks the cancel button. Each answers while it is enabled, shown or not,
    // and one form has at most one of each: setting it takes it from the others.
    bool Default() const { return default_; }
    void setDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void setCancel(bool isCancel);

    Event<> Click;

private:
    friend class ButtonWidget;

    QString caption_;
    StdPicture picture_;
    bool default_ = false;
    bool cancel_ = false;
};

// The form's command buttons, in the order of its Controls collection.
std::vector<CommandButton*> buttonsOf(const Form& form);

} // namespace forms
