// The menus a window owns, its menu bar and its window menu, and the keys that open
// them.

#include "platform/win32/MenuTracker.h"

#include "platform/win32/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>

namespace win32 {
namespace detail {
namespace {

struct WindowMenus {
    HMENU bar = 0;
    HMENU windowMenu = 0;
    QPointer<MenuBarWidget> barWidget;
};

std::map<HWND, WindowMenus>& windowMenus()
{
    static std::map<HWND, WindowMenus> map;
    return map;
}

bool hasWindowMenu(const QWidget* widget)
{
    return widget && widget->isWindow() && !(widget->windowFlags() & Qt::FramelessWindowHint);
}

// The window's entry, made on first use and dropped with the window, whose menus go
// with it.
WindowMenus* menusOf(HWND hwnd)
{
    QWidget* widget = windowWidget(hwnd);
    if (!widget)
        return nullptr;
    auto it = windowMenus().find(hwnd);
    if (it == windowMenus().end()) {
        it = windowMenus().emplace(hwnd, WindowMenus{}).first;
        QObject::connect(widget, &QObject::destroyed, [hwnd] {
            const auto gone = windowMenus().find(hwnd);
            if (gone == windowMenus().end())
                return;
            const WindowMenus menus = gone->second;
            windowMenus().erase(gone);
            DestroyMenu(menus.bar);
            DestroyMenu(menus.windowMenu);
        });
    }
    return &it->second;
}

// The window menu's entries as the window's state allows them.
void prepareWindowMenu(const QWidget* window, HMENU menu)
{
    const bool maximized = window->isMaximized();
    const bool minimized = window->isMinimized();
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    const auto allow = [menu](UINT command, bool enabled) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    allow(SC_RESTORE, maximized || minimized);
    allow(SC_MOVE, !maximized);
    allow(SC_SIZE, !maximized && !minimized && !fixedSize);
    allow(SC_MINIMIZE, !minimized);
    allow(SC_MAXIMIZE, !maximized && !fixedSize);
    allow(SC_CLOSE, true);
}

// The bar of the nearest window around the widget, when one is shown.
MenuBarWidget* barAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (MenuBarWidget* bar = menuBarOf(windowOfWidget(w)); bar && bar->isVisible())
            return bar;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Alt with or without Shift. Ctrl+Alt is how Windows users type what AltGr gives
// elsewhere, and Meta belongs to the desktop.
bool altCombination(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
}

// The character an Alt combination types, also when the event carries no text; empty
// for keys that type nothing (Tab, the arrows, F4...).
QString letterOf(const QKeyEvent& event)
{
    if (!event.text().isEmpty())
        return event.text()[0].isPrint() && !event.text()[0].isSpace() ? event.text() : QString();
    // Below the special keys, a key's code is its character in upper case.
    const int key = event.key();
    if (key > ' ' && key <= 0xFFFF && QChar(key).isPrint())
        return QString(QChar(key)).toLower();
    return {};
}

// The keys of the menus, seen by the first widget that gets them, before that widget
// does. While a menu is open every key is the menu's. Otherwise, in a window with a
// menu bar or a window menu, an Alt combination is a system key, as on the system
// the programs were written for: Alt and a character goes to the bar's mnemonics
// (or nowhere), Alt+Space opens the window menu, and the focused control gets neither
// as text or as a toggle; Alt alone and F10 enter the bar. Every decision hangs on
// the key and the window only, so a key that travels up to the parents is decided
// the same way at each of them. Shortcuts run before: an Alt combination is only
// claimed ahead of them for Alt+Space and F10.
class MenuKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (MenuTracker* tracker = MenuTracker::active()) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (event->type() == QEvent::KeyPress) {
                    // The Alt that closes the menus does not enter the bar again.
                    if (key->key() == Qt::Key_Alt)
                        altClosed_ = true;
                    tracker->keyPress(*key);
                }
                event->accept();
                return true;
            }
            if (key(widget, *static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
            armed_ = nullptr;
            if (MenuTracker* tracker = MenuTracker::active(); tracker && !dynamic_cast<MenuView*>(widget))
                tracker->mousePress(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                                    static_cast<QMouseEvent*>(event)->button());
            return false;
        case QEvent::WindowDeactivate:
            armed_ = nullptr;
            return false;
        default:
            return false;
        }
    }

private:
    // Whether the key is the menus': taken here, the widget never sees it.
    bool key(QWidget* widget, const QKeyEvent& event)
    {
        QWidget* window = widget->window();
        const HWND hwnd = windowOfWidget(window);
        MenuBarWidget* bar = barAround(widget);
        const bool windowMenu = hwnd && hasWindowMenu(window);
        if (!bar && !windowMenu)
            return false;
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        const bool alt = altCombination(modifiers);
        const bool f10 = event.key() == Qt::Key_F10 && modifiers == Qt::NoModifier;
        const bool altSpace = alt && event.key() == Qt::Key_Space;
        if (event.type() == QEvent::ShortcutOverride) {
            // A shortcut may take the key before it is pressed: Alt was not alone.
            if (event.key() != Qt::Key_Alt)
                armed_ = nullptr;
            return (f10 && bar) || (altSpace && windowMenu);
        }
        if (event.key() == Qt::Key_Alt && altClosed_) {
            if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat())
                altClosed_ = false;
            return false;
        }
        if (event.type() == QEvent::KeyRelease) {
            if (event.key() != Qt::Key_Alt || event.isAutoRepeat() || armed_ != window)
                return false;
            armed_ = nullptr;
            return bar && MenuTracker::enterBar(bar);
        }
        if (event.key() == Qt::Key_Alt) {
            // Platforms differ on whether Alt's own press carries AltModifier.
            if (!event.isAutoRepeat())
                armed_ = (modifiers & ~Qt::AltModifier) == Qt::NoModifier ? window : nullptr;
            return false;
        }
        armed_ = nullptr;
        if (f10)
            return bar && MenuTracker::enterBar(bar);
        if (altSpace) {
            if (const HMENU menu = windowMenu ? GetSystemMenu(hwnd, FALSE) : 0) {
                prepareWindowMenu(window, menu);
                MenuTracker::openWindowMenu(hwnd, menu, window->mapToGlobal(QPoint(0, 0)));
            }
            return true;
        }
        if (!alt)
            return false;
        const QString letter = letterOf(event);
        if (letter.isEmpty())
            return false;
        // A letter no entry has goes nowhere, as the system's menus beep and drop it.
        if (bar)
            MenuTracker::barMnemonic(bar, letter);
        return true;
    }

