// Tracking the open menu: highlight, submenus, choice, and the messages in the order
// the system sends them.

#include "platform/win32/MenuTracker.h"

#include "platform/text/CodePage.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace win32::detail {
namespace {

// Runs one menu session at a time, from its first message to the posted choice. levels_ is a
// stack: entry 0 is the bar or first popup, and each further entry is the submenu opened from the
// highlighted entry of the level before it. Mouse and key input becomes calls to select, open,
// closeFrom and activate, and finish ends the session and schedules the tracker's deletion.
// Sending messages, measuring and drawing can all run the owner's code, which may change menus or
// cancel the session, so finished_ and the stack are checked again afterwards.
MenuTracker* current = nullptr;

// How long the pointer rests on an entry before its submenu opens, as the desktop's
// menus wait.
constexpr int hoverDelay = 300;

QRect screenArea(QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    // A point in a gap between screens belongs to none of them, so the primary screen is used.
    // With no screen at all, the large rectangle lets placement go on.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 0x7FFF, 0x7FFF);
}

// Keeps the rectangle on the screen, moving it left and up where it sticks out.
QPoint fitted(QPoint at, QSize size, const QRect& area)
{
    // The outer max wins, so a menu larger than the area starts at its left or top edge and sticks
    // out on the far side. In an area from 0 to 1920, a menu 200 wide asked for at 1800 moves to
    // 1720.
    const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

// The letter after the first lone "&" of a plain entry's text, in upper case.
std::optional<QChar> mnemonicOf(const MenuItem& item)
{
    if (item.ownerDrawn() || item.separator())
        return std::nullopt;
    const QString text = ::text::fromAnsi(entryText(item.text).text);
    // Stopping one short of the end means a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
        // Steps over both halves of a doubled "&", so "Save && E&xit" gives X.
        ++i;
    }
    return std::nullopt;
}

} // namespace

MenuTracker* MenuTracker::active()
{
    return current;
}

MenuTracker::MenuTracker(Kind kind, HWND owner)
    : kind_(kind)
    , owner_(owner)
{
    // Set before the first message goes out, so that a handler trying to start another menu finds
    // this session active.
    current = this;
    hover_.setSingleShot(true);
    connect(&hover_, &QTimer::timeout, this, [this] {
        // The highlight may have moved on while the timer ran, so the submenu opens only if the
        // same entry is still highlighted on the same level.
        if (!finished_ && hoverLevel_ < levels_.size() && highlighted(hoverLevel_) == hoverItem_)
            open(hoverLevel_, false);
    });
    if (QWidget* widget = windowWidget(owner))
        connect(widget, &QObject::destroyed, this, [this] { cancel(); });
    // A menu destroyed while it is shown closes the menus.
    observer_ = observeMenus([this](HMENU changed) {
        // Only menus on the stack matter here; destroying a submenu that isn't open leaves the
        // session running.
        if (!menuOf(changed) && std::any_of(levels_.begin(), levels_.end(), [changed](const Level& level) { return level.menu == changed; }))
            cancel();
    });
}

MenuTracker::~MenuTracker()
{
    stopObservingMenus(observer_);
    // Deletion is deferred, so a newer tracker may already be current by now and must stay so.
    if (current == this)
        current = nullptr;
}

void MenuTracker::mousePressed(MenuView* view, QPoint global, Qt::MouseButton button)
{
    // A running session gets every press, including one on a bar; otherwise only a left press on a
    // bar entry starts one.
    if (current) {
        current->mousePress(global, button);
        return;
    }
    auto* bar = dynamic_cast<MenuBarWidget*>(view);
    if (!bar || button != Qt::LeftButton)
        return;
    // An entry changed a moment ago must not be hit where it was.
    bar->refreshIfChanged();
    const QPoint local = bar->mapFromGlobal(global);
    const int index = itemAt(bar->layout(), local.x(), local.y());
    const Menu* menu = menuOf(bar->menu());
    if (!menu || index < 0 || menu->items[static_cast<size_t>(index)].separator())
        return;
    // The tracker has no parent; finish schedules its deletion, so each path that creates one must
    // lead there.
    auto* tracker = new MenuTracker(Kind::Bar, bar->owner());
    tracker->startBar(bar);
    // The press that started the session is handed on to it, which highlights the entry and opens
    // its submenu.
    tracker->mousePress(global, button);
}

