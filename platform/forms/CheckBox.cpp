/*
 * Wraps a QCheckBox as a control and turns changes of its state into Click. A user's click gets
 * there through the widget's stateChanged signal, a program's assignment through setValue, and
 * assigning_ keeps the signal from raising Click a second time for the assignment.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/Program.h"

#include <QCheckBox>

namespace forms {
namespace {

QCheckBox* boxOf(const Control& control)
{
    return static_cast<QCheckBox*>(control.widget());
}

} // namespace

CheckBox::CheckBox(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QCheckBox(container.containerWidget()))
{
    QCheckBox* box = boxOf(*this);
    QObject::connect(box, &QCheckBox::stateChanged, box, [this] {
        if (!assigning_)
            dispatch([this] { Click(); });
    });
}

QString CheckBox::Caption() const
{
    return boxOf(*this)->text();
}

void CheckBox::setCaption(const QString& caption)
{
    boxOf(*this)->setText(caption);
    captionChanged();
}

// The caption runs right of the tick box.
CaptionNeed CheckBox::captionNeed() const
{
    const QCheckBox* box = boxOf(*this);
    if (box->text().isEmpty())
        return {};
    // sizeHint covers the tick box and its gap as well as the text, so it compares directly with
    // the control's whole width.
    return {CaptionGrowth::Right, box->sizeHint().width()};
}

int CheckBox::Value() const
{
    switch (boxOf(*this)->checkState()) {
    case Qt::Checked:
        return vbChecked;
    case Qt::PartiallyChecked:
        return vbGrayed;
    default:
        return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    if (value < vbUnchecked || value > vbGrayed)
        raiseError(errInvalidPropertyValue);
    // Assigning the present value raises no Click.
    if (value == Value())
        return;
    QCheckBox* box = boxOf(*this);
    assigning_ = true;
    box->setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    // The user's clicks only tick and untick, as for a box that was never greyed.
    box->setTristate(false);
    // Lowered before Click runs: a handler that keeps the event loop turning would otherwise lose
    // the user's clicks on this box.
    assigning_ = false;
    Click();
}

} // namespace forms
