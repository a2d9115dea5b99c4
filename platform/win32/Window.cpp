/*
 * Gives Qt widgets window handles and carries messages to numbered procedures. createWindow stores
 * a Window record under a new handle, registers its procedure and hooks the widget; the widget's
 * destruction runs forgetWindow, which takes the record out again. SendMessageA looks up the
 * window's current procedure number and runs it through CallWindowProcA, while PostMessageA goes
 * through Qt's event queue first and ends in SendMessageA. Windows, procedures and lent structures
 * sit in tables shared by the functions here, so a number is looked up on use instead of being
 * followed as a pointer.
 */
#include "platform/win32/Window.h"

#include "platform/win32/GdiObjects.h"
#include "platform/win32/MenuObjects.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <set>
#include <typeindex>
#include <vector>

#include <unistd.h>

namespace win32 {
namespace {

// ownProcedure stays as createWindow set it, so forgetWindow knows what to unregister. procedure
// is the head of the chain and the one SendMessageA runs; the two are equal until SetWindowLongA
// puts another number in front.
struct Window {
    QPointer<QWidget> widget;
    LONG ownProcedure = 0;
    LONG procedure = 0;
    DWORD threadId = 0;
    std::map<QByteArray, HANDLE> properties; // by lower-case name
    detail::WindowSurface surface;           // made on first use
};

HandleTable<Window>& windows()
{
    static HandleTable<Window> table(HandleKind::Window);
    return table;
}

// The way back from widget to handle. An entry must go when its widget does: announce() calls
// isWindow() on the keys, and a new widget at the same address would be taken for one that already
// has a window.
std::unordered_map<const QWidget*, HWND>& windowsByWidget()
{
    static std::unordered_map<const QWidget*, HWND> map;
    return map;
}

HandleTable<WindowProcedure>& procedures()
{
    static HandleTable<WindowProcedure> table(HandleKind::Procedure);
    return table;
}

HWND windowOf(const QWidget* widget)
{
    const auto it = windowsByWidget().find(widget);
    return it == windowsByWidget().end() ? 0 : it->second;
}

QByteArray propertyKey(LPCSTR name)
{
    return QByteArray(name).toLower();
}

// A posted message travels to the window's widget as an event, so Qt drops it when
// the widget goes first.
class PostedMessage : public QEvent {
public:
    // Qt hands out a fresh number at each registration, so the static keeps one for the whole run.
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    PostedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(eventType())
        , hwnd(hwnd)
        , message(message)
        , wParam(wParam)
        , lParam(lParam)
    {
    }

    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PostedMessageDelivery : public QObject {
public:
    using QObject::QObject;

    // Catches a posted message before the widget's own event() sees it. The cast relies on the
    // type check above it. Returning true ends the event here, and the procedure's result is
    // dropped.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != PostedMessage::eventType())
            return QObject::eventFilter(watched, event);
        const auto* posted = static_cast<PostedMessage*>(event);
        SendMessageA(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        return true;
    }
};

// The system tells top-level windows of changed fonts and metrics with
// WM_WININICHANGE; here the desktop's font, resolution and work area.
class SettingsWatch : public QObject {
public:
    explicit SettingsWatch(QObject* parent)
        : QObject(parent)
    {
        // A filter on the application object also sees events bound for other objects, hence the
        // test of watched in eventFilter. Screens already present are watched by the loop, later
        // ones through screenAdded.
        qApp->installEventFilter(this);
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, &SettingsWatch::watch);
    }

    // Observes and passes the event on. One theme change can raise the counter several times, once
    // for each object that is sent the event, so callers can only compare it for a difference.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange) {
            ++changes;
            announce();
        } else if (event->type() == QEvent::ThemeChange) {
            // The desktop's fonts may have changed with it (the title font does only so).
            ++changes;
        }
        return QObject::eventFilter(watched, event);
    }

    // Each change of the desktop's fonts or theme Qt has told of.
    static inline unsigned changes = 0;

private:
    // These changes send the message but leave the counter alone, which follows fonts and theme
    // only.
    void watch(QScreen* screen)
    {
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &SettingsWatch::announce);
        connect(screen, &QScreen::availableGeometryChanged, this, &SettingsWatch::announce);
    }

    // One message per burst of changes, once the change is complete.
    void announce()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before sending, so a change that comes up while the messages run schedules
            // another round.
            pending_ = false;
            // The handles are copied out first because a procedure may create or destroy windows
            // and so alter the map during the walk. A window destroyed earlier in the round is
            // stale by its turn, and SendMessageA answers 0 for it.
            std::vector<HWND> topLevel;
            for (const auto& [widget, hwnd] : windowsByWidget())
                if (widget->isWindow())
                    topLevel.push_back(hwnd);
            for (HWND hwnd : topLevel)
                SendMessageA(hwnd, WM_WININICHANGE, 0, 0);
        });
    }

    bool pending_ = false;
};