    // The window in which Alt went down with nothing else since.
    QPointer<QWidget> armed_;
    bool altClosed_ = false;
};

} // namespace

MenuBarWidget* menuBarOf(HWND hwnd)
{
    const auto it = windowMenus().find(hwnd);
    return it == windowMenus().end() ? nullptr : it->second.barWidget.data();
}

void watchMenuKeys()
{
    static QPointer<MenuKeys> keys;
    if (!keys && qApp) {
        keys = new MenuKeys(qApp);
        qApp->installEventFilter(keys);
    }
}

} // namespace detail

using namespace detail;

HMENU GetMenu(HWND hwnd)
{
    const WindowMenus* menus = menusOf(hwnd);
    return menus && menuOf(menus->bar) ? menus->bar : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    WindowMenus* menus = menusOf(hwnd);
    if (!menus || (menu && !menuOf(menu)))
        return FALSE;
    menus->bar = menu;
    if (!menu) {
        if (MenuTracker* tracker = MenuTracker::active(); tracker && tracker->shows(menus->barWidget))
            tracker->cancel();
        if (menus->barWidget)
            menus->barWidget->detach();
        menus->barWidget = nullptr;
        return TRUE;
    }
    if (menus->barWidget)
        menus->barWidget->setMenu(menu);
    else
        menus->barWidget = new MenuBarWidget(hwnd, menu, windowWidget(hwnd));
    menus->barWidget->remeasure();
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    const WindowMenus* menus = menusOf(hwnd);
    if (!menus)
        return FALSE;
    // A caller that changes several entries redraws the bar after each; it is laid out
    // once they are done.
    if (menus->barWidget)
        menus->barWidget->remeasureSoon();
    return TRUE;
}

bool menuTracking()
{
    return MenuTracker::active() != nullptr;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WindowMenus* menus = menusOf(hwnd);
    if (!menus || !hasWindowMenu(windowWidget(hwnd)))
        return 0;
    if (revert) {
        DestroyMenu(menus->windowMenu);
        menus->windowMenu = 0;
        return 0;
    }
    if (!menuOf(menus->windowMenu))
        menus->windowMenu = createWindowMenu();
    return menus->windowMenu;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*)
{
    return MenuTracker::trackPopup(menu, flags, QPoint(x, y), hwnd);
}

} // namespace win32