bool MenuTracker::enterBar(MenuBarWidget* bar)
{
    const Menu* menu = menuOf(bar->menu());
    // all_of is also true for an empty menu, so a bar with no entries is refused as well, and the
    // search below is sure to find one.
    if (current || !menu || std::all_of(menu->items.begin(), menu->items.end(), [](const MenuItem& item) { return item.separator(); }))
        return false;
    auto* tracker = new MenuTracker(Kind::Bar, bar->owner());
    tracker->startBar(bar);
    tracker->select(0, tracker->nextSelectable(0, -1, 1), false);
    return true;
}

bool MenuTracker::barMnemonic(MenuBarWidget* bar, const QString& text)
{
    if (current)
        return false;
    // The session starts before it is known whether the letter matches, because typed works on a
    // level and may have to ask the owner. Without a match it is finished again and false tells
    // the caller that the key wasn't used.
    auto* tracker = new MenuTracker(Kind::Bar, bar->owner());
    tracker->startBar(bar);
    if (tracker->typed(0, text))
        return true;
    tracker->finish(std::nullopt);
    return false;
}

bool MenuTracker::openWindowMenu(HWND owner, HMENU windowMenu, QPoint global)
{
    if (current)
        return false;
    auto* tracker = new MenuTracker(Kind::WindowMenu, owner);
    if (!tracker->startPopup(windowMenu, global, TPM_LEFTALIGN | TPM_TOPALIGN)) {
        // startPopup may have failed because the owner already cancelled; finish then returns at
        // once.
        tracker->finish(std::nullopt);
        return false;
    }
    tracker->select(0, tracker->nextSelectable(0, -1, 1), false);
    return true;
}

BOOL MenuTracker::trackPopup(HMENU menu, UINT flags, QPoint at, HWND owner)
{
    if (current || !menuOf(menu) || !IsWindow(owner))
        return FALSE;
    auto* tracker = new MenuTracker(Kind::Popup, owner);
    tracker->returnCommand_ = flags & TPM_RETURNCMD;
    tracker->rightButton_ = flags & TPM_RIGHTBUTTON;
    std::optional<UINT> chosen;
    bool done = false;
    // finish writes through these pointers to locals of this call, so this function must not
    // return while the session is still running.
    tracker->result_ = &chosen;
    tracker->done_ = &done;
    QEventLoop loop;
    tracker->loop_ = &loop;
    // The deferred deletion can happen inside the loop, so the tracker is reached only through
    // this guard afterwards.
    const QPointer<MenuTracker> running(tracker);
    if (!tracker->startPopup(menu, at, flags))
        tracker->finish(std::nullopt);
    // If the session ended while starting, quit was called on a loop that wasn't running and had
    // no effect; entering the loop now would wait for an end that has already come.
    if (!done)
        loop.exec();
    // The loop also ends when the program quits; the menu goes with it.
    if (running && !done)
        running->cancel();
    // Here the id itself is the result, so choosing an entry whose id is 0 looks the same as
    // choosing nothing.
    if (flags & TPM_RETURNCMD)
        return chosen ? static_cast<BOOL>(*chosen) : 0;
    return chosen ? TRUE : FALSE;
}

void MenuTracker::startBar(MenuBarWidget* bar)
{
    levels_.push_back(Level{bar->menu(), bar, true});
    connect(bar, &QObject::destroyed, this, [this] { cancel(); });
}

