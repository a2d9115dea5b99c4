/*
 * Connects push buttons to Click and paints the ones with a picture itself. ButtonWidget points
 * back to its CommandButton and reads caption and picture from it while painting, so the setters
 * store the new value first and then touch the widget. The default and cancel marks stay exclusive
 * because their setters go through the form's other buttons with buttonsOf.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/Form.h"
#include "platform/forms/Program.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

// A push button that, with a picture, draws the picture centred and the caption
// under it, as a graphical button does.
class ButtonWidget : public QPushButton {
public:
    // Runs while the button's Control base is still to be built, so it may only store the pointer:
    // caption_ and picture_ do not exist yet.
    ButtonWidget(CommandButton* button, QWidget* parent)
        : QPushButton(parent)
        , button_(button)
    {
        connect(this, &QPushButton::clicked, this, [this] { dispatch([this] { button_->Click(); }); });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QImage face = button_->picture_.image();
        if (face.isNull())
            return QPushButton::paintEvent(event);
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // With text and icon emptied, the style draws and measures a bare button face.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int shift = isDown() ? 1 : 0;
        const int textHeight = button_->caption_.isEmpty() ? 0 : fontMetrics().height();
        // Picture and caption are centred as one block: 40 pixels inside, less a picture of 20 and
        // text of 14, leave 6, so the picture starts 3 down. A pressed button moves both by one
        // pixel.
        const int top = inside.top() + (inside.height() - face.height() - textHeight) / 2 + shift;
        painter.drawImage(inside.left() + (inside.width() - face.width()) / 2 + shift, top, face);
        if (textHeight > 0) {
            const QRect textArea(inside.left() + shift, top + face.height(), inside.width(), textHeight);
            style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                                  button_->caption_, QPalette::ButtonText);
        }
    }

private:
    CommandButton* button_;
};

CommandButton::CommandButton(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new ButtonWidget(this, container.containerWidget()))
{
}

void CommandButton::setCaption(const QString& caption)
{
    caption_ = caption;
    // The widget gets the text even under a picture, since Qt takes the Alt shortcut from its "&".
    static_cast<QPushButton*>(widget())->setText(caption);
}

void CommandButton::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    widget()->update();
}

void CommandButton::setDefault(bool isDefault)
{
    // The nested call passes false and so never enters this loop.
    if (isDefault)
        for (CommandButton* other : buttonsOf(Parent()))
            if (other != this && other->default_)
                other->setDefault(false);
    default_ = isDefault;
    // The default button wears the darker frame.
    static_cast<QPushButton*>(widget())->setDefault(isDefault);
}

void CommandButton::setCancel(bool isCancel)
{
    // This button is cleared too and gets its mark after the loop.
    if (isCancel)
        for (CommandButton* other : buttonsOf(Parent()))
            other->cancel_ = false;
    cancel_ = isCancel;
}

std::vector<CommandButton*> buttonsOf(const Form& form)
{
    std::vector<CommandButton*> buttons;
    for (Control* control : form.Controls())
        if (auto* button = dynamic_cast<CommandButton*>(control))
            buttons.push_back(button);
    return buttons;
}

} // namespace forms
