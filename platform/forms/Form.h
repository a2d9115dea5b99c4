#pragma once

// Forms: Tavik's windows.
//
// A program's window is a class derived from forms::Form, named as the window is
// named, with its controls as members in the order of its Controls collection, their
// design-time properties set in its constructor, and its event procedures as member
// functions (the form's own events by overriding the virtual ones below):
//
//     class frmAbout : public forms::Form {
//     public:
//         frmAbout()
//         {
//             setCaption("O programu");
//             setClientSize(4800, 3600);
//             cmdOK.setCaption("OK");
//             cmdOK.Move(3480, 3000, 1215, 375);
//             cmdOK.Click = [this] { cmdOK_Click(); };
//         }
//         forms::Label lblTitle{*this, "lblTitle"};
//         forms::CommandButton cmdOK{*this, "cmdOK"};
//
//     private:
//         void Form_Load() override { ApplyLanguage(Language); }
//         void cmdOK_Click() { Unload(); }
//     };
//
// Each window exists once: forms::form<frmAbout>() is its one instance, created and
// loaded at the first reference (the controls are created, user controls read their
// properties, then Form_Load runs) and destroyed by unloading it; the next reference
// creates a fresh one.
//
// The runtime's order of events: Load when the form is created; Resize and Activate
// when it is shown, then Paint whenever it paints; Activate again whenever the user
// or the program makes another form active and this one becomes active again, and
// after a modal form shown over it closes (delivered once the modal Show has
// returned); Unload when it is unloaded, by the program, its close box or the window
// menu's Close. Closing the box of the last loaded form ends the program.
//
// The form's window is a QMainWindow with an HWND (win32::createWindow). Its own
// procedure turns WM_COMMAND from a menu or an accelerator into the menu control's
// Click, WM_CLOSE into an unload, and passes every other message to DefWindowProcA;
// procedures installed in front of it (SetWindowLongA) see the messages first.
// Return and Escape that no control takes go to the form's default and cancel
// buttons (CommandButton.h).

#include "platform/forms/Control.h"
#include "platform/forms/Program.h"
#include "platform/win32/Types.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QMainWindow;

namespace forms {

class Menu;
class UserControl;

constexpr int vbModeless = 0;
constexpr int vbModal = 1;

namespace detail {
class FormWindow;
class ClientArea;
} // namespace detail

class Form : public Container, public Scalable, public Windowed {
public:
    enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };
    enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2 };

    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QString Caption() const;
    void setCaption(const QString& caption);
    win32::HWND hwnd() const override { return hwnd_; }

    // The outer frame in twips (border, caption and menu bar included), as the
    // program's layout counts it: the client area is the rest.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void Move(double left, double top, double width, double height);
    // The client area in the form's scale mode; setClientSize (twips) sets it at design.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setClientSize(double width, double height);

    // The runtime has no MDI forms.
    bool isMDIForm() const { return false; }

    // Every control of the form, menus included, in creation order.
    const std::vector<Control*>& Controls() const { return controls_; }

    void Show(int style = vbModeless);
    void Hide();
    // Paints the shown form and its controls now, its Paint event included. A form just
    // shown first waits (a second at most, no user input taken) until the display shows
    // its window, which the original platform's Show did before it returned: so a
    // start-up form shows its face before its activation works on.
    void Refresh();
    void Unload();
    bool Visible() const;
    bool loaded() const { return loaded_; }

    // Design-time properties.
    void setBorderStyle(BorderStyle style);
    void setStartUpPosition(StartUpPosition position) { startUpPosition_ = position; }
    long BackColor() const;
    void setBackColor(long colour);
    void setIcon(const QImage& icon);

    // False while the form is on the designer's surface (designForm).
    bool userMode() const { return userMode_; }

    QMainWindow* window() const;
    QWidget* containerWidget() const override;
    Form& containerForm() const override { return const_cast<Form&>(*this); }

    // For the controls.
    void addControl(Control* control);
    void removeControl(Control* control);
    Menu* menuWithId(win32::WORD id) const;

protected:
    Form();

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Paint() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }

private:
    friend class detail::FormWindow;
    friend class detail::ClientArea;
    friend struct FormLifecycle;

    win32::LRESULT windowProcedure(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam);
    void load();
    void siteUserControls();
    void terminateUserControls();
    void placeAtFirstShow();
    void closeRequested();
    void windowActivated();
    bool dialogKey(const QKeyEvent& event);
    int nonClientWidth() const;
    int nonClientHeight() const;
    QSize outerPixels() const;
    void setOuterPixels(QSize size);
    void applyClientSize();

    std::unique_ptr<detail::FormWindow> window_;
    detail::ClientArea* client_ = nullptr;
    std::optional<QSize> designClient_; // the client area's size at design, until the program sizes the form
    win32::HWND hwnd_ = 0;
    std::vector<Control*> controls_;
    std::shared_ptr<bool> alive_;
    QEventLoop* modalLoop_ = nullptr;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    StartUpPosition startUpPosition_ = StartUpPosition::Manual;
    bool userMode_ = true;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool terminated_ = false;
    bool shownOnce_ = false;
};

// Unloads the form (its Unload event may refuse it).
void Unload(Form& form);

namespace detail {

using FormFactory = std::unique_ptr<Form> (*)();
// The loaded instance of that type, created and loaded by the factory when there is
// none.
Form& instance(std::type_index type, FormFactory factory);
Form* loadedInstance(std::type_index type);
int loadedFormCount();
void hideAllForms();
void destroyAllForms();
std::shared_ptr<Form> designedForm(std::unique_ptr<Form> form);
void beginDesign();
void endDesign();

} // namespace detail

// The form's one instance, created and loaded at the first reference.
template <class F>
F& form()
{
    return static_cast<F&>(detail::instance(typeid(F), [] { return std::unique_ptr<Form>(new F()); }));
}

template <class F>
bool isLoaded()
{
    return detail::loadedInstance(typeid(F)) != nullptr;
}

// A form as the designer has it: not loaded (no Form_Load), userMode() false, user
// controls placed anew or from their property bags. Terminate runs when the last
// reference goes.
template <class F>
std::shared_ptr<F> designForm()
{
    detail::beginDesign();
    std::unique_ptr<Form> created;
    try {
        created.reset(new F());
    } catch (...) {
        detail::endDesign();
        throw;
    }
    detail::endDesign();
    return std::static_pointer_cast<F>(detail::designedForm(std::move(created)));
}

// Starts the program with its start-up form shown and runs it to its end.
template <class F>
int run()
{
    return runProgram([] { form<F>().Show(); });
}

} // namespace forms