bool MenuTracker::startPopup(HMENU menu, QPoint at, UINT flags)
{
    // Sent before the menu is measured, so the owner can still fill or change it. The high word is
    // 1 for the window menu. The handler may also destroy the menu or end the session, hence the
    // check that follows.
    SendMessageA(owner_, WM_INITMENUPOPUP, menu, static_cast<LPARAM>(MAKELONG(0, kind_ == Kind::WindowMenu ? 1 : 0)));
    if (finished_ || !menuOf(menu))
        return false;
    auto* popup = MenuPopup::open(owner_, menu);
    // Measures now, because the placement below needs the size; an owner-drawn entry can run the
    // owner's code here.
    popup->refresh();
    if (finished_) {
        // The popup isn't on the stack yet, so finish didn't close it and it has to be dismissed
        // here.
        popup->dismiss();
        return false;
    }
    const QSize size = popup->size();
    // TPM_LEFTALIGN and TPM_TOPALIGN are zero and can't be tested; they are what remains when no
    // other flag is set.
    if (flags & TPM_CENTERALIGN)
        at.rx() -= size.width() / 2;
    else if (flags & TPM_RIGHTALIGN)
        at.rx() -= size.width();
    if (flags & TPM_VCENTERALIGN)
        at.ry() -= size.height() / 2;
    else if (flags & TPM_BOTTOMALIGN)
        at.ry() -= size.height();
    const QRect area = screenArea(at);
    // Opens upwards if the menu doesn't fit below but does fit above. In an area from 0 to 1040, a
    // menu 200 high at y 900 would end at 1100, so it starts at 700 instead.
    if (at.y() + size.height() > area.top() + area.height() && at.y() - size.height() >= area.top())
        at.ry() -= size.height();
    popup->move(fitted(at, size, area));
    popup->show();
    levels_.push_back(Level{menu, popup, false});
    return true;
}

const MenuItem* MenuTracker::itemOf(size_t level, int index) const
{
    if (level >= levels_.size() || index < 0)
        return nullptr;
    const Menu* menu = menuOf(levels_[level].menu);
    if (!menu || static_cast<size_t>(index) >= menu->items.size())
        return nullptr;
    // The pointer leads into the menu's own vector and holds only until the menu changes, so take
    // what you need from it before sending a message.
    return &menu->items[static_cast<size_t>(index)];
}

int MenuTracker::highlighted(size_t level) const
{
    if (level >= levels_.size() || !levels_[level].view)
        return -1;
    // The view holds the only record of the highlight; a level whose view is gone counts as having
    // none.
    return levels_[level].view->highlight();
}

bool MenuTracker::opensSubmenu(size_t level, int index) const
{
    const MenuItem* item = itemOf(level, index);
    // A greyed or disabled entry keeps its submenu shut, and so does a handle that no longer names
    // a menu.
    return item && !item->separator() && !item->inert() && menuOf(item->submenu);
}

void MenuTracker::select(size_t level, int index, bool mouse)
{
    // Selecting the highlighted entry again does nothing, which keeps its submenu open and spares
    // the owner a repeated WM_MENUSELECT.
    if (finished_ || level >= levels_.size() || highlighted(level) == index)
        return;
    // Open submenus belong to the old highlight and go before it moves.
    closeFrom(level + 1);
    hover_.stop();
    if (levels_[level].view)
        levels_[level].view->setHighlight(index);
    // Drawing may have made the owner close the menus.
    if (!finished_)
        sendMenuSelect(level, index, mouse);
}

// A submenu's owner entry counts as highlighted while nothing in the submenu is.
void MenuTracker::sendMenuSelect(size_t level, int index, bool mouse)
{
    if (index < 0) {
        // Goes up one level at most, since the parent's index is known to be 0 or more. On level 0
        // a cleared highlight sends nothing.
        if (level > 0 && highlighted(level - 1) >= 0)
            sendMenuSelect(level - 1, highlighted(level - 1), mouse);
        return;
    }
    const MenuItem* item = itemOf(level, index);
    if (!item)
        return;
    UINT flags = item->type | item->state | MF_HILITE;
    if (item->submenu)
        flags |= MF_POPUP;
    if (mouse)
        flags |= MF_MOUSESELECT;
    if (kind_ == Kind::WindowMenu)
        flags |= MF_SYSMENU;
    // The low word is the position for an entry with a submenu and the id for others: the third
    // entry sends 2 if it opens a submenu, but its id if it is a command.
    const WORD shown = item->submenu ? static_cast<WORD>(index) : LOWORD(item->id);
    SendMessageA(owner_, WM_MENUSELECT, MAKELONG(shown, static_cast<WORD>(flags)), static_cast<LPARAM>(levels_[level].menu));
}

