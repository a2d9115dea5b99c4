#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QMainWindow>
#include <QShortcut>

#include <algorithm>

namespace forms {

namespace {

// Accelerators come before the keys of the focused control, as a menu's do: a text
// box's own Ctrl+Z does not hide the form's Undo.
class AcceleratorsFirst : public QObject {
public:
    static void install()
    {
        static QPointer<AcceleratorsFirst> filter;
        if (!filter && qApp) {
            filter = new AcceleratorsFirst(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        // An open menu takes every key, shortcuts too.
        if (win32::menuTracking())
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (const QShortcut* accelerator : window->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
            if (accelerator->isEnabled() && accelerator->key() == pressed) {
                // Not taken by the control, so the shortcut runs.
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

// The menu controls' entries in the form's menu tree. An entry is addressed by
// command from the bar: a command entry by its id, an entry that opens a submenu by
// the submenu's handle, which is its id in the tree. Other handlers may make the
// entries owner-drawn; every change here keeps what it does not name.
struct MenuTree {
    static win32::HMENU bar(const Menu& menu) { return win32::GetMenu(menu.Parent().hwnd()); }

    static win32::UINT item(const Menu& menu) { return menu.subMenu_ ? menu.subMenu_ : menu.id_; }

    static std::vector<Menu*> children(const Form& form, const Menu* parent)
    {
        std::vector<Menu*> found;
        for (Control* control : form.Controls())
            if (auto* menu = dynamic_cast<Menu*>(control); menu && menu->parent_ == parent)
                found.push_back(menu);
        return found;
    }

    static win32::UINT stateFlags(const Menu& menu)
    {
        return (menu.Enabled() ? 0 : win32::MF_GRAYED | win32::MF_DISABLED) | (menu.checked_ ? win32::MF_CHECKED : 0);
    }

    static QByteArray text(const Menu& menu) { return text::toAnsi(menu.entryText()); }

    // What the entry is: a separator, a text entry, or a text entry that opens the
    // control's submenu.
    static win32::UINT kindFlags(const Menu& menu)
    {
        if (menu.isSeparator() && !menu.subMenu_)
            return win32::MF_SEPARATOR;
        return menu.subMenu_ ? win32::MF_POPUP : win32::MF_STRING;
    }

    // The entry as a plain one, with the control's state.
    static win32::UINT plainFlags(const Menu& menu)
    {
        const win32::UINT kind = kindFlags(menu);
        return kind == win32::MF_SEPARATOR ? kind : stateFlags(menu) | kind;
    }

    static void append(win32::HMENU into, Menu& menu)
    {
        const std::vector<Menu*> below = children(menu.Parent(), &menu);
        if (!below.empty()) {
            menu.subMenu_ = win32::CreatePopupMenu();
            for (Menu* child : below)
                append(menu.subMenu_, *child);
        }
        if (!menu.Visible())
            return;
        const QByteArray caption = text(menu);
        win32::AppendMenuA(into, plainFlags(menu), item(menu), menu.isSeparator() ? nullptr : caption.constData());
    }

    static void show(Menu& menu)
    {
        const win32::HMENU into = menu.parent_ ? menu.parent_->subMenu_ : bar(menu);
        if (!into)
            return;
        // Before the entries of the visible siblings that follow it.
        win32::UINT position = 0;
        for (Menu* sibling : children(menu.Parent(), menu.parent_)) {
            if (sibling == &menu)
                break;
            if (sibling->Visible())
                ++position;
        }
        const QByteArray caption = text(menu);
        win32::InsertMenuA(into, position, win32::MF_BYPOSITION | plainFlags(menu), item(menu),
                           menu.isSeparator() ? nullptr : caption.constData());
        redrawBar(menu, into);
    }

    static void hide(Menu& menu)
    {
        const win32::HMENU from = menu.parent_ ? menu.parent_->subMenu_ : bar(menu);
        win32::RemoveMenu(from, item(menu), win32::MF_BYCOMMAND);
        redrawBar(menu, from);
    }

    // A new caption or shortcut: an owner-drawn entry has no text of its own, and its
    // owner draws what it keeps; a plain one is issued again with the new text.
    static void retext(Menu& menu)
    {
        win32::MENUITEMINFOA info;
        info.cbSize = sizeof(info);
        info.fMask = win32::MIIM_TYPE | win32::MIIM_STATE;
        if (!win32::GetMenuItemInfoA(bar(menu), item(menu), win32::FALSE, &info) || info.fType & win32::MFT_OWNERDRAW)
            return;
        const win32::UINT breaks = info.fType & (win32::MFT_MENUBREAK | win32::MFT_MENUBARBREAK);
        const win32::UINT state = info.fState & (win32::MF_GRAYED | win32::MF_DISABLED | win32::MF_CHECKED);
        const win32::UINT kind = kindFlags(menu);
        const QByteArray caption = text(menu);
        win32::ModifyMenuA(bar(menu), item(menu), win32::MF_BYCOMMAND | breaks | state | kind, item(menu),
                           kind == win32::MF_SEPARATOR ? nullptr : caption.constData());
        redrawBar(menu, bar(menu));
    }

    static void redrawBar(const Menu& menu, win32::HMENU changed)
    {
        if (changed == bar(menu))
            win32::DrawMenuBar(menu.Parent().hwnd());
    }

    // The shortcut is an accelerator: while the form is active it sends the entry's
    // command, as long as the entry is in the menu and enabled there.
    static void makeAccelerator(Menu& menu)
    {
        delete menu.accelerator_;
        menu.accelerator_ = nullptr;
        const QKeySequence keys = QKeySequence::fromString(menu.shortcut_, QKeySequence::PortableText);
        if (keys.isEmpty() || menu.subMenu_)
            return;
        AcceleratorsFirst::install();
        auto* accelerator = new QShortcut(keys, menu.Parent().window(), nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(accelerator, &QShortcut::activated, accelerator, [&menu] { accelerate(menu); });
        menu.accelerator_ = accelerator;
    }

    static void accelerate(const Menu& menu)
    {
        win32::MENUITEMINFOA info;
        info.cbSize = sizeof(info);
        info.fMask = win32::MIIM_STATE;
        if (!win32::GetMenuItemInfoA(bar(menu), menu.id_, win32::FALSE, &info))
            return;
        if (info.fState & (win32::MF_GRAYED | win32::MF_DISABLED))
            return;
        const win32::HWND hwnd = menu.Parent().hwnd();
        dispatch([hwnd, &menu] { win32::SendMessageA(hwnd, win32::WM_COMMAND, win32::MAKELONG(menu.id_, 1), 0); });
    }
};

namespace {

// Command ids count up per form from 1, far below the window menu's commands.
win32::WORD nextId(const Form& form)
{
    win32::WORD highest = 0;
    for (Control* control : form.Controls())
        if (auto* menu = dynamic_cast<Menu*>(control))
            highest = std::max(highest, menu->commandId());
    return static_cast<win32::WORD>(highest + 1);
}

bool built(const Form& form)
{
    return win32::GetMenu(form.hwnd()) != 0;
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

Menu::~Menu()
{
    delete accelerator_;
    // A hidden entry's submenu belongs to no menu that would destroy it.
    if (subMenu_ && !Visible())
        win32::DestroyMenu(subMenu_);
}

void Menu::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (built(Parent()) && Visible())
        MenuTree::retext(*this);
}

void Menu::setShortcut(const QString& shortcut)
{
    if (shortcut == shortcut_)
        return;
    shortcut_ = shortcut;
    if (!built(Parent()))
        return;
    if (Visible())
        MenuTree::retext(*this);
    MenuTree::makeAccelerator(*this);
}

void Menu::setChecked(bool checked)
{
    checked_ = checked;
    if (built(Parent()))
        win32::CheckMenuItem(MenuTree::bar(*this), MenuTree::item(*this),
                             win32::MF_BYCOMMAND | (checked ? win32::MF_CHECKED : win32::MF_UNCHECKED));
}

void Menu::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (built(Parent()))
        win32::EnableMenuItem(MenuTree::bar(*this), MenuTree::item(*this),
                              win32::MF_BYCOMMAND | (enabled ? win32::MF_ENABLED : win32::MF_GRAYED | win32::MF_DISABLED));
}

void Menu::setVisible(bool visible)
{
    // Showing a shown entry changes nothing, whoever has made it its own.
    if (visible == Visible())
        return;
    Control::setVisible(visible);
    if (!built(Parent()))
        return;
    if (visible)
        MenuTree::show(*this);
    else
        MenuTree::hide(*this);
}

QString Menu::entryText() const
{
    return shortcut_.isEmpty() ? caption_ : caption_ + u'\t' + shortcut_;
}

namespace detail {

void buildMenuBar(Form& form)
{
    const std::vector<Menu*> top = MenuTree::children(form, nullptr);
    if (top.empty())
        return;
    const win32::HMENU bar = win32::CreateMenu();
    for (Menu* menu : top)
        MenuTree::append(bar, *menu);
    win32::SetMenu(form.hwnd(), bar);
    for (Control* control : form.Controls())
        if (auto* menu = dynamic_cast<Menu*>(control))
            MenuTree::makeAccelerator(*menu);
}

} // namespace detail

} // namespace forms
