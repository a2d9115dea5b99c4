#pragma once

// Command buttons: a caption, or a picture face with the caption below it.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);

    Event<> Click;

private:
    friend class ButtonWidget;

    QString caption_;
    StdPicture picture_;
};

} // namespace forms
