#include "platform/forms/Form.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Menu.h"
#include "platform/forms/UserControl.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace forms {

// The runtime's side of a form's life, for the functions of this unit.
struct FormLifecycle {
    static void load(Form& form) { form.load(); }
    static void site(Form& form) { form.siteUserControls(); }
    static void terminate(Form& form) { form.terminateUserControls(); }
    static void activate(Form& form);
    static void deactivate(Form& form);
    static bool& alive(Form& form) { return *form.alive_; }
    static QMainWindow* window(Form& form) { return form.window(); }
    static QEventLoop* modalLoop(Form& form) { return form.modalLoop_; }
};

namespace {

// Which form is active, as the runtime counts it: the one last shown or chosen by
// the user, unless a modal form is open over it.
struct Activation {
    // None of these pointers owns its form, so a form must be removed from all of them before it
    // is destroyed.
    Form* active = nullptr;
    std::vector<Form*> recent; // loaded forms, most recently active first
    std::vector<Form*> modal;  // open modal forms, innermost last
    Form* preferred = nullptr; // to become active at the posted activation
    // True while a posted activation is waiting, so several requests are answered by one call.
    bool posted = false;
};

Activation& activation()
{
    static Activation state;
    return state;
}

void forgetActivation(Form* form)
{
    Activation& a = activation();
    if (a.active == form)
        a.active = nullptr;
    if (a.preferred == form)
        a.preferred = nullptr;
    std::erase(a.recent, form);
    std::erase(a.modal, form);
}

// The form that becomes active when the active one goes: the innermost modal form,
// else the most recently active visible one.
Form* nextActive()
{
    Activation& a = activation();
    if (!a.modal.empty())
        return a.modal.back();
    for (Form* form : a.recent)
        if (form->loaded() && form->Visible())
            return form;
    return nullptr;
}

// Activation after a modal form closed or the active form went is delivered from the
// event loop, once the statement that caused it has finished: the preferred form
// when it is still shown, else the one nextActive() names if no form is active.
void postActivation(Form* preferred = nullptr)
{
    Activation& a = activation();
    // Recorded before the early return below, so a call that is already waiting uses the latest
    // preferred form.
    if (preferred)
        a.preferred = preferred;
    if (a.posted || !qApp)
        return;
    a.posted = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Activation& now = activation();
            // Reset before the activation, whose event procedure may hide its form and need to
            // post again.
            now.posted = false;
            Form* target = now.preferred && now.preferred->loaded() && now.preferred->Visible() ? now.preferred : nullptr;
            now.preferred = nullptr;
            // When the preferred form is gone but another is active, nothing changes.
            if (!target && !now.active)
                target = nextActive();
            if (target)
                FormLifecycle::activate(*target);
        },
        Qt::QueuedConnection);
}

struct Registry {
    std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> loaded;
    // Retired forms not yet deleted; an entry turns null once Qt has deleted its object.
    std::vector<QPointer<QObject>> retiring;
};

Registry& registry()
{
    static Registry forms;
    return forms;
}

// An unloaded form waits here until Qt's event loop has left every handler that may
// still run inside it: a form often unloads itself from its own event procedure.
class RetiredForm : public QObject {
public:
    explicit RetiredForm(std::unique_ptr<Form> form)
        : form_(std::move(form))
    {
    }

private:
    std::unique_ptr<Form> form_;
};

void retire(Form* form)
{
    Registry& r = registry();
    const auto it = std::find_if(r.loaded.begin(), r.loaded.end(), [form](const auto& entry) {
        return entry.second.get() == form;
    });
    if (it == r.loaded.end())
        return;
    // Ownership moves out first, so erasing the entry does not destroy the form.
    auto* retired = new RetiredForm(std::move(it->second));
    r.loaded.erase(it);
    // Drops the entries Qt has dealt with since, so the list does not grow with every unload.
    std::erase_if(r.retiring, [](const QPointer<QObject>& gone) { return gone.isNull(); });
    r.retiring.push_back(retired);
    retired->deleteLater();
}