// The watch is a child of qApp and dies with it; the QPointer then reads null, so a later
// application gets a watch of its own. Without an application nothing is made and the next call
// tries again.
void watchSettings()
{
    static QPointer<SettingsWatch> watch;
    if (!watch && qApp)
        watch = new SettingsWatch(qApp);
}

// Runs from the widget's destroyed signal, when QPointers to it already read null; that is why the
// raw pointer is passed in, as a map key only. The window's own entry goes last because the record
// is read until then.
void forgetWindow(HWND hwnd, const QWidget* widget)
{
    Window* window = windows().get(hwnd);
    if (!window)
        return;
    procedures().remove(static_cast<HANDLE>(window->ownProcedure));
    detail::destroyWindowSurface(window->surface);
    windowsByWidget().erase(widget);
    windows().remove(hwnd);
}

// Makes the back buffer on first use, so a window that is never drawn into has none. Once the
// widget is gone no surface is made, and the callers hand out the 0 left in the record.
Window* surfacedWindow(HWND hwnd)
{
    Window* window = windows().get(hwnd);
    if (window && !window->surface.dc && window->widget)
        window->surface = detail::createWindowSurface(window->widget);
    return window;
}

// Depth first: a child with a window is returned before its own children are looked at, and a
// child without one is searched through. With a plain panel holding a windowed button, the button
// is found.
HWND firstChildWindow(const QWidget* widget)
{
    for (QObject* child : widget->children()) {
        const auto* childWidget = qobject_cast<QWidget*>(child);
        if (!childWidget)
            continue;
        if (HWND hwnd = windowOf(childWidget))
            return hwnd;
        if (HWND hwnd = firstChildWindow(childWidget))
            return hwnd;
    }
    return 0;
}

// A pointer lent out under a number, with the type it was lent as. The structure is not owned, so
// the lender keeps it alive until endLoan.
struct Loan {
    void* structure;
    std::type_index type;
};

HandleTable<Loan>& loans()
{
    static HandleTable<Loan> table(HandleKind::Structure);
    return table;
}

} // namespace

namespace detail {

// Starts the watch if need be, since changes before it exists are not counted.
unsigned desktopChanges()
{
    watchSettings();
    return SettingsWatch::changes;
}

HWND windowOfWidget(const QWidget* widget)
{
    return windowOf(widget);
}

LPARAM lend(void* structure, const std::type_info& type)
{
    return static_cast<LPARAM>(loans().add(std::make_shared<Loan>(Loan{structure, type})));
}

void endLoan(LPARAM number)
{
    loans().remove(static_cast<HANDLE>(number));
}

// The type must match exactly; a number lent as another structure gives null instead of a wrongly
// cast pointer.
void* borrowed(LPARAM number, const std::type_info& type)
{
    const Loan* loan = loans().get(static_cast<HANDLE>(number));
    return loan && loan->type == type ? loan->structure : nullptr;
}

} // namespace detail

HWND createWindow(QWidget* widget, WindowProcedure procedure)
{
    if (!widget || !procedure || windowOf(widget))
        return 0;
    watchSettings();
    detail::watchMenuKeys();
    auto window = std::make_shared<Window>();
    window->widget = widget;
    window->ownProcedure = static_cast<LONG>(procedures().add(std::make_shared<WindowProcedure>(std::move(procedure))));
    window->procedure = window->ownProcedure;
    window->threadId = static_cast<DWORD>(gettid());
    const HWND hwnd = windows().add(window);
    windowsByWidget().emplace(widget, hwnd);
    // The filter is the widget's child, so it needs no cleanup of its own.
    widget->installEventFilter(new PostedMessageDelivery(widget));
    QObject::connect(widget, &QObject::destroyed, [hwnd, widget] { forgetWindow(hwnd, widget); });
    return hwnd;
}

QWidget* windowWidget(HWND hwnd)
{
    const Window* window = windows().get(hwnd);
    return window ? window->widget.data() : nullptr;
}

HDC windowDC(HWND hwnd)
{
    const Window* window = surfacedWindow(hwnd);
    return window ? window->surface.dc : 0;
}

HBITMAP windowBitmap(HWND hwnd)
{
    const Window* window = surfacedWindow(hwnd);
    return window ? window->surface.bitmap : 0;
}

// The same rectangle serves as target and source, so the buffer's pixels land at their own
// coordinates and only the area is copied.
void paintWindow(HWND hwnd, QPainter& painter, const QRect& area)
{
    const Window* window = surfacedWindow(hwnd);
    if (!window)
        return;
    detail::Bitmap* buffer = detail::bitmaps().get(window->surface.bitmap);
    if (buffer)
        painter.drawImage(area, buffer->pixels(), area);
}