bool MenuTracker::open(size_t level, bool selectFirst)
{
    const int index = highlighted(level);
    if (finished_ || !opensSubmenu(level, index))
        return false;
    // The handle is copied, as the entry itself may be gone after the message below.
    const HMENU submenu = itemOf(level, index)->submenu;
    if (levels_.size() > level + 1) {
        // The submenu is already showing, so it isn't announced or placed again; at most its first
        // entry gets the highlight.
        if (levels_[level + 1].menu == submenu) {
            if (selectFirst && highlighted(level + 1) < 0)
                select(level + 1, nextSelectable(level + 1, -1, 1), false);
            return true;
        }
        closeFrom(level + 1);
    }
    hover_.stop();
    SendMessageA(owner_, WM_INITMENUPOPUP, submenu,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(index), kind_ == Kind::WindowMenu ? 1 : 0)));
    // The owner may have changed the menus or closed them meanwhile.
    if (finished_ || !menuOf(submenu) || levels_.size() != level + 1 || highlighted(level) != index)
        return false;
    auto* popup = MenuPopup::open(owner_, submenu);
    popup->refresh();
    if (finished_ || levels_.size() != level + 1) {
        popup->dismiss();
        return false;
    }
    const MenuView* parent = levels_[level].view;
    const QRect item = parent->itemRect(index);
    const QSize size = popup->size();
    QPoint at;
    // From a bar the submenu drops below its entry, or ends at the entry's top edge if it would
    // pass the bottom of the screen.
    if (levels_[level].bar) {
        at = parent->mapToGlobal(QPoint(item.left(), item.top() + item.height()));
        const QRect area = screenArea(at);
        if (at.y() + size.height() > area.top() + area.height())
            at.ry() = parent->mapToGlobal(item.topLeft()).y() - size.height();
        at = fitted(at, size, area);
    } else {
        const int border = menuMetrics().border;
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        // Overlaps the parent by the border's width. With the parent at x 1700, 180 wide and a
        // border of 3, the submenu goes to 1877; if it is 150 wide and the screen ends at 1920, it
        // moves to the left side, at 1553.
        at = QPoint(origin.x() + parent->width() - border, origin.y() + item.top() - border);
        const QRect area = screenArea(at);
        if (at.x() + size.width() > area.left() + area.width())
            at.rx() = origin.x() - size.width() + border;
        at = fitted(at, size, area);
    }
    popup->move(at);
    popup->show();
    // The level must be on the stack before select is called, which ignores levels beyond its end.
    levels_.push_back(Level{submenu, popup, false});
    if (selectFirst)
        select(level + 1, nextSelectable(level + 1, -1, 1), false);
    return true;
}

void MenuTracker::closeFrom(size_t level)
{
    while (levels_.size() > level) {
        // Copied and popped before the view is touched, because clearing a highlight or closing a
        // popup can lead back here; the level is then already gone and isn't closed twice.
        const Level last = levels_.back();
        levels_.pop_back();
        if (!last.view)
            continue;
        // The bar stays on the window and loses only its highlight. Every other level holds a
        // MenuPopup, which the cast relies on.
        if (last.bar)
            last.view->setHighlight(-1);
        else
            static_cast<MenuPopup*>(last.view.data())->dismiss();
    }
}

void MenuTracker::activate(size_t level, int index, bool mouse, QPoint global)
{
    const MenuItem* item = itemOf(level, index);
    if (!item || item->separator() || item->inert())
        return;
    if (item->submenu) {
        select(level, index, mouse);
        // By keyboard the submenu opens with its first entry highlighted, by mouse with none.
        open(level, !mouse);
        return;
    }
    // The id is copied because finish sends messages that may change the menu.
    const UINT id = item->id;
    finish(id, mouse ? static_cast<LPARAM>(MAKELONG(static_cast<WORD>(global.x()), static_cast<WORD>(global.y()))) : 0);
}

