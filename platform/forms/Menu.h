#pragma once

// Menu controls. A form's menu controls become its menu bar: the top-level ones (made
// with the form) are the bar's entries, the others (made with their parent menu) the
// entries of their parent's submenu, in the order of the Controls collection:
//
//     forms::Menu mnuSouborTOP{*this, "mnuSouborTOP", "Soubor"};
//     forms::Menu mnuNovyIco{mnuSouborTOP, "mnuNovyIco", "Nový"};
//     forms::Menu mnuBlueIco{mnuNovyIco, "mnuBlueIco", "Modrá", "Ctrl+N"};
//     forms::Menu mnuSep3{mnuSouborTOP, "mnuSep3", "-"};
//
// and a command runs the form's procedure named after the control:
//
//     mnuBlueIco.Click = [this] { mnuBlueIco_Click(); };
//
// Each entry's text is its caption, then a tab and the shortcut's text when it has a
// shortcut; a caption of "-" is a separator; an invisible control has no entry. The
// shortcut works while the form is active and the entry is enabled in the live menu.

#include "platform/forms/Control.h"
#include "platform/win32/Types.h"

class QShortcut;

namespace forms {

class Menu : public Control {
public:
    // A menu-bar entry, and an entry of the parent's submenu.
    Menu(Form& form, QString name, QString caption = {}, QString shortcut = {});
    Menu(Menu& parent, QString name, QString caption = {}, QString shortcut = {});
    // Members of a menu-control array.
    Menu(Form& form, QString name, std::optional<int> index);
    Menu(Menu& parent, QString name, std::optional<int> index);
    ~Menu() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    // The shortcut as it is shown ("Ctrl+N"); empty for none.
    QString Shortcut() const { return shortcut_; }
    void setShortcut(const QString& shortcut);

    Menu* parentMenu() const { return parent_; }
    bool isSeparator() const { return caption_ == QStringLiteral("-"); }
    // The entry's command id, unique within the form and below the window menu's.
    win32::WORD commandId() const { return id_; }
    // The submenu of a control that has menu controls below it, 0 for the others.
    win32::HMENU subMenu() const { return subMenu_; }
    // The entry's text in the menu: caption, tab, shortcut.
    QString entryText() const;

    Event<> Click;

private:
    friend struct MenuTree;

    Menu(Container& container, Menu* parent, QString name, std::optional<int> index, QString caption, QString shortcut);

    Menu* parent_;
    QString caption_;
    QString shortcut_;
    bool checked_ = false;
    win32::WORD id_;
    win32::HMENU subMenu_ = 0;
    QShortcut* accelerator_ = nullptr;
};

namespace detail {

// Builds the form's menu bar from its menu controls, when it has any.
void buildMenuBar(Form& form);

} // namespace detail

} // namespace forms
