// The menu bar widget and the popup windows.

#include "platform/win32/MenuViews.h"

#include "platform/win32/GdiObjects.h"
#include "platform/win32/MenuTracker.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

namespace win32::detail {

// Shows a menu as a bar or a popup, drawn into an off-screen canvas that painting copies, and
// passes pointer input to MenuTracker. A changed menu marks the view dirty; refresh then lays out
// and draws again, on a later turn of the event loop or sooner if the layout or a paint needs it.
// The bar sits in a main window's menu place or in a top margin it reserves in another host.
// Dismissed popups are emptied and kept for reuse by the same owner window.
MenuView::MenuView(HWND owner, HMENU menu, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , owner_(owner)
    , menu_(menu)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    observer_ = observeMenus([this](HMENU changed) { menuChanged(changed); });
}

MenuView::~MenuView()
{
    // The observer holds a bare pointer to this view and must not outlive it.
    stopObservingMenus(observer_);
}

void MenuView::setHighlight(int index)
{
    if (index == highlight_)
        return;
    const int previous = highlight_;
    highlight_ = index;
    // The old layout may no longer match the menu, so everything is drawn again, with the new
    // highlight, instead of the two entries.
    if (dirty_) {
        refresh();
        return;
    }
    drawMenuItem(canvas(), owner_, layout_, previous, false, ODA_SELECT);
    drawMenuItem(canvas(), owner_, layout_, index, true, ODA_SELECT);
    update();
}

const MenuLayout& MenuView::layout() const
{
    // Brings the layout up to date on demand. During a refresh the present layout is returned, so
    // a request made while measuring doesn't start another round.
    if (dirty_ && !refreshing_)
        const_cast<MenuView*>(this)->refresh();
    return layout_;
}

QRect MenuView::itemRect(int index) const
{
    const MenuLayout& laidOut = layout();
    if (index < 0 || static_cast<size_t>(index) >= laidOut.items.size())
        return {};
    return toQRect(laidOut.items[static_cast<size_t>(index)]);
}

void MenuView::refresh()
{
    // Measuring and drawing send messages; a change they make comes back here and is
    // taken up once this refresh is done.
    if (refreshing_) {
        dirty_ = true;
        return;
    }
    refreshing_ = true;
    const SIZE before = layout_.size;
    // Runs again as long as the owner changes the menu while it is measured or drawn, so the loop
    // ends with a layout and pixels that match the menu.
    do {
        dirty_ = false;
        layout_ = layOut();
        if (highlight_ >= static_cast<int>(layout_.items.size()))
            highlight_ = -1;
        drawMenu(canvas(), owner_, layout_, highlight_);
    } while (dirty_);
    refreshing_ = false;
    // Reported once, after the loop, so the widget isn't resized for the sizes in between.
    if (before.cx != layout_.size.cx || before.cy != layout_.size.cy)
        sizeChanged();
    update();
}

MenuCanvas& MenuView::canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<MenuCanvas>();
    return *canvas_;
}

void MenuView::retire()
{
    // With no handle, later changes to the old menu no longer reach this view. Clearing dirty_
    // also makes a refresh still waiting on the timer do nothing.
    menu_ = 0;
    layout_ = MenuLayout{};
    highlight_ = -1;
    dirty_ = false;
    canvas_.reset();
}

void MenuView::reuseFor(HMENU menu)
{
    menu_ = menu;
    // Nothing is measured yet; MenuTracker calls refresh before it reads the size.
    dirty_ = true;
}

void MenuView::refreshIfChanged()
{
    if (dirty_)
        refresh();
}

void MenuView::paintEvent(QPaintEvent* event)
{
    refreshIfChanged();
    QPainter painter(this);
    const QImage& pixels = canvas().image();
    const QRect drawn = event->rect() & pixels.rect();
    painter.drawImage(drawn, pixels, drawn);
    // The widget can be larger than its menu for a moment while it is resized.
    const QRegion beyond = QRegion(event->rect()) - drawn;
    if (!beyond.isEmpty()) {
        const QColor background = toQColor(GetSysColor(COLOR_MENU));
        for (const QRect& part : beyond)
            painter.fillRect(part, background);
    }
}

void MenuView::mousePressEvent(QMouseEvent* event)
{
    // Global coordinates are used because the tracker looks for the point in all open levels, not
    // just in the view that got the event.
    MenuTracker::mousePressed(this, event->globalPosition().toPoint(), event->button());
}

void MenuView::mouseMoveEvent(QMouseEvent* event)
{
    if (MenuTracker* tracker = MenuTracker::active())
        tracker->mouseMove(event->globalPosition().toPoint());
}

void MenuView::mouseReleaseEvent(QMouseEvent* event)
{
    if (MenuTracker* tracker = MenuTracker::active())
        tracker->mouseRelease(event->globalPosition().toPoint(), event->button());
}

bool MenuView::event(QEvent* event)
{
    // The desktop's font and colours are the menus' too.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::ApplicationPaletteChange)
        refreshSoon();
    return QWidget::event(event);
}

void MenuView::menuChanged(HMENU changed)
{
    if (changed == menu_)
        refreshSoon();
}

void MenuView::refreshSoon()
{
    // Set even when a refresh is running or pending, since that one takes up this change too.
    // Several changes in a row thus cost one refresh.
    dirty_ = true;
    marked();
    if (refreshPending_ || refreshing_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        // A paint or a layout request may have refreshed the view in the meantime.
        if (dirty_)
            refresh();
    });
}