void MenuTracker::finish(std::optional<UINT> chosen, LPARAM systemPlace)
{
    if (finished_)
        return;
    // Set first, since closing views and sending messages below can call finish again.
    finished_ = true;
    hover_.stop();
    stopObservingMenus(observer_);
    closeFrom(0);
    // Cleared before the owner hears that the menus closed, so its handler may already start a new
    // session.
    if (current == this)
        current = nullptr;
    // Flags of 0xFFFF with no menu handle tell the owner that the menus are closed.
    SendMessageA(owner_, WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
    if (result_)
        *result_ = chosen;
    if (chosen) {
        // The choice is posted, not sent, so the owner handles it from its queue and not inside
        // this call. With TPM_RETURNCMD nothing is posted and the id goes back through result_.
        if (kind_ == Kind::WindowMenu)
            PostMessageA(owner_, WM_SYSCOMMAND, *chosen, systemPlace);
        else if (!returnCommand_)
            PostMessageA(owner_, WM_COMMAND, LOWORD(*chosen), 0);
    }
    if (done_)
        *done_ = true;
    if (loop_)
        loop_->quit();
    // Callers further up the stack are still running in this object and go on to read finished_,
    // so it can't be deleted here.
    deleteLater();
}

bool MenuTracker::shows(const MenuView* view) const
{
    return std::any_of(levels_.begin(), levels_.end(), [view](const Level& level) { return level.view == view; });
}

std::vector<MenuPopup*> MenuTracker::popups() const
{
    std::vector<MenuPopup*> shown;
    for (const Level& level : levels_)
        if (!level.bar && level.view)
            shown.push_back(static_cast<MenuPopup*>(level.view.data()));
    return shown;
}

std::vector<MenuPopup*> openPopups()
{
    return current ? current->popups() : std::vector<MenuPopup*>{};
}

void MenuTracker::cancel()
{
    finish(std::nullopt);
}

void MenuTracker::popupClosed(MenuPopup*)
{
    // One popup closed from outside ends the whole session. Popups the tracker dismisses itself
    // don't report here.
    cancel();
}

MenuTracker::Hit MenuTracker::hit(QPoint global) const
{
    // Searches from the deepest level up, because a submenu overlaps its parent and lies on top. A
    // point inside a view but on no entry still gives that level, so it doesn't count as outside.
    for (size_t level = levels_.size(); level-- > 0;) {
        const MenuView* view = levels_[level].view;
        if (!view || !view->isVisible())
            continue;
        const QPoint local = view->mapFromGlobal(global);
        if (view->rect().contains(local))
            return Hit{static_cast<int>(level), itemAt(view->layout(), local.x(), local.y())};
    }
    return {};
}

int MenuTracker::nextSelectable(size_t level, int from, int step) const
{
    const Menu* menu = level < levels_.size() ? menuOf(levels_[level].menu) : nullptr;
    const int count = menu ? static_cast<int>(menu->items.size()) : 0;
    if (count == 0)
        return -1;
    // Moving back with no highlight starts from 0, so the first step wraps to the last entry;
    // starting from -1 would skip it.
    int index = from < 0 && step < 0 ? 0 : from;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder positive: among 4 entries, a step back from 0 gives 3.
        // The last try is the starting entry, so a lone selectable entry returns itself. Disabled
        // entries are not skipped.
        index = ((index + step) % count + count) % count;
        if (!menu->items[static_cast<size_t>(index)].separator())
            return index;
    }
    return -1;
}

bool MenuTracker::moveColumn(size_t level, int step)
{
    const MenuView* view = levels_[level].view;
    if (!view || view->layout().columns.size() < 2)
        return false;
    const MenuLayout& layout = view->layout();
    const int current = highlighted(level);
    const long column = current >= 0 ? static_cast<long>(layout.columnOf[static_cast<size_t>(current)]) : 0;
    const long target = column + step;
    // No column on that side: false lets keyPress close the submenu or move along the bar instead.
    if (target < 0 || target >= static_cast<long>(layout.columns.size()))
        return false;
    const LONG top = current >= 0 ? layout.items[static_cast<size_t>(current)].top : 0;
    int best = -1;
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const MenuItem* item = itemOf(level, static_cast<int>(i));
        if (!item || item->separator() || static_cast<long>(layout.columnOf[i]) != target)
            continue;
        // Takes the entry whose top is nearest to the current one, the earlier one on a tie. From
        // a top of 40, with entries at 3, 23 and 43, it picks the one at 43.
        if (best < 0 || std::abs(layout.items[i].top - top) < std::abs(layout.items[static_cast<size_t>(best)].top - top))
            best = static_cast<int>(i);
    }
    if (best < 0)
        return false;
    select(level, best, false);
    return true;
}

