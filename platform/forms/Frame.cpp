/*
 * Keeps the caption only as the QGroupBox's title, so both accessors go straight to the widget.
 */
#include "platform/forms/Frame.h"

#include <QGroupBox>

namespace forms {

Frame::Frame(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QGroupBox(container.containerWidget()))
{
}

QString Frame::Caption() const
{
    return static_cast<QGroupBox*>(widget())->title();
}

void Frame::setCaption(const QString& caption)
{
    static_cast<QGroupBox*>(widget())->setTitle(caption);
}

// The classic frame's etched border is two pixels wide.
QRect Frame::captionBounds() const
{
    // A widget of 100 by 60 gives 96 by 56, starting at (2, 2).
    return widget()->rect().marginsRemoved(QMargins(2, 2, 2, 2));
}

} // namespace forms
