/*
 * Gives a control written by the program its window, its saved properties and its lifecycle.
 * site() runs the start-up procedures once and terminate() the closing one once; only between the
 * two do the Qt widget's paint and resize events reach the control's procedures, through dispatch.
 */
#include "platform/forms/UserControl.h"

#include "platform/forms/Form.h"
#include "platform/forms/Program.h"
#include "platform/win32/Window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace forms {

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values)
    : values_(values)
{
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    for (const auto& [key, value] : values_)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // The old entry goes before the default is looked at, so writing a default also clears an
    // earlier value: with default 0, writing 5 and then 0 leaves no entry. A key written again
    // moves to the end. Without a valid default the value is kept whatever it is.
    std::erase_if(values_, [&name](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (defaultValue.isValid() && value == defaultValue)
        return;
    values_.emplace_back(name, value);
}

class UserControlWidget : public QWidget {
public:
    // The control is still being constructed when this runs, so the pointer is only stored here.
    UserControlWidget(UserControl* control, QWidget* parent)
        : QWidget(parent)
        , control_(control)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The Paint procedure runs before the window is painted, so what it draws through hDC can
        // appear in this same pass.
        control_->painted();
        QPainter painter(this);
        win32::paintWindow(control_->hwnd(), painter, event->rect());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        control_->resized();
    }

private:
    UserControl* control_;
};

UserControl::UserControl(Container& container, QString name, std::optional<PropertyBag> saved, std::optional<int> index)
    : Control(container, std::move(name), index, new UserControlWidget(this, container.containerWidget()))
    , saved_(std::move(saved))
{
    hwnd_ = win32::createWindow(widget(), [](win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
        return win32::DefWindowProcA(hwnd, message, wParam, lParam);
    });
}

UserControl::~UserControl() = default;

win32::HDC UserControl::hDC() const
{
    return win32::windowDC(hwnd_);
}

AmbientProperties UserControl::Ambient() const
{
    return AmbientProperties{Parent().userMode()};
}

void UserControl::Refresh()
{
    if (QWidget* face = widget())
        face->update();
}

void UserControl::PropertyChanged(const QString& name)
{
    if (!changed_.contains(name))
        changed_.append(name);
}

void UserControl::setInvisibleAtRuntime(bool invisible)
{
    invisibleAtRuntime_ = invisible;
    // On the designer's surface the control stays as it is, so that it can still be seen and
    // selected there.
    if (widget() && Ambient().UserMode)
        widget()->setVisible(!invisible && Visible());
}

PropertyBag UserControl::saveProperties()
{
    PropertyBag bag;
    UserControl_WriteProperties(bag);
    changed_.clear();
    return bag;
}

void UserControl::site()
{
    if (sited_)
        return;
    // Set before the procedures run, so a size change made in Initialize already raises Resize and
    // a nested call of site() returns at once.
    sited_ = true;
    UserControl_Initialize();
    if (saved_)
        UserControl_ReadProperties(*saved_);
    else
        UserControl_InitProperties();
    // Names reported while the properties were being loaded do not count as changes.
    changed_.clear();
    // Size changes before siting were ignored by resized(), so the control learns its first size
    // here.
    UserControl_Resize();
}

void UserControl::terminate()
{
    // A control that was never sited gets no Terminate, and a second call does nothing.
    if (!sited_ || terminated_)
        return;
    terminated_ = true;
    UserControl_Terminate();
}

void UserControl::painted()
{
    if (sited_ && !terminated_)
        dispatch([this] { UserControl_Paint(); });
}

void UserControl::resized()
{
    if (sited_ && !terminated_)
        dispatch([this] { UserControl_Resize(); });
}

} // namespace forms