void MenuTracker::switchBarEntry(int step)
{
    const int next = nextSelectable(0, highlighted(0), step);
    if (next < 0)
        return;
    // Needed when the bar has one selectable entry: next is then the current one and select would
    // return without closing its submenu.
    closeFrom(1);
    select(0, next, false);
    open(0, true);
}

bool MenuTracker::typed(size_t level, const QString& text)
{
    // Modifier keys give no text and control characters aren't letters to look up.
    if (text.isEmpty() || !text[0].isPrint())
        return false;
    const QChar letter = text[0].toUpper();
    const Menu* menu = menuOf(levels_[level].menu);
    std::vector<int> matches;
    for (size_t i = 0; menu && i < menu->items.size(); ++i)
        if (mnemonicOf(menu->items[i]) == letter)
            matches.push_back(static_cast<int>(i));
    // A single match is chosen at once. If it is disabled, it is only highlighted, and the key
    // still counts as used.
    if (matches.size() == 1) {
        select(level, matches.front(), false);
        activate(level, matches.front(), false, {});
        return true;
    }
    if (matches.size() > 1) {
        // Several entries share the letter: each press highlights the next of them.
        const int current = highlighted(level);
        // The matches are in ascending order. With matches at 1, 4 and 6, a highlight on 4 moves
        // to 6, and one on 6 wraps to 1.
        const auto next = std::upper_bound(matches.begin(), matches.end(), current);
        select(level, next == matches.end() ? matches.front() : *next, false);
        return true;
    }
    // Tells the owner in WM_MENUCHAR whether the letter was typed in a popup or on the bar.
    UINT flags = levels_[level].bar ? 0 : MF_POPUP;
    if (kind_ == Kind::WindowMenu)
        flags |= MF_SYSMENU;
    const LRESULT answer = SendMessageA(owner_, WM_MENUCHAR, MAKELONG(text[0].unicode(), static_cast<WORD>(flags)),
                                        static_cast<LPARAM>(levels_[level].menu));
    // The owner closed the menus while answering, so the key is used up.
    if (finished_)
        return true;
    if (HIWORD(static_cast<DWORD>(answer)) != MNC_EXECUTE)
        return false;
    // The answer's low word is an entry's position, not its id; itemOf rejects one out of range.
    const int position = LOWORD(static_cast<DWORD>(answer));
    const MenuItem* item = itemOf(level, position);
    if (!item || item->separator())
        return false;
    select(level, position, false);
    activate(level, position, false, {});
    return true;
}

bool MenuTracker::buttonChooses(Qt::MouseButton button) const
{
    return button == Qt::LeftButton || (button == Qt::RightButton && rightButton_);
}

void MenuTracker::mouseMove(QPoint global)
{
    if (finished_ || levels_.empty())
        return;
    const Hit at = hit(global);
    const size_t deepest = levels_.size() - 1;
    if (at.level < 0) {
        // Off the menus only the deepest popup loses its highlight; the parents keep theirs to
        // show the open path.
        if (!levels_[deepest].bar) {
            hover_.stop();
            select(deepest, -1, true);
        }
        return;
    }
    const auto level = static_cast<size_t>(at.level);
    const MenuItem* item = itemOf(level, at.item);
    if (levels_[level].bar) {
        if (!item || item->separator() || at.item == highlighted(0))
            return;
        // Read before select, which closes the submenu. With a menu already open, moving along the
        // bar opens each entry's menu; otherwise only the highlight moves.
        const bool wasOpen = levels_.size() > 1;
        select(0, at.item, true);
        if (wasOpen)
            open(0, false);
        return;
    }
    if (!item || at.item == highlighted(level))
        return;
    if (item->separator()) {
        // On a separator in a parent popup nothing changes, so its open submenu stays.
        if (level == deepest)
            select(level, -1, true);
        return;
    }
    select(level, at.item, true);
    if (opensSubmenu(level, at.item)) {
        // Remembered for the timer, which compares them with the highlight when it fires.
        hoverLevel_ = level;
        hoverItem_ = at.item;
        hover_.start(hoverDelay);
    }
}

