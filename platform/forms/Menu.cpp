#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"

namespace forms {
namespace {

// Command ids count up per form from 1; the window menu's commands lie far above.
win32::WORD nextId(Form& form)
{
    win32::WORD highest = 0;
    for (Control* control : form.Controls())
        if (auto* menu = dynamic_cast<Menu*>(control))
            highest = std::max(highest, menu->commandId());
    return static_cast<win32::WORD>(highest + 1);
}

} // namespace

Menu::Menu(Form& form, QString name, QString caption, QString shortcut)
    : Menu(form, nullptr, std::move(name), std::nullopt, std::move(caption), std::move(shortcut))
{
}

Menu::Menu(Menu& parent, QString name, QString caption, QString shortcut)
    : Menu(parent.Parent(), &parent, std::move(name), std::nullopt, std::move(caption), std::move(shortcut))
{
}

Menu::Menu(Form& form, QString name, std::optional<int> index)
    : Menu(form, nullptr, std::move(name), index, {}, {})
{
}

Menu::Menu(Menu& parent, QString name, std::optional<int> index)
    : Menu(parent.Parent(), &parent, std::move(name), index, {}, {})
{
}

Menu::Menu(Container& container, Menu* parent, QString name, std::optional<int> index, QString caption, QString shortcut)
    : Control(container, std::move(name), index, nullptr)
    , parent_(parent)
    , caption_(std::move(caption))
    , shortcut_(std::move(shortcut))
    , id_(0)
{
    id_ = nextId(Parent());
}

Menu::~Menu() = default;

void Menu::setCaption(const QString& caption)
{
    caption_ = caption;
}

void Menu::setChecked(bool checked)
{
    checked_ = checked;
}

void Menu::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
}

void Menu::setVisible(bool visible)
{
    Control::setVisible(visible);
}

void Menu::setShortcut(const QString& shortcut)
{
    shortcut_ = shortcut;
}

QString Menu::entryText() const
{
    return shortcut_.isEmpty() ? caption_ : caption_ + u'\t' + shortcut_;
}

namespace detail {

void buildMenuBar(Form&)
{
}

} // namespace detail

} // namespace forms