// Read when a form is constructed: one made between beginDesign() and endDesign() keeps userMode_
// false, even after the flag changes.
bool designing = false;

win32::NONCLIENTMETRICSA nonClientMetrics()
{
    win32::NONCLIENTMETRICSA metrics;
    // The size must be filled in before the call, because Windows recognises the structure's
    // layout by it.
    metrics.cbSize = sizeof(metrics);
    win32::SystemParametersInfoA(win32::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

} // namespace

void FormLifecycle::activate(Form& form)
{
    Activation& a = activation();
    // A form that is already active gets no second Activate event, and one unloaded in the
    // meantime gets none at all.
    if (programEnded() || !form.loaded() || a.active == &form)
        return;
    a.active = &form;
    // Moves the form to the front without listing it twice: activating C in A, B, C gives C, A, B.
    std::erase(a.recent, &form);
    a.recent.insert(a.recent.begin(), &form);
    // Raised last, when the state is complete, so a procedure that shows another form makes that
    // one active on top of this one.
    dispatch([&form] { form.Form_Activate(); });
}

void FormLifecycle::deactivate(Form& form)
{
    // Hiding a form that is not active leaves the active one alone.
    if (activation().active != &form)
        return;
    activation().active = nullptr;
    postActivation();
}

namespace detail {

// The form's window: activation, the close box and size changes become the form's.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form* form)
        : form_(form)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            form_->windowActivated();
        return QMainWindow::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!form_->loaded_ || programEnded())
            return event->accept();
        // The form hides itself when it unloads; Qt must not close it behind its back.
        event->ignore();
        // While its Unload event asks whether to go, that answer decides.
        if (!form_->unloading_)
            form_->closeRequested();
    }

    // Keys come here when the control with the focus did not take them.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (form_->dialogKey(*event))
            return event->accept();
        QMainWindow::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        // Resize events that arrive before the form is loaded do not reach the program.
        if (form_->loaded_ && !form_->unloading_)
            dispatch([this] { form_->Form_Resize(); });
    }

private:
    Form* form_;
};

// The client area, below the menu bar: the controls' container.
class ClientArea : public QWidget {
public:
    ClientArea(Form* form, QWidget* parent)
        : QWidget(parent)
        , form_(form)
    {
        // Qt fills the area with the palette's window colour, the one setBackColor() changes,
        // before Form_Paint draws on it.
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (form_->loaded_ && !form_->unloading_)
            dispatch([this] { form_->Form_Paint(); });
    }

private:
    Form* form_;
};

Form& instance(std::type_index type, FormFactory factory)
{
    if (Form* existing = loadedInstance(type))
        return *existing;
    std::unique_ptr<Form> created = factory();
    // The reference stays valid when the registry grows, since the vector moves its pointers and
    // not the forms.
    Form& form = *created;
    registry().loaded.emplace_back(type, std::move(created));
    FormLifecycle::load(form);
    return form;
}

Form* loadedInstance(std::type_index type)
{
    for (const auto& [loadedType, form] : registry().loaded)
        if (loadedType == type)
            return form.get();
    return nullptr;
}

int loadedFormCount()
{
    return static_cast<int>(registry().loaded.size());
}

void hideAllForms()
{
    for (const auto& entry : registry().loaded) {
        // Hides the window directly instead of through Hide(), so no other form is activated in
        // its place. Quitting the loops lets each waiting modal Show return.
        FormLifecycle::window(*entry.second)->hide();
        if (QEventLoop* loop = FormLifecycle::modalLoop(*entry.second))
            loop->quit();
    }
}

