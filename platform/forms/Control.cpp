#include "platform/forms/Control.h"

#include "platform/forms/Form.h"
#include "platform/win32/Metrics.h"

#include <QWidget>

#include <cmath>

namespace forms {

int toPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / win32::screenTwipsPerPixelX()));
}

int toPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / win32::screenTwipsPerPixelY()));
}

double toTwipsX(int pixels)
{
    return pixels * win32::screenTwipsPerPixelX();
}

double toTwipsY(int pixels)
{
    return pixels * win32::screenTwipsPerPixelY();
}

QColor qColorOf(long colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF));
}

long colorValueOf(const QColor& colour)
{
    return static_cast<long>(colour.red()) | static_cast<long>(colour.green()) << 8 | static_cast<long>(colour.blue()) << 16;
}

QFont designFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return font;
}

namespace {

void checkScaleMode(int mode)
{
    if (mode != vbTwips && mode != vbPixels)
        raiseError(errInvalidPropertyValue);
}

double convertScale(double value, int fromScale, int toScale, double twipsPerPixel)
{
    checkScaleMode(fromScale);
    checkScaleMode(toScale);
    if (fromScale == toScale)
        return value;
    return fromScale == vbPixels ? value * twipsPerPixel : value / twipsPerPixel;
}

} // namespace

void Scalable::setScaleMode(int mode)
{
    checkScaleMode(mode);
    scaleMode_ = mode;
}

double Scalable::ScaleX(double value, int fromScale, int toScale) const
{
    return convertScale(value, fromScale, toScale, win32::screenTwipsPerPixelX());
}

double Scalable::ScaleY(double value, int fromScale, int toScale) const
{
    return convertScale(value, fromScale, toScale, win32::screenTwipsPerPixelY());
}

void Container::adopt(Control* control)
{
    containerForm().addControl(control);
}

void Container::release(Control* control)
{
    containerForm().removeControl(control);
}

Control::Control(Container& container, QString name, std::optional<int> index, QWidget* widget)
    : container_(container)
    , name_(std::move(name))
    , index_(index)
    , widget_(widget)
{
    if (widget_) {
        widget_->setObjectName(index_ ? QStringLiteral("%1(%2)").arg(name_).arg(*index_) : name_);
        widget_->show();
    }
    container_.adopt(this);
}

Control::~Control()
{
    container_.release(this);
    delete widget_;
}

int Control::Index() const
{
    if (!index_)
        raiseError(errObjectNotAnArray);
    return *index_;
}

Form& Control::Parent() const
{
    return container_.containerForm();
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    if (widget_)
        widget_->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

double Control::Left() const
{
    return widget_ ? toTwipsX(widget_->x()) : 0;
}

double Control::Top() const
{
    return widget_ ? toTwipsY(widget_->y()) : 0;
}

double Control::Width() const
{
    return widget_ ? toTwipsX(widget_->width()) : 0;
}

double Control::Height() const
{
    return widget_ ? toTwipsY(widget_->height()) : 0;
}

void Control::setLeft(double left)
{
    if (widget_)
        setPixelGeometry(toPixelsX(left), widget_->y(), widget_->width(), widget_->height());
}

void Control::setTop(double top)
{
    if (widget_)
        setPixelGeometry(widget_->x(), toPixelsY(top), widget_->width(), widget_->height());
}

void Control::setWidth(double width)
{
    if (widget_)
        setPixelGeometry(widget_->x(), widget_->y(), toPixelsX(width), widget_->height());
}

void Control::setHeight(double height)
{
    if (widget_)
        setPixelGeometry(widget_->x(), widget_->y(), widget_->width(), toPixelsY(height));
}

void Control::Move(double left, double top, double width, double height)
{
    setPixelGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

void Control::setToolTipText(const QString& text)
{
    toolTip_ = text;
    if (widget_)
        widget_->setToolTip(text);
}

long Control::ForeColor() const
{
    return widget_ ? colorValueOf(widget_->palette().color(widget_->foregroundRole())) : 0;
}

void Control::setForeColor(long colour)
{
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, qColorOf(colour));
    widget_->setPalette(palette);
}

long Control::BackColor() const
{
    return widget_ ? colorValueOf(widget_->palette().color(widget_->backgroundRole())) : 0;
}

void Control::setBackColor(long colour)
{
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, qColorOf(colour));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void Control::changeFont(const std::function<void(QFont&)>& change)
{
    if (!widget_)
        return;
    QFont font = widget_->font();
    change(font);
    widget_->setFont(font);
}

void Control::setFontName(const QString& name)
{
    changeFont([&name](QFont& font) { font.setFamily(name); });
}

void Control::setFontSize(double points)
{
    changeFont([points](QFont& font) { font.setPointSizeF(points); });
}

void Control::setFontBold(bool bold)
{
    changeFont([bold](QFont& font) { font.setBold(bold); });
}

void Control::setFontItalic(bool italic)
{
    changeFont([italic](QFont& font) { font.setItalic(italic); });
}

void Control::setFontUnderline(bool underline)
{
    changeFont([underline](QFont& font) { font.setUnderline(underline); });
}

void Control::setPixelGeometry(int left, int top, int width, int height)
{
    if (widget_)
        widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

} // namespace forms
