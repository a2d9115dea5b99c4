/*
 * Shows a caption in a QLabel and raises Click when the left button is released over it. The
 * widget itself holds the text, wrapping and alignment; the control adds only the AutoSize flag.
 * Changes of text, wrapping, font or AutoSize end in fitText, which resizes the widget while the
 * flag is set.
 */
#include "platform/forms/Label.h"

#include "platform/forms/Program.h"

#include <QLabel>
#include <QMouseEvent>

namespace forms {

class LabelWidget : public QLabel {
public:
    LabelWidget(Label* label, QWidget* parent)
        : QLabel(parent)
        , label_(label)
    {
        // A caption that looks like HTML is shown as typed.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Dragging off the label before letting go raises no Click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            dispatch([this] { label_->Click(); });
    }

    void changeEvent(QEvent* event) override
    {
        // QLabel handles the change first, so fitText measures with the new font.
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            label_->fitText();
    }

private:
    Label* label_;
};

namespace {

QLabel* labelOf(const Control& control)
{
    return static_cast<QLabel*>(control.widget());
}

} // namespace

Label::Label(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new LabelWidget(this, container.containerWidget()))
{
}

QString Label::Caption() const
{
    return labelOf(*this)->text();
}

void Label::setCaption(const QString& caption)
{
    labelOf(*this)->setText(caption);
    fitText();
}

void Label::setAutoSize(bool autoSize)
{
    // Turning AutoSize off leaves the label at its last size.
    autoSize_ = autoSize;
    fitText();
}

void Label::setWordWrap(bool wrap)
{
    labelOf(*this)->setWordWrap(wrap);
    fitText();
}

void Label::setAlignment(int alignment)
{
    const Qt::Alignment horizontal = alignment == vbRightJustify ? Qt::AlignRight
        : alignment == vbCenter                                  ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    labelOf(*this)->setAlignment(horizontal | Qt::AlignTop);
}

void Label::fitText()
{
    if (!autoSize_)
        return;
    QLabel* label = labelOf(*this);
    // Wrapping keeps the width and changes only the height.
    if (label->wordWrap())
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->resize(label->sizeHint());
}

} // namespace forms