void destroyAllForms()
{
    Registry& r = registry();
    activation() = Activation{};
    // The forms are moved out first, so a destructor that looks in the registry finds it empty
    // instead of half destroyed.
    std::vector<std::unique_ptr<Form>> forms;
    for (auto& entry : r.loaded)
        forms.push_back(std::move(entry.second));
    r.loaded.clear();
    // All are marked dead before the first one is destroyed, so a window message arriving
    // meanwhile goes to the default procedure and not into a form.
    for (auto& form : forms)
        FormLifecycle::alive(*form) = false;
    forms.clear();
    // Deletes the retired forms the event loop has not reached; for the others the pointer is
    // null.
    for (const QPointer<QObject>& retired : r.retiring)
        delete retired.data();
    r.retiring.clear();
}

void beginDesign()
{
    designing = true;
}

void endDesign()
{
    designing = false;
}

std::shared_ptr<Form> designedForm(std::unique_ptr<Form> form)
{
    // A designed form gets its user controls sited but is not loaded: it has no menu bar built, no
    // Form_Load and no place in the registry.
    FormLifecycle::site(*form);
    return std::shared_ptr<Form>(form.release(), [](Form* designed) {
        // Terminate runs while the form is still whole, and resumeNext keeps a failure there from
        // leaving the deleter.
        resumeNext([designed] { FormLifecycle::terminate(*designed); });
        delete designed;
    });
}

} // namespace detail

Form::Form()
    : alive_(std::make_shared<bool>(true))
    , userMode_(!designing)
{
    window_ = std::make_unique<detail::FormWindow>(this);
    client_ = new detail::ClientArea(this, window_.get());
    // The controls take the design's font from the client area they stand in.
    client_->setFont(designFont());
    window_->setCentralWidget(client_);
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    const std::weak_ptr<bool> alive = alive_;
    hwnd_ = win32::createWindow(window_.get(), [this, alive](win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam,
                                                             win32::LPARAM lParam) {
        const std::shared_ptr<bool> living = alive.lock();
        if (!living || !*living)
            return win32::DefWindowProcA(hwnd, message, wParam, lParam);
        return windowProcedure(hwnd, message, wParam, lParam);
    });
    setBackColor(static_cast<long>(win32::GetSysColor(win32::COLOR_BTNFACE)));
}

Form::~Form()
{
    *alive_ = false;
    forgetActivation(this);
    // The controls have gone with the derived form; the window goes last.
    window_.reset();
}

win32::LRESULT Form::windowProcedure(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam)
{
    // Windows sends lParam 0 for a menu command and a control's handle otherwise. The menu's id is
    // the low word of wParam; an id that matches no menu goes on to the default procedure.
    if (message == win32::WM_COMMAND && lParam == 0) {
        if (Menu* menu = menuWithId(win32::LOWORD(wParam))) {
            dispatch([menu] { menu->Click(); });
            return 0;
        }
    }
    if (message == win32::WM_CLOSE) {
        dispatch([this] { Unload(); });
        // Returning here keeps the default procedure from destroying the window, so a Form_Unload
        // that cancels leaves it intact.
        return 0;
    }
    return win32::DefWindowProcA(hwnd, message, wParam, lParam);
}

