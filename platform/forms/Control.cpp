/*
 * Gives controls their place, look and registration, and containers the placing of captions that
 * need more room. Each control keeps the rectangle the program gave it in designed_, apart from
 * the widget's actual geometry, which may be grown. Setters change designed_ and ask the container
 * for a fit; its CaptionFitter gathers such requests into one queued call of fitCaptions, which
 * works out every place afresh from the designed rectangles. Containers must outlive their
 * controls, which hold a reference to them and sign off on destruction.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"
#include "platform/win32/Metrics.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

// A place read back is the rounded one: at 15 twips per pixel, 100 twips become 7 pixels and read
// as 105.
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

// The byte order is the reverse of the usual RRGGBB: 0x112233 gives red 0x33, green 0x22 and blue
// 0x11. Bits above the third byte are ignored.
QColor qColorOf(long colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF));
}

// The inverse of qColorOf; the alpha channel is dropped.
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
    // Both modes are checked before they are compared, so an unsupported mode is refused even when
    // nothing would need converting.
    checkScaleMode(fromScale);
    checkScaleMode(toScale);
    if (fromScale == toScale)
        return value;
    // Only the pair of twips and pixels is left here: at 15 twips per pixel, 10 pixels give 150
    // twips and 150 twips give 10 pixels. Nothing is rounded.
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

namespace detail {

// One placing of a container's controls waits at a time; a change of the container's
// own size asks for one too.
class CaptionFitter : public QObject {
public:
    // As a child of the area, the fitter goes when the widget goes, and Qt then drops a call still
    // queued for it.
    CaptionFitter(Container& container, QWidget* area)
        : QObject(area)
        , container_(container)
    {
        area->installEventFilter(this);
    }

    void request()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the fit, so a request made during it queues another pass instead
                // of being lost.
                pending_ = false;
                container_.fitCaptions();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            request();
        // The resize is only observed; the area still handles it.
        return false;
    }

private:
    Container& container_;
    bool pending_ = false;
};

} // namespace detail

namespace {

// How far a rectangle may grow to one side before it meets a neighbour or the edge
// of the bounds; nothing when a neighbour already reaches into the rectangle there.
int roomRight(const QRect& rect, const QRect& bounds, const std::vector<QRect>& neighbours)
{
    // QRect's right() is the last pixel inside. With the rectangle ending at 59, the bounds at 199
    // and a neighbour starting at 100, the limit is 99 and the room 40. Only neighbours that share
    // a pixel row with the rectangle count, and one already past the bounds gets 0.
    int limit = bounds.right();
    const QRect strip(QPoint(rect.right() + 1, rect.top()), QPoint(bounds.right(), rect.bottom()));
    for (const QRect& other : neighbours)
        if (other.intersects(strip))
            limit = std::min(limit, other.left() - 1);
    return std::max(0, limit - rect.right());
}

int roomLeft(const QRect& rect, const QRect& bounds, const std::vector<QRect>& neighbours)
{
    int limit = bounds.left();
    const QRect strip(QPoint(bounds.left(), rect.top()), QPoint(rect.left() - 1, rect.bottom()));
    for (const QRect& other : neighbours)
        if (other.intersects(strip))
            limit = std::max(limit, other.right() + 1);
    return std::max(0, rect.left() - limit);
}

int roomBelow(const QRect& rect, const QRect& bounds, const std::vector<QRect>& neighbours)
{
    int limit = bounds.bottom();
    const QRect strip(QPoint(rect.left(), rect.bottom() + 1), QPoint(rect.right(), bounds.bottom()));
    for (const QRect& other : neighbours)
        if (other.intersects(strip))
            limit = std::min(limit, other.top() - 1);
    return std::max(0, limit - rect.bottom());
}

bool shown(const Control* control)
{
    // isHidden tells whether the widget itself was hidden, so controls on a form that is not on
    // screen yet still count as shown.
    return control->widget() && !control->widget()->isHidden();
}

} // namespace

Container::~Container()
{
    // The fitter refers to this container, so a queued fit must not outlive it. The pointer is
    // already null if the area's widget went first.
    delete fitter_.data();
}

void Container::adopt(Control* control)
{
    containerForm().addControl(control);
}

void Container::release(Control* control)
{
    containerForm().removeControl(control);
}

QRect Container::captionBounds() const
{
    const QWidget* area = containerWidget();
    return area ? area->rect() : QRect();
}

void Container::requestCaptionFit()
{
    // Made on the first request, as containerWidget is virtual and may have no widget earlier; the
    // area's resizes are followed from then on. A fitter that went with its area is replaced here.
    if (!fitter_) {
        QWidget* area = containerWidget();
        if (!area)
            return;
        fitter_ = new detail::CaptionFitter(*this, area);
    }
    fitter_->request();
}

// Every control is placed from its designed rectangle, so a caption that became
// shorter gives its room back; each grown one is an obstacle for those after it.
void Container::fitCaptions()
{
    const QRect bounds = captionBounds();
    std::vector<QRect> placed;
    // The list runs parallel to members_. While control i is placed, entries before it are already
    // grown and those after it still hold designed rectangles, so earlier controls get the free
    // room first.
    for (const Control* control : members_)
        placed.push_back(control->designed_);
    for (size_t i = 0; i < members_.size(); ++i) {
        std::vector<QRect> neighbours;
        for (size_t j = 0; j < members_.size(); ++j)
            if (j != i && shown(members_[j]))
                neighbours.push_back(placed[j]);
        placed[i] = members_[i]->grownGeometry(bounds, neighbours);
    }
    // Only the widget is moved; designed_ stays, or growth would add up from one fit to the next.
    for (size_t i = 0; i < members_.size(); ++i)
        if (QWidget* widget = members_[i]->widget(); widget && widget->geometry() != placed[i])
            widget->setGeometry(placed[i]);
}

Control::Control(Container& container, QString name, std::optional<int> index, QWidget* widget)
    : container_(container)
    , name_(std::move(name))
    , index_(index)
    , widget_(widget)
{
    // The widget is named like "picPrev(3)" for an array member. It is shown explicitly because Qt
    // keeps a child hidden when it is added to a parent already on screen.
    if (widget_) {
        widget_->setObjectName(index_ ? QStringLiteral("%1(%2)").arg(name_).arg(*index_) : name_);
        widget_->show();
        designed_ = widget_->geometry();
    }
    container_.members_.push_back(this);
    // The derived part of the control is not built yet, so an adopt override may keep the pointer
    // but not rely on the control's own type.
    container_.adopt(this);
}

Control::~Control()
{
    // The control leaves the form and the container before its widget is deleted, so neither lists
    // a half-destroyed control. widget_ is null if a parent widget already deleted it, which makes
    // the delete harmless.
    container_.release(this);
    std::erase(container_.members_, this);
    delete widget_;
}

// A hidden control keeps its place; it takes no room from the others.
QRect Control::grownGeometry(const QRect& bounds, const std::vector<QRect>& neighbours) const
{
    QRect rect = designed_;
    if (!shown(this))
        return rect;
    const CaptionNeed need = captionNeed();
    // A caption needing 120 pixels in a control 80 wide asks for 40 more; with only 25 free, the
    // control grows by 25. A control without a caption need has length 0 and leaves just below.
    const int extra = need.length - (need.growth == CaptionGrowth::Down ? rect.height() : rect.width());
    if (extra <= 0)
        return rect;
    switch (need.growth) {
    case CaptionGrowth::None:
        break;
    case CaptionGrowth::Right:
        rect.setRight(rect.right() + std::min(extra, roomRight(rect, bounds, neighbours)));
        break;
    case CaptionGrowth::Left:
        rect.setLeft(rect.left() - std::min(extra, roomLeft(rect, bounds, neighbours)));
        break;
    case CaptionGrowth::Both: {
        // Half to each side while there is room, the rest to the side that has it.
        const int right = roomRight(rect, bounds, neighbours);
        const int left = roomLeft(rect, bounds, neighbours);
        // With 40 extra, 100 free on the left and 5 on the right, the left first takes 20, the
        // right 5, and the left then rises to 35. An odd pixel goes to the right when there is
        // room.
        int toLeft = std::min(extra / 2, left);
        const int toRight = std::min(extra - toLeft, right);
        toLeft = std::min(extra - toRight, left);
        rect.adjust(-toLeft, 0, toRight, 0);
        break;
    }
    case CaptionGrowth::Down:
        rect.setBottom(rect.bottom() + std::min(extra, roomBelow(rect, bounds, neighbours)));
        break;
    }
    return rect;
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
    // Kept apart from the widget, whose own visibility also depends on its parents. The fit
    // follows because hiding a control frees its room for the neighbours.
    visible_ = visible;
    if (widget_) {
        widget_->setVisible(visible);
        container_.requestCaptionFit();
    }
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

// The getters read the designed rectangle, so a caption's growth never shows in them; a control
// without a widget reads 0.
double Control::Left() const
{
    return widget_ ? toTwipsX(designed_.x()) : 0;
}

double Control::Top() const
{
    return widget_ ? toTwipsY(designed_.y()) : 0;
}

double Control::Width() const
{
    return widget_ ? toTwipsX(designed_.width()) : 0;
}

double Control::Height() const
{
    return widget_ ? toTwipsY(designed_.height()) : 0;
}

void Control::setLeft(double left)
{
    // The other three values come from designed_ and not from the widget, or a grown width would
    // become the designed one.
    if (widget_)
        setPixelGeometry(toPixelsX(left), designed_.y(), designed_.width(), designed_.height());
}

void Control::setTop(double top)
{
    if (widget_)
        setPixelGeometry(designed_.x(), toPixelsY(top), designed_.width(), designed_.height());
}

void Control::setWidth(double width)
{
    if (widget_)
        setPixelGeometry(designed_.x(), designed_.y(), toPixelsX(width), designed_.height());
}

void Control::setHeight(double height)
{
    if (widget_)
        setPixelGeometry(designed_.x(), designed_.y(), designed_.width(), toPixelsY(height));
}

void Control::Move(double left, double top, double width, double height)
{
    // All four values go in one call, so an override of setPixelGeometry sees a single change.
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
    // Widgets draw their text with different roles, so all three are set, and for the disabled
    // state as well.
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
    // A plain child widget shows its parent's background unless told to fill its own.
    widget_->setAutoFillBackground(true);
}

void Control::changeFont(const std::function<void(QFont&)>& change)
{
    if (!widget_)
        return;
    QFont font = widget_->font();
    change(font);
    widget_->setFont(font);
    // Another font changes the room the caption needs.
    captionChanged();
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

// The widget takes the designed place at once; a grown caption follows from the event
// loop, as every neighbour may have moved by then.
void Control::setPixelGeometry(int left, int top, int width, int height)
{
    // Setters that do not test for a widget themselves, such as Move, rely on this return.
    if (!widget_)
        return;
    // Negative sizes become 0.
    designed_ = QRect(left, top, std::max(0, width), std::max(0, height));
    widget_->setGeometry(designed_);
    container_.requestCaptionFit();
}

void Control::takeSize(int width, int height)
{
    if (!widget_)
        return;
    // The size is stored directly and not through the virtual setPixelGeometry, so an override of
    // that method can call takeSize without calling itself again. The designed position stays.
    designed_.setSize(QSize(std::max(0, width), std::max(0, height)));
    widget_->resize(designed_.size());
    container_.requestCaptionFit();
}

} // namespace forms
