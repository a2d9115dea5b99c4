/*
 * Shows a caption in a QLabel and, with AutoSize, fits the control to it. Changes of text,
 * wrapping, AutoSize or font end in fitText, which first reports them through captionChanged and
 * then resizes. For a label that keeps its size, captionNeed works out the room the text wants and
 * the direction to grow in.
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
        // By default Qt guesses the format, and a caption that looks like HTML would be shown as
        // rich text.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            dispatch([this] { label_->Click(); });
    }

    void changeEvent(QEvent* event) override
    {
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
    // Values other than the two tested fall to the left, so 7 acts like vbLeftJustify.
    const Qt::Alignment horizontal = alignment == vbRightJustify ? Qt::AlignRight
        : alignment == vbCenter                                  ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    labelOf(*this)->setAlignment(horizontal | Qt::AlignTop);
    // The text's size is unchanged, so no fit is needed, but the side captionNeed names may be
    // another.
    captionChanged();
}

void Label::fitText()
{
    // Comes before the AutoSize test, so a label of fixed size reports its change too.
    captionChanged();
    if (!autoSize_)
        return;
    QLabel* label = labelOf(*this);
    // Wrapped text keeps the designed width and only its height follows; unwrapped text sets both.
    const int width = designedGeometry().width();
    if (label->wordWrap())
        takeSize(width, label->heightForWidth(width));
    else
        takeSize(label->sizeHint().width(), label->sizeHint().height());
}

// A wrapping label needs more lines, any other more width on the side its text runs
// to; one that sizes itself always fits.
CaptionNeed Label::captionNeed() const
{
    const QLabel* label = labelOf(*this);
    // An empty need: the label has nothing to show or is already sized by fitText.
    if (autoSize_ || label->text().isEmpty())
        return {};
    if (label->wordWrap())
        return {CaptionGrowth::Down, label->heightForWidth(designedGeometry().width())};
    // The value also holds AlignTop, so the horizontal part is tested by its bits, not by
    // equality.
    const Qt::Alignment alignment = label->alignment();
    const CaptionGrowth growth = alignment & Qt::AlignRight ? CaptionGrowth::Left
        : alignment & Qt::AlignHCenter                      ? CaptionGrowth::Both
                                                            : CaptionGrowth::Right;
    return {growth, label->sizeHint().width()};
}

} // namespace forms
