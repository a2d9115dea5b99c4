#pragma once

// Menu tracking: the one open menu of the program, from the bar entry or popup where it
// started down to the deepest open submenu, driven by the mouse and the keyboard, with
// the messages it sends its owner window. Not for callers.

#include "platform/win32/MenuViews.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace win32::detail {

class MenuTracker : public QObject {
public:
    static MenuTracker* active();

    // A press on a menu view: the tracker's, or the start of tracking its bar.
    static void mousePressed(MenuView* view, QPoint global, Qt::MouseButton button);
    // Alt alone or F10: the bar's first entry highlighted, nothing open.
    static bool enterBar(MenuBarWidget* bar);
    // Alt and a letter: the bar entry of that mnemonic opened or chosen.
    static bool barMnemonic(MenuBarWidget* bar, const QString& text);
    // Alt+Space: the window menu at the window's top-left corner.
    static bool openWindowMenu(HWND owner, HMENU windowMenu, QPoint global);
    // TrackPopupMenu: runs until the menu closes; returns what TrackPopupMenu returns.
    static BOOL trackPopup(HMENU menu, UINT flags, QPoint at, HWND owner);

    void mouseMove(QPoint global);
    void mousePress(QPoint global, Qt::MouseButton button);
    void mouseRelease(QPoint global, Qt::MouseButton button);
    void keyPress(const QKeyEvent& event);
    bool shows(const MenuView* view) const;
    std::vector<MenuPopup*> popups() const;
    // A popup closed by someone else (the window system): the menus close.
    void popupClosed(MenuPopup* popup);
    void cancel();

private:
    enum class Kind { Bar, Popup, WindowMenu };

    struct Level {
        HMENU menu = 0;
        QPointer<MenuView> view;
        bool bar = false;
    };

    struct Hit {
        int level = -1;
        int item = -1;
    };

    MenuTracker(Kind kind, HWND owner);
    ~MenuTracker() override;

    void startBar(MenuBarWidget* bar);
    bool startPopup(HMENU menu, QPoint at, UINT flags);

    const MenuItem* itemOf(size_t level, int index) const;
    int highlighted(size_t level) const;
    bool opensSubmenu(size_t level, int index) const;

    void select(size_t level, int index, bool mouse);
    void sendMenuSelect(size_t level, int index, bool mouse);
    bool open(size_t level, bool selectFirst);
    void closeFrom(size_t level);
    void activate(size_t level, int index, bool mouse, QPoint global);
    void finish(std::optional<UINT> chosen, LPARAM systemPlace = 0);

    Hit hit(QPoint global) const;
    int nextSelectable(size_t level, int from, int step) const;
    bool moveColumn(size_t level, int step);
    void switchBarEntry(int step);
    // A typed character: an entry of that mnemonic, or the owner's WM_MENUCHAR answer.
    bool typed(size_t level, const QString& text);
    bool buttonChooses(Qt::MouseButton button) const;

    Kind kind_;
    HWND owner_;
    std::vector<Level> levels_;
    bool returnCommand_ = false;
    bool rightButton_ = false;
    bool pressedOnBar_ = false;
    bool finished_ = false;
    // TrackPopupMenu's: where the choice goes, and that the menu has closed.
    std::optional<UINT>* result_ = nullptr;
    bool* done_ = nullptr;
    QEventLoop* loop_ = nullptr;
    QTimer hover_;
    size_t hoverLevel_ = 0;
    int hoverItem_ = -1;
    int observer_ = 0;
};

} // namespace win32::detail
