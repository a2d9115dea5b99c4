#pragma once

// The widgets that show menus: a window's menu bar and the popup windows. Each keeps
// its layout and its pixels, draws an entry again when its highlight changes, and hands
// mouse input to the tracker. Not for callers; tests reach them through menuBarOf and
// openPopups.

#include "platform/win32/MenuLayout.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace win32::detail {

// What MenuBarWidget and MenuPopup share: a menu shown for an owner window.
class MenuView : public QWidget {
public:
    MenuView(HWND owner, HMENU menu, QWidget* parent, Qt::WindowFlags flags);
    ~MenuView() override;

    HWND owner() const { return owner_; }
    HMENU menu() const { return menu_; }
    // Lays the menu out first when it changed since the last time.
    const MenuLayout& layout() const;
    int highlight() const { return highlight_; }
    // Draws the entry that loses the highlight and the one that gets it.
    void setHighlight(int index);
    // The entry's rectangle in this widget's pixels.
    QRect itemRect(int index) const;
    // Lays the menu out again (measuring what has no size yet) and draws all of it.
    void refresh();
    // Lays the menu out again now if it changed since the last time.
    void refreshIfChanged();

protected:
    virtual MenuLayout layOut() = 0;
    // After a refresh whose size differs from the last one.
    virtual void sizeChanged() {}
    // When the menu is marked changed, before it is laid out again.
    virtual void marked() {}
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void setMenuHandle(HMENU menu) { menu_ = menu; }
    // A hidden view shows no menu and keeps no pixels (no GDI objects) until it is
    // given another menu of its owner's, laid out and drawn from scratch.
    void retire();
    void reuseFor(HMENU menu);
    // Marks the menu changed and lays it out from the event loop, or before then when
    // its layout is asked for; a burst of changes is laid out once.
    void refreshSoon();

private:
    void menuChanged(HMENU menu);

    MenuCanvas& canvas();

    HWND owner_;
    HMENU menu_;
    MenuLayout layout_;
    std::unique_ptr<MenuCanvas> canvas_;
    int highlight_ = -1;
    bool dirty_ = true;
    bool refreshing_ = false;
    bool refreshPending_ = false;
    int observer_ = 0;
};

class MenuBarWidget : public MenuView {
public:
    // A child of host when host is no QMainWindow (see Menu.h).
    MenuBarWidget(HWND owner, HMENU menu, QWidget* host);

    void setMenu(HMENU menu);
    // SetMenu: every owner-drawn entry is measured again, now.
    void remeasure();
    // DrawMenuBar: the same, once the caller's changes are over.
    void remeasureSoon();
    // SetMenu(hwnd, 0): gives the host its room back and goes.
    void detach();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    MenuLayout layOut() override;
    void sizeChanged() override;
    void marked() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInHost();

    QPointer<QWidget> host_;
    bool inMainWindow_ = false;
    int hostTopMargin_ = 0;
};

class MenuPopup : public MenuView {
public:
    // A popup of the owner's that was dismissed, if one waits, else a new one: a window
    // shown again opens faster than a new one, as a QMenu's does.
    static MenuPopup* open(HWND owner, HMENU menu);

    // Closes the popup without telling the tracker, which asked for it.
    void dismiss();

protected:
    MenuLayout layOut() override;
    void sizeChanged() override;
    void closeEvent(QCloseEvent* event) override;

private:
    MenuPopup(HWND owner, HMENU menu);

    bool dismissing_ = false;
};

// The bar widget SetMenu gave the window, if any.
MenuBarWidget* menuBarOf(HWND hwnd);
// The popups of the menu being tracked, outermost first.
std::vector<MenuPopup*> openPopups();

} // namespace win32::detail
