#pragma once

// Labels: a caption, optionally sized to its text, that can be clicked.

#include "platform/forms/Control.h"

namespace forms {

constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

class Label : public Control {
public:
    Label(Container& container, QString name, std::optional<int> index = std::nullopt);

    QString Caption() const;
    void setCaption(const QString& caption);
    // With AutoSize the label takes the size of its text (one line, or the lines its
    // width holds with WordWrap) whenever the text or the font changes.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    void setWordWrap(bool wrap);
    void setAlignment(int alignment);

    Event<> Click;

protected:
    CaptionNeed captionNeed() const override;

private:
    friend class LabelWidget;
    void fitText();

    bool autoSize_ = false;
};

} // namespace forms
