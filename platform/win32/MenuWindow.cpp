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

// The letter of Alt and a letter key, also when the event carries no text.
QString letterOf(const QKeyEvent& event)
{
    if (!event.text().isEmpty())
        return event.text()[0].isPrint() && !event.text()[0].isSpace() ? event.text() : QString();
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key)).toLower();
    return {};
}

// The keys of the menus, seen before any widget gets them: while a menu is open every
// key is the menu's; otherwise Alt alone, F10, Alt and a letter and Alt+Space.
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
            // A key nobody took travels up to the window; it is looked at once, by the
            // window or by the widget that carries a menu bar.
            if (!widget->isWindow() && !menuBarOf(windowOfWidget(widget)))
                return false;
            return key(widget, *static_cast<QKeyEvent*>(event));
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
    bool key(QWidget* widget, QKeyEvent& event)
    {
        QWidget* window = widget->window();
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        const bool alt = modifiers == Qt::AltModifier;
        const bool f10 = event.key() == Qt::Key_F10 && modifiers == Qt::NoModifier;
        const bool altSpace = event.key() == Qt::Key_Space && alt;
        if (event.type() == QEvent::ShortcutOverride) {
            // Ours before any shortcut of the window's.
            if ((f10 && barAround(widget)) || (altSpace && hasWindowMenu(window) && windowOfWidget(window))) {
                event.accept();
                return true;
            }
            return false;
        }
        if (event.key() == Qt::Key_Alt && altClosed_) {
            if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat())
                altClosed_ = false;
            return false;
        }
        if (event.type() == QEvent::KeyRelease) {
            if (event.key() == Qt::Key_Alt && !event.isAutoRepeat() && armed_ == window) {
                armed_ = nullptr;
                if (MenuBarWidget* bar = barAround(widget))
                    MenuTracker::enterBar(bar);
            }
            return false;
        }
        if (event.key() == Qt::Key_Alt) {
            // Platforms differ on whether Alt's own press carries AltModifier.
            if (!event.isAutoRepeat())
                armed_ = (modifiers & ~Qt::AltModifier) == Qt::NoModifier ? window : nullptr;
            return false;
        }
        armed_ = nullptr;
        if (f10) {
            MenuBarWidget* bar = barAround(widget);
            return bar && MenuTracker::enterBar(bar);
        }
        if (altSpace) {
            const HWND hwnd = windowOfWidget(window);
            const HMENU menu = GetSystemMenu(hwnd, FALSE);
            if (!menu)
                return false;
            prepareWindowMenu(window, menu);
            return MenuTracker::openWindowMenu(hwnd, menu, window->mapToGlobal(QPoint(0, 0)));
        }
        if (alt) {
            const QString letter = letterOf(event);
            MenuBarWidget* bar = barAround(widget);
            return bar && !letter.isEmpty() && MenuTracker::barMnemonic(bar, letter);
        }
        return false;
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
    if (menus->barWidget)
        menus->barWidget->remeasure();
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
