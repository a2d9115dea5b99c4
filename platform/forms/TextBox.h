#pragma once

// Text boxes: one line, or several with MultiLine. Change is raised on every change of
// the text, by the user or by the program.

#include "platform/forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace forms {

constexpr int vbSBNone = 0;
constexpr int vbVertical = 2;
constexpr int vbBoth = 3;

class TextBox : public Control {
public:
    TextBox(Container& container, QString name, std::optional<int> index = std::nullopt);

    // A multi-line text reads with CR LF line ends.
    QString Text() const;
    void setText(const QString& text);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    void setLocked(bool locked);
    void setScrollBars(int scrollBars);

    Event<> Change;

private:
    void useEditor();
    void putText(const QString& text);
    void edited();

    bool multiLine_ = false;
    bool locked_ = false;
    int scrollBars_ = vbSBNone;
    bool assigning_ = false;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
};

} // namespace forms