void Form::load()
{
    siteUserControls();
    detail::buildMenuBar(*this);
    // The design's client area holds with the menu bar in place.
    applyClientSize();
    // Set before the controls start and Form_Load runs, because Show() and Unload() ignore a form
    // that is not loaded.
    loaded_ = true;
    // Iterates over a copy, so a control added during the calls does not invalidate the loop.
    for (Control* control : std::vector<Control*>(controls_))
        control->formLoaded();
    // While this is set, Show() posts the activation, and Activate follows Load instead of
    // interrupting it.
    loading_ = true;
    try {
        Form_Load();
    } catch (...) {
        // Reset on failure too, or later calls of Show() would go on postponing the activation.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

void Form::siteUserControls()
{
    for (Control* control : std::vector<Control*>(controls_))
        if (auto* userControl = dynamic_cast<UserControl*>(control))
            userControl->site();
}

void Form::terminateUserControls()
{
    if (terminated_)
        return;
    // Set before the loop, so neither a nested call nor one after a failure terminates a control
    // twice.
    terminated_ = true;
    for (Control* control : std::vector<Control*>(controls_))
        if (auto* userControl = dynamic_cast<UserControl*>(control))
            userControl->terminate();
}

QString Form::Caption() const
{
    return window_->windowTitle();
}

void Form::setCaption(const QString& caption)
{
    window_->setWindowTitle(caption);
}

int Form::nonClientWidth() const
{
    return borderStyle_ == BorderStyle::None ? 0 : 2 * std::max(1, nonClientMetrics().iBorderWidth);
}

int Form::nonClientHeight() const
{
    if (borderStyle_ == BorderStyle::None)
        return 0;
    const win32::NONCLIENTMETRICSA metrics = nonClientMetrics();
    // A caption of 22 and a border of 1 give 24. A border the system reports as 0 still counts as
    // 1.
    return metrics.iCaptionHeight + 2 * std::max(1, metrics.iBorderWidth);
}

QSize Form::outerPixels() const
{
    return QSize(window_->width() + nonClientWidth(), window_->height() + nonClientHeight());
}

void Form::setOuterPixels(QSize size)
{
    // With a non-client area of 2 by 24, an outer size of 300 by 200 leaves 298 by 176 inside. The
    // inner size does not fall below one pixel.
    const QSize inner(std::max(1, size.width() - nonClientWidth()), std::max(1, size.height() - nonClientHeight()));
    if (inner == window_->size())
        return;
    // A fixed window has equal minimum and maximum sizes, so a plain resize would be held to the
    // old size.
    if (borderStyle_ == BorderStyle::Sizable || borderStyle_ == BorderStyle::None)
        window_->resize(inner);
    else
        window_->setFixedSize(inner);
}

double Form::Left() const
{
    return toTwipsX(window_->x());
}

double Form::Top() const
{
    return toTwipsY(window_->y());
}

double Form::Width() const
{
    return toTwipsX(outerPixels().width());
}

double Form::Height() const
{
    return toTwipsY(outerPixels().height());
}

void Form::setLeft(double left)
{
    window_->move(toPixelsX(left), window_->y());
}

void Form::setTop(double top)
{
    window_->move(window_->x(), toPixelsY(top));
}

void Form::setWidth(double width)
{
    // An outer size set by the program replaces the design's client size, which load() would
    // otherwise apply again.
    designClient_.reset();
    setOuterPixels(QSize(toPixelsX(width), outerPixels().height()));
}

void Form::setHeight(double height)
{
    designClient_.reset();
    setOuterPixels(QSize(outerPixels().width(), toPixelsY(height)));
}

void Form::Move(double left, double top, double width, double height)
{
    designClient_.reset();
    window_->move(toPixelsX(left), toPixelsY(top));
    setOuterPixels(QSize(toPixelsX(width), toPixelsY(height)));
}

double Form::ScaleWidth() const
{
    // Applies a pending layout first; otherwise a menu bar or size changed just now would not show
    // in the client area's size yet.
    if (QLayout* layout = window_->layout())
        layout->activate();
    return fromPixelsX(client_->width());
}

// Laid out first, so that a menu bar whose entries changed has taken its new height.
double Form::ScaleHeight() const
{
    if (QLayout* layout = window_->layout())
        layout->activate();
    return fromPixelsY(client_->height());
}

void Form::setClientSize(double width, double height)
{
    // Remembered because the menu bar may not exist yet; load() applies the size again once it
    // does.
    designClient_ = QSize(toPixelsX(width), toPixelsY(height));
    applyClientSize();
}

void Form::applyClientSize()
{
    if (!designClient_)
        return;
    const QWidget* bar = window_->menuWidget();
    // isVisible() would be false for every child until the window is shown, so isHidden() is asked
    // instead.
    const int barHeight = bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
    // A client area of 400 by 300 under a bar of 22 needs 400 by 322 inside, and with a non-client
    // area of 2 by 24 an outer size of 402 by 346.
    const QSize inner = *designClient_ + QSize(0, barHeight);
    setOuterPixels(inner + QSize(nonClientWidth(), nonClientHeight()));
}

void Form::setBorderStyle(BorderStyle style)
{
    // The inner size is kept across the change, so the outer size follows the new frame.
    const QSize inner = window_->size();
    borderStyle_ = style;
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case BorderStyle::None:
        flags |= Qt::FramelessWindowHint;
        break;
    case BorderStyle::FixedDialog:
        flags |= Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::FixedSingle:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
        break;
    case BorderStyle::Sizable:
        break;
    }
    window_->setWindowFlags(flags);
    if (style == BorderStyle::Sizable || style == BorderStyle::None) {
        // Lifts the limits an earlier fixed style left behind, which would keep the window from
        // being resized.
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->resize(inner);
    } else {
        window_->setFixedSize(inner);
    }
}

long Form::BackColor() const
{
    return colorValueOf(client_->palette().color(QPalette::Window));
}

void Form::setBackColor(long colour)
{
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, qColorOf(colour));
    client_->setPalette(palette);
}