// Each function is registered once and its number remembered. forgetWindow removes only a window's
// own procedure, so these numbers outlive the windows that use them.
LONG procAddress(WNDPROC procedure)
{
    static std::map<WNDPROC, LONG> numbers;
    if (!procedure)
        return 0;
    auto it = numbers.find(procedure);
    if (it == numbers.end())
        it = numbers.emplace(procedure, static_cast<LONG>(procedures().add(std::make_shared<WindowProcedure>(procedure)))).first;
    return it->second;
}

// The replaced procedure stays registered, which lets the new one pass messages on. If the window
// runs 7 and 9 is set, 7 is returned; setting 7 again returns 9.
LONG SetWindowLongA(HWND hwnd, int index, LONG newLong)
{
    Window* window = windows().get(hwnd);
    if (!window || index != GWL_WNDPROC || !procedures().contains(static_cast<HANDLE>(newLong)))
        return 0;
    const LONG previous = window->procedure;
    window->procedure = newLong;
    return previous;
}

LRESULT CallWindowProcA(LONG procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Held for the call, so a window that goes while its procedure runs does not take
    // the running procedure with it.
    const std::shared_ptr<WindowProcedure> run = procedures().shared(static_cast<HANDLE>(procedure));
    return run ? (*run)(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    QWidget* widget = windowWidget(hwnd);
    if (!widget)
        return 0;
    if (message == WM_CLOSE) {
        // A closeEvent that reports itself as WM_CLOSE comes back here while the
        // close runs; the running close is its answer.
        static std::set<HWND> closing;
        // Only the outermost close gets past insert(). The handle is erased by value, so this
        // holds even if the widget is gone when close() returns.
        if (closing.insert(hwnd).second) {
            widget->close();
            closing.erase(hwnd);
        }
        return 0;
    }
    if (message != WM_SYSCOMMAND || !widget->isWindow())
        return 0;
    // The low four bits of a WM_SYSCOMMAND wParam are the system's own: 0xF012 masks to 0xF010,
    // SC_MOVE.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        widget->showMinimized();
        break;
    case SC_MAXIMIZE:
        widget->showMaximized();
        break;
    case SC_RESTORE:
        widget->showNormal();
        break;
    case SC_MOVE:
        // windowHandle() is null until the widget has a native window; the command then does
        // nothing.
        if (QWindow* handle = widget->windowHandle())
            handle->startSystemMove();
        break;
    case SC_SIZE:
        if (QWindow* handle = widget->windowHandle())
            handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = windows().get(hwnd);
    return window ? CallWindowProcA(window->procedure, hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = windows().get(hwnd);
    if (!window || !window->widget)
        return FALSE;
    // The queue takes ownership of the event. The procedure is looked up at delivery, so one set
    // after posting still gets the message.
    QCoreApplication::postEvent(window->widget, new PostedMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data)
{
    Window* window = windows().get(hwnd);
    if (!window || !name)
        return FALSE;
    // Setting a name again replaces its value, also when the letter case differs: "Face" and
    // "FACE" share one entry.
    window->properties[propertyKey(name)] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name)
{
    const Window* window = windows().get(hwnd);
    if (!window || !name)
        return 0;
    const auto it = window->properties.find(propertyKey(name));
    return it == window->properties.end() ? 0 : it->second;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name)
{
    Window* window = windows().get(hwnd);
    if (!window || !name)
        return 0;
    const auto it = window->properties.find(propertyKey(name));
    if (it == window->properties.end())
        return 0;
    const HANDLE data = it->second;
    window->properties.erase(it);
    return data;
}

BOOL IsWindow(HWND hwnd)
{
    return windows().contains(hwnd) ? TRUE : FALSE;
}

// The thread is the one that called createWindow. For a stale window both the result and
// *processId are 0.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    const Window* window = windows().get(hwnd);
    if (processId)
        *processId = window ? GetCurrentProcessId() : 0;
    return window ? window->threadId : 0;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

HWND GetWindow(HWND hwnd, UINT command)
{
    const QWidget* widget = windowWidget(hwnd);
    return widget && command == GW_CHILD ? firstChildWindow(widget) : 0;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    const QWidget* widget = windowWidget(hwnd);
    if (!widget || !point)
        return FALSE;
    const QPoint global = widget->mapToGlobal(QPoint(point->x, point->y));
    point->x = global.x();
    point->y = global.y();
    return TRUE;
}

SHORT GetAsyncKeyState(int key)
{
    // As a signed 16-bit number 0x8000 is -32768, so a test for a negative result works as well as
    // a test of the top bit.
    constexpr auto down = static_cast<SHORT>(0x8000);
    if (key == VK_LBUTTON)
        return QGuiApplication::mouseButtons() & Qt::LeftButton ? down : 0;
    return 0;
}

} // namespace win32
