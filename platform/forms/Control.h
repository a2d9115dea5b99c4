#pragma once

// Controls: what every control of a form has (Name, Index, Tag, Visible, Enabled,
// position and size in twips, ToolTipText), the containers that hold them (the form,
// frames, picture boxes, tab pages) and control arrays.
//
// A form declares its controls as members, in the order of its Controls collection;
// each is constructed with its container and name, and a member of a control array
// also with its index:
//
//     forms::Frame frmItems{*this, "frmItems"};
//     forms::ListBox lstItem{frmItems, "lstItem"};
//     forms::ControlArray<forms::PictureBox> picPrev{frmPreview, "picPrev", 10};
//
// The form's constructor then sets their design-time properties.

#include "platform/forms/Errors.h"
#include "platform/forms/Event.h"
#include "platform/win32/Types.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

class Control;
class Form;

namespace detail {
class CaptionFitter;
}

// Twips and screen pixels; a position in pixels is the nearest whole pixel.
int toPixelsX(double twips);
int toPixelsY(double twips);
double toTwipsX(int pixels);
double toTwipsY(int pixels);

// Colours as the programs keep them: red in the lowest byte, then green, then blue.
QColor qColorOf(long colour);
long colorValueOf(const QColor& colour);

// The font forms are designed in, which their controls take unless they set their
// own: 8 points of Liberation Sans, of all the fonts here the closest in width to the
// original platform's dialog font that the design's sizes were made for (the
// desktop's usual sans serif is much wider).
QFont designFont();

// Scale modes of forms, picture boxes and user controls.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

// An object with a scale mode (forms, picture boxes, user controls): its positions
// and sizes are in that mode, and ScaleX/ScaleY convert between modes. Only twips
// and pixels are kept; another mode is refused with error 380.
class Scalable {
public:
    virtual ~Scalable() = default;
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    double ScaleX(double value, int fromScale, int toScale) const;
    double ScaleY(double value, int fromScale, int toScale) const;

protected:
    // Pixels and the object's own mode.
    double fromPixelsX(int pixels) const { return ScaleX(pixels, vbPixels, scaleMode_); }
    double fromPixelsY(int pixels) const { return ScaleY(pixels, vbPixels, scaleMode_); }

private:
    int scaleMode_ = vbTwips;
};

// Something that holds controls: their widgets are children of containerWidget(),
// and their positions count from its top-left corner. A control joins its form's
// Controls collection, except one that a user control is made of (a constituent).
//
// A caption wider than its control (the design's sizes were made for narrower
// letters) makes that control grow into the free room beside it, up to the nearest
// visible neighbour or the container's edge (captionBounds); the container places its
// controls so once the event loop is back after any change of a caption, a font, a
// place or a visibility among them, or of its own size.
class Container {
public:
    virtual ~Container();
    virtual QWidget* containerWidget() const = 0;
    virtual Form& containerForm() const = 0;
    virtual void adopt(Control* control);
    virtual void release(Control* control);

    // The room its controls may grow into, in containerWidget()'s pixels.
    virtual QRect captionBounds() const;
    void requestCaptionFit();
    // Places its controls at once: each at its designed place, and each whose
    // caption needs more room grown into the free room, in creation order.
    void fitCaptions();

private:
    friend class Control;
    std::vector<Control*> members_; // every control in it, constituents too
    QPointer<detail::CaptionFitter> fitter_;
};

// Which way a control's caption takes more room: the side its text runs to.
enum class CaptionGrowth { None, Right, Left, Both, Down };

// The width (Right, Left, Both) or height (Down) the caption needs.
struct CaptionNeed {
    CaptionGrowth growth = CaptionGrowth::None;
    int length = 0;
};

// What has a window of its own: forms, picture boxes, user controls.
class Windowed {
public:
    virtual ~Windowed() = default;
    virtual win32::HWND hwnd() const = 0;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    // The index in its control array; error 343 for a control of no array.
    int Index() const;
    bool isArrayMember() const { return index_.has_value(); }
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // The form the control belongs to.
    Form& Parent() const;
    Container& container() const { return container_; }

    // As set: a control inside a hidden frame or form still reads as visible.
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // Outer position and size in twips, relative to the container, as the program
    // gave them (or the control took them to fit its text or picture): a caption's
    // growth into free room is not counted.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void Move(double left, double top, double width, double height);

    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);

    // Text and face colours, and the font of the control's text.
    virtual long ForeColor() const;
    virtual void setForeColor(long colour);
    virtual long BackColor() const;
    virtual void setBackColor(long colour);
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontUnderline(bool underline);

    // The control's widget; nullptr for one that has none (timer, image list, common
    // dialog, menu).
    QWidget* widget() const { return widget_; }

    // The form has been loaded, or is being unloaded: the control starts or stops
    // what it does on its own.
    virtual void formLoaded() {}
    virtual void formUnloading() {}

protected:
    Control(Container& container, QString name, std::optional<int> index, QWidget* widget);

    void changeFont(const std::function<void(QFont&)>& change);

    // Pixel geometry changes go through here, so controls that size their contents
    // can follow.
    virtual void setPixelGeometry(int left, int top, int width, int height);
    // A control that sizes itself to its text or picture: the size counts as given.
    void takeSize(int width, int height);
    const QRect& designedGeometry() const { return designed_; }

    // The room the caption needs and the side it takes it on; none for a control
    // without a caption or one that sizes itself.
    virtual CaptionNeed captionNeed() const { return {}; }
    // The caption, font or way of showing it changed: the container places it again.
    void captionChanged() { container_.requestCaptionFit(); }

private:
    friend class Container;
    // Where the control goes: its designed rectangle, grown into the room the
    // neighbours leave within the bounds when its caption needs more.
    QRect grownGeometry(const QRect& bounds, const std::vector<QRect>& neighbours) const;

    Container& container_;
    QString name_;
    std::optional<int> index_;
    QString tag_;
    QString toolTip_;
    bool visible_ = true;
    bool enabled_ = true;
    QPointer<QWidget> widget_;
    QRect designed_;
};

// A control array: members 0 to count - 1, all in one container, created in index
// order. Event procedures are given once for the array and receive the member's
// Index first:
//
//     picPrev.on(&forms::PictureBox::Click, [this](int Index) { picPrev_Click(Index); });
template <class T>
class ControlArray {
public:
    template <class Parent>
    ControlArray(Parent& parent, const QString& name, int count)
    {
        for (int index = 0; index < count; ++index)
            members_.push_back(std::make_unique<T>(parent, name, index));
    }

    // The member with that index; error 340 when there is none.
    T& operator()(int index) const
    {
        if (index < 0 || index >= Count())
            raiseError(errNoSuchArrayElement, {}, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return *members_[static_cast<size_t>(index)];
    }
    T& operator[](int index) const { return (*this)(index); }

    int Count() const { return static_cast<int>(members_.size()); }
    int LBound() const { return 0; }
    int UBound() const { return Count() - 1; }

    template <typename... Args, typename Procedure>
    void on(Event<Args...> T::*event, Procedure procedure)
    {
        for (int index = 0; index < Count(); ++index)
            (members_[static_cast<size_t>(index)].get()->*event) = [procedure, index](Args... args) {
                procedure(index, std::forward<Args>(args)...);
            };
    }

    auto begin() const { return Iterator{members_.begin()}; }
    auto end() const { return Iterator{members_.end()}; }

private:
    struct Iterator {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T& operator*() const { return **it; }
        Iterator& operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return it != other.it; }
    };

    std::vector<std::unique_ptr<T>> members_;
};

} // namespace forms