void Form::setIcon(const QImage& icon)
{
    window_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

QMainWindow* Form::window() const
{
    return window_.get();
}

QWidget* Form::containerWidget() const
{
    return client_;
}

Menu* Form::menuWithId(win32::WORD id) const
{
    for (Control* control : controls_)
        if (auto* menu = dynamic_cast<Menu*>(control); menu && menu->commandId() == id)
            return menu;
    return nullptr;
}

void Form::addControl(Control* control)
{
    controls_.push_back(control);
}

void Form::removeControl(Control* control)
{
    std::erase(controls_, control);
}

bool Form::Visible() const
{
    return window_->isVisible();
}

void Form::placeAtFirstShow()
{
    // Set for manual placement as well, so later shows leave the form where it is.
    shownOnce_ = true;
    if (startUpPosition_ == StartUpPosition::Manual)
        return;
    QRect area;
    const Form* owner = activation().active;
    // The active form serves as the owner. Without a visible one, the form is centred on the
    // primary screen.
    if (startUpPosition_ == StartUpPosition::CenterOwner && owner && owner != this && owner->Visible())
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize outer = outerPixels();
    // In an area of 1920 by 1040 at 0, 0, a form of 400 by 300 goes to 760, 370.
    window_->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void Form::Show(int style)
{
    if (!loaded_ || unloading_)
        return;
    const bool modal = style == vbModal;
    if (modal && Visible())
        raiseError(errFormAlreadyDisplayed);
    if (!shownOnce_)
        placeAtFirstShow();
    // Must come before show(), since Qt does not apply a changed modality to a window already
    // visible.
    window_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    window_->show();
    // The offscreen platform has no stacking and says so at every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window_->raise();
    window_->activateWindow();
    if (modal)
        activation().modal.push_back(this);
    if (loading_) {
        // Shown from its own Load: active once the Load is over.
        postActivation(this);
    } else {
        FormLifecycle::activate(*this);
    }
    // Asked again because the Activate procedure may already have hidden or unloaded the form, and
    // then nothing would be left to quit the loop.
    if (modal && loaded_ && Visible()) {
        QEventLoop loop;
        modalLoop_ = &loop;
        {
            detail::NestedLoop nested;
            loop.exec();
        }
        // The loop is about to go out of scope, and Hide() and Unload() must not reach it
        // afterwards.
        modalLoop_ = nullptr;
    }
    if (modal) {
        // Hide() leaves the form on the modal stack, so it is taken off here, before the posted
        // call asks nextActive() for a successor.
        std::erase(activation().modal, this);
        if (activation().active == this)
            activation().active = nullptr;
        postActivation();
    }
    // Leaves the calling procedure when the program ended during the wait, so the statements after
    // its Show do not run.
    if (programEnded() && detail::insideEventProcedure())
        throw detail::EndProgram{};
}

void Form::Refresh()
{
    if (!loaded_ || !window_->isVisible())
        return;
    {
        detail::NestedLoop nested;
        const QDeadlineTimer deadline(1000);
        while (window_->windowHandle() && !window_->windowHandle()->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    if (programEnded()) {
        if (detail::insideEventProcedure())
            throw detail::EndProgram{};
        return;
    }
    if (loaded_ && window_->isVisible())
        window_->repaint();
}

void Form::Hide()
{
    window_->hide();
    if (modalLoop_)
        modalLoop_->quit();
    FormLifecycle::deactivate(*this);
}

void Form::Unload()
{
    // Also ignores an Unload made from within Form_Unload.
    if (!loaded_ || unloading_)
        return;
    unloading_ = true;
    int cancel = 0;
    try {
        Form_Unload(cancel);
    } catch (...) {
        // A failed or cancelled unload resets the flag so the form can be unloaded later. After a
        // completed one it stays set.
        unloading_ = false;
        throw;
    }
    if (cancel != 0) {
        unloading_ = false;
        return;
    }
    // Cleared before the window is hidden, so events caused by hiding no longer reach the program.
    loaded_ = false;
    window_->hide();
    if (modalLoop_)
        modalLoop_->quit();
    // Must precede forgetActivation(), which clears the active form; deactivate() would then find
    // nothing to replace and post no successor.
    FormLifecycle::deactivate(*this);
    forgetActivation(this);
    // The form leaves the loaded ones even when a control's Terminate fails.
    struct Retirement {
        Form* form;
        ~Retirement()
        {
            // Runs when Unload() is left, normally or by an exception. Retiring first means the
            // count reported next no longer includes this form.
            retire(form);
            detail::formsChanged(detail::loadedFormCount());
        }
    } retirement{this};
    // Controls stop their own activity before any user control is terminated.
    for (Control* control : std::vector<Control*>(controls_))
        control->formUnloading();
    terminateUserControls();
}

void Form::closeRequested()
{
    // The close box sends the window's Close command, once Qt has finished this close:
    // procedures in front of the form's own see it, the default procedure turns it
    // into WM_CLOSE, and the form's procedure unloads the form.
    win32::PostMessageA(hwnd_, win32::WM_SYSCOMMAND, win32::SC_CLOSE, 0);
}

bool Form::dialogKey(const QKeyEvent& event)
{
    if (!loaded_ || unloading_ || programEnded() || event.isAutoRepeat()
        || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!enter && event.key() != Qt::Key_Escape)
        return false;
    const std::vector<CommandButton*> buttons = buttonsOf(*this);
    CommandButton* target = nullptr;
    if (enter) {
        // A command button with the focus stands in for the default one.
        const QWidget* focus = QApplication::focusWidget();
        for (CommandButton* button : buttons)
            if (button->widget() == focus)
                target = button;
    }
    if (!target)
        for (CommandButton* button : buttons)
            if (enter ? button->Default() : button->Cancel()) {
                target = button;
                break;
            }
    if (!target || !target->widget()->isEnabled())
        return false;
    dispatch([target] { target->Click(); });
    return true;
}

void Form::windowActivated()
{
    if (programEnded() || !loaded_ || unloading_)
        return;
    const std::vector<Form*>& modal = activation().modal;
    // While modal forms are open, a click on another window does not make its form active; the
    // innermost modal one keeps that role.
    if (!modal.empty() && modal.back() != this)
        return;
    FormLifecycle::activate(*this);
}

void Unload(Form& form)
{
    form.Unload();
}

} // namespace forms
