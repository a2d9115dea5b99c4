#pragma once

// User controls: controls a program writes itself, with the runtime's lifecycle.
//
// The form declares one like any control, with the properties the designer saved for
// it (an empty bag when it saved none; no bag at all for a control just placed on a
// form in the designer):
//
//     IconMenu ctlMenu{*this, "ctlMenu",
//                     forms::PropertyBag{{"HighlightCheckedItems", false}, {"TickIconIndex", 0}}};
//
// The runtime's order: Initialize when the form's controls are created, then
// ReadProperties with the saved bag (InitProperties for a newly placed control),
// then Resize, all before the form's Load and with the form's hwnd in place; Paint
// whenever the control paints and Resize whenever its size changes; WriteProperties
// when the designer saves the form (saveProperties); Terminate when the form is
// unloaded. Ambient().UserMode is the container's: true on a running form, false on
// the designer's surface (forms::designForm).
//
// Its constituent controls are declared as members made with the control as their
// container; they are the control's, not in the form's Controls collection.
//
// The control's events are forms::Event members of the derived class, raised
// synchronously; raising one that the host gave no procedure does nothing.

#include "platform/forms/Control.h"
#include "platform/win32/Types.h"

#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace forms {

// The properties of a control as the form file keeps them: a value per key, in the
// order written. A value equal to its default is not kept.
class PropertyBag {
public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    const std::vector<std::pair<QString, QVariant>>& values() const { return values_; }

private:
    std::vector<std::pair<QString, QVariant>> values_;
};

struct AmbientProperties {
    bool UserMode = true;
};

class UserControl : public Control, public Container, public Scalable, public Windowed {
public:
    // The saved properties: ReadProperties reads them; none means the control has
    // just been placed on the form (InitProperties).
    UserControl(Container& container, QString name, std::optional<PropertyBag> saved,
                std::optional<int> index = std::nullopt);
    ~UserControl() override;

    // The designer saves the form: WriteProperties into a new bag.
    PropertyBag saveProperties();
    // The keys given to PropertyChanged since the control was sited or saved.
    const QStringList& changedProperties() const { return changed_; }

    win32::HWND hwnd() const override { return hwnd_; }
    // The control's own device context, over its persistent image.
    win32::HDC hDC() const;
    AmbientProperties Ambient() const;
    // Repaints the control from its image.
    void Refresh();

    // The control's constituents (a picture box that keeps a picture, say) are its
    // own, not controls of the form.
    QWidget* containerWidget() const override { return widget(); }
    Form& containerForm() const override { return Parent(); }
    void adopt(Control* control) override { constituents_.push_back(control); }
    void release(Control* control) override { std::erase(constituents_, control); }
    const std::vector<Control*>& constituents() const { return constituents_; }

protected:
    virtual void UserControl_Initialize() {}
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_WriteProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_Paint() {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Terminate() {}

    void PropertyChanged(const QString& name);
    // A control with no visible job on a running form (it still has its window and DC).
    void setInvisibleAtRuntime(bool invisible);

private:
    friend class Form;
    friend class UserControlWidget;

    void site();
    void terminate();
    void painted();
    void resized();

    std::optional<PropertyBag> saved_;
    std::vector<Control*> constituents_;
    QStringList changed_;
    win32::HWND hwnd_ = 0;
    bool sited_ = false;
    bool terminated_ = false;
    bool invisibleAtRuntime_ = false;
};

} // namespace forms