MenuBarWidget::MenuBarWidget(HWND owner, HMENU menu, QWidget* host)
    : MenuView(owner, menu, host, Qt::Widget)
    , host_(host)
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(host)) {
        inMainWindow_ = true;
        mainWindow->setMenuWidget(this);
    } else {
        // The host's own top margin is kept as the base for every placement and is put back by
        // detach.
        hostTopMargin_ = host->contentsMargins().top();
        host->installEventFilter(this);
    }
    show();
}

void MenuBarWidget::setMenu(HMENU menu)
{
    // The tracker's level still names the old menu, so tracking ends before the handle changes.
    if (MenuTracker* tracker = MenuTracker::active(); tracker && tracker->shows(this))
        tracker->cancel();
    setMenuHandle(menu);
    setHighlight(-1);
}

void MenuBarWidget::remeasure()
{
    forgetMeasurements(menu());
    refresh();
}

void MenuBarWidget::remeasureSoon()
{
    forgetMeasurements(menu());
    refreshSoon();
}

void MenuBarWidget::detach()
{
    if (auto* mainWindow = qobject_cast<QMainWindow*>(host_.data()); mainWindow && inMainWindow_) {
        if (mainWindow->menuWidget() == this)
            mainWindow->setMenuWidget(nullptr); // which deletes this bar later
        else
            deleteLater();
        return;
    }
    if (host_) {
        host_->removeEventFilter(this);
        const QMargins margins = host_->contentsMargins();
        // Only the top margin goes back to its old value; the others are kept as they are now, in
        // case the host changed them.
        host_->setContentsMargins(margins.left(), hostTopMargin_, margins.right(), margins.bottom());
    }
    hide();
    deleteLater();
}

QSize MenuBarWidget::sizeHint() const
{
    return QSize(layout().size.cx, layout().size.cy);
}

QSize MenuBarWidget::minimumSizeHint() const
{
    // The bar sets no minimum width, so it doesn't keep the window from being made narrower.
    return QSize(0, layout().size.cy);
}

MenuLayout MenuBarWidget::layOut()
{
    // The host's width counts, because the bar itself may not have been resized to it yet.
    const int width = host_ ? host_->width() : this->width();
    return layOutBar(owner(), menu(), width);
}

void MenuBarWidget::sizeChanged()
{
    updateGeometry();
    placeInHost();
}

// The window's layout asks for the bar's size again, which lays the bar out first.
void MenuBarWidget::marked()
{
    updateGeometry();
}

void MenuBarWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A change of height alone needs no new layout.
    if (layout().size.cx != width())
        refresh();
}

void MenuBarWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden bar can't be tracked, so its menus close with it; this also covers detach, which
    // hides the bar.
    if (MenuTracker* tracker = MenuTracker::active(); tracker && tracker->shows(this))
        tracker->cancel();
}

bool MenuBarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && event->type() == QEvent::Resize)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void MenuBarWidget::placeInHost()
{
    if (inMainWindow_ || !host_)
        return;
    const QMargins margins = host_->contentsMargins();
    // Computed from the remembered margin, not the current one, or each call would add the bar's
    // height again. A margin of 6 and a bar of 20 give 26 every time.
    host_->setContentsMargins(margins.left(), hostTopMargin_ + static_cast<int>(layout().size.cy), margins.right(),
                              margins.bottom());
    setGeometry(0, 0, host_->width(), static_cast<int>(layout().size.cy));
    raise();
}

MenuPopup::MenuPopup(HWND owner, HMENU menu)
    : MenuView(owner, menu, nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    // Keeps Qt from replaying a press that closed the popup to the widget below, where it could
    // open the menu again.
    setAttribute(Qt::WA_NoMouseReplay);
}

namespace {

// Dismissed popups, hidden, each until its owner's window goes. Submenus open several
// at a time.
std::vector<QPointer<MenuPopup>>& sparePopups()
{
    static std::vector<QPointer<MenuPopup>> spares;
    // Spares deleted with their window are dropped on each call, so open can use every pointer
    // left.
    std::erase_if(spares, [](const QPointer<MenuPopup>& popup) { return popup.isNull(); });
    return spares;
}

constexpr size_t SparePopups = 4;

} // namespace

MenuPopup* MenuPopup::open(HWND owner, HMENU menu)
{
    std::vector<QPointer<MenuPopup>>& spares = sparePopups();
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        MenuPopup* popup = *spare;
        // A view keeps the owner it was made with, so a spare serves only that window.
        if (popup->owner() != owner)
            continue;
        spares.erase(spare);
        // Left set, it would hide the next close by the window system from the tracker.
        popup->dismissing_ = false;
        popup->reuseFor(menu);
        return popup;
    }
    auto* popup = new MenuPopup(owner, menu);
    // Kept no longer than the window whose menus it shows.
    if (QWidget* host = windowWidget(owner))
        connect(host, &QObject::destroyed, popup, [popup] { delete popup; });
    return popup;
}

void MenuPopup::dismiss()
{
    // Set before close, which runs closeEvent at once and would otherwise report a close from
    // outside and end the session.
    dismissing_ = true;
    close();
    retire();
    std::vector<QPointer<MenuPopup>>& spares = sparePopups();
    // Without its window a popup would never be asked for again, so it is deleted, as are those
    // beyond the limit.
    if (spares.size() < SparePopups && windowWidget(owner()))
        spares.emplace_back(this);
    else
        deleteLater();
}

MenuLayout MenuPopup::layOut()
{
    return layOutPopup(owner(), menu());
}

void MenuPopup::sizeChanged()
{
    resize(static_cast<int>(layout().size.cx), static_cast<int>(layout().size.cy));
}

void MenuPopup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!dismissing_)
        if (MenuTracker* tracker = MenuTracker::active())
            tracker->popupClosed(this);
}

} // namespace win32::detail