void MenuTracker::mousePress(QPoint global, Qt::MouseButton button)
{
    if (finished_ || levels_.empty())
        return;
    const Hit at = hit(global);
    // A press outside closes the menus whichever button it was, so this comes before the button
    // check.
    if (at.level < 0) {
        finish(std::nullopt);
        return;
    }
    if (!buttonChooses(button))
        return;
    const auto level = static_cast<size_t>(at.level);
    const MenuItem* item = itemOf(level, at.item);
    if (levels_[level].bar) {
        // Pressing the bar entry whose menu is open closes it again.
        if (!item || item->separator() || (at.item == highlighted(0) && levels_.size() > 1)) {
            finish(std::nullopt);
            return;
        }
        // Lets the release choose a bar entry without a submenu, but only if the press was on the
        // bar too.
        pressedOnBar_ = true;
        select(0, at.item, true);
        open(0, false);
        return;
    }
    pressedOnBar_ = false;
    if (!item || item->separator())
        return;
    select(level, at.item, true);
    // A press opens a submenu without the hover delay; a plain entry is chosen only on release.
    open(level, false);
}

void MenuTracker::mouseRelease(QPoint global, Qt::MouseButton button)
{
    if (finished_ || levels_.empty() || !buttonChooses(button))
        return;
    const bool pressedOnBar = std::exchange(pressedOnBar_, false);
    const Hit at = hit(global);
    if (at.level < 0)
        return;
    const auto level = static_cast<size_t>(at.level);
    if (levels_[level].bar) {
        const MenuItem* item = itemOf(0, at.item);
        // An entry with a submenu was opened by the press, and the release leaves it open.
        if (pressedOnBar && item && !item->submenu && at.item == highlighted(0))
            activate(0, at.item, true, global);
        return;
    }
    // The press needn't have been on the same entry, so pressing on the bar, dragging down and
    // releasing chooses in one motion.
    activate(level, at.item, true, global);
}

void MenuTracker::keyPress(const QKeyEvent& event)
{
    if (finished_ || levels_.empty())
        return;
    // Keys go to the deepest open level.
    const size_t level = levels_.size() - 1;
    const bool onBar = levels_[level].bar;
    const int current = highlighted(level);
    switch (event.key()) {
    case Qt::Key_Escape:
        if (level == 0) {
            finish(std::nullopt);
        } else {
            closeFrom(level);
            // The parent's highlight hasn't changed, so select would send nothing; the owner is
            // told directly which entry is current again.
            sendMenuSelect(level - 1, highlighted(level - 1), false);
        }
        return;
    case Qt::Key_Alt:
    case Qt::Key_F10:
        finish(std::nullopt);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (onBar) {
            open(0, true);
            return;
        }
        if (const int next = nextSelectable(level, current, event.key() == Qt::Key_Down ? 1 : -1); next >= 0)
            select(level, next, false);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event.key() == Qt::Key_Right ? 1 : -1;
        if (onBar) {
            if (const int next = nextSelectable(0, current, step); next >= 0)
                select(0, next, false);
            return;
        }
        // Left and Right try in turn: open a submenu (Right only), move between columns, close the
        // submenu (Left only), and move along the bar.
        if (step > 0 && opensSubmenu(level, current)) {
            open(level, true);
            return;
        }
        if (moveColumn(level, step))
            return;
        // Left in a menu directly below the bar goes to the neighbouring bar entry instead of just
        // closing.
        const bool firstBelowBar = level == 1 && levels_[0].bar;
        if (step < 0 && level > 0 && !firstBelowBar) {
            closeFrom(level);
            sendMenuSelect(level - 1, highlighted(level - 1), false);
            return;
        }
        if (levels_[0].bar)
            switchBarEntry(step);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0)
            activate(level, current, false, {});
        return;
    default:
        typed(level, event.text());
        return;
    }
}

} // namespace win32::detail
