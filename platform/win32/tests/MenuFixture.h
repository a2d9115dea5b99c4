/*
 * Gives a test a window with real menus and plays the user on it through synthetic Qt events.
 * SetUp builds the menus, attaches the bar, shows the window and empties the log, so a test reads
 * just the messages it causes. The input helpers find their target through the bar widget or the
 * list of open popups and aim at an entry by its index; the owner logs what the menus send back,
 * and messages() hands that over. TearDown ends a menu that is still tracking before the window
 * goes.
 */
#pragma once

// A shown main window with a menu bar of plain and owner-drawn menus, and the user's
// hands: clicks, pointer moves and keys on the bar and the open popups.
//
//   bar:      &File (plain)  |  Edit (owner-drawn)  |  &Help (plain)
//   file:     &Open Ctrl+O, Open &Recent >, separator, &Save Ctrl+S, Save &As (grey), E&xit
//   recent:   &1 first.col, &2 second.col
//   edit:     undo, redo (grey), separator, flash (checked), language >   (all owner-drawn)
//   language: &Czech, &English (checked)
//   help:     &About

#include "platform/win32/MenuTracker.h"
#include "platform/win32/tests/MenuOwner.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace win32::testing {

using Messages = std::vector<std::string>;

// Ids are unique across the menus, because the owner looks up names and sizes by id alone,
// whatever menu the entry is in.
enum Command : UINT {
    Open = 101,
    Separator = 102,
    Save = 103,
    SaveAs = 104,
    Exit = 105,
    First = 111,
    Second = 112,
    Undo = 121,
    Redo = 122,
    Line = 123,
    Flash = 124,
    Czech = 131,
    English = 132,
    About = 141,
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<MenuOwner>();
        owner->resize(420, 300);
        // Comes before SetMenu, so the owner can already answer with the right sizes whenever the
        // bar is measured.
        buildMenus();
        ASSERT_TRUE(SetMenu(owner->hwnd(), bar));
        owner->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
        QCoreApplication::processEvents();
        // Empties the log but not owner->drawn, which still holds what was drawn while the window
        // appeared.
        owner->take();
    }

    void TearDown() override
    {
        // A test may end with a menu open; it is cancelled while its owner still exists.
        if (detail::MenuTracker* tracker = detail::MenuTracker::active())
            tracker->cancel();
        owner.reset();
        QCoreApplication::processEvents();
    }

    // Submenus are created before the entry that opens them, since MF_POPUP takes their handle as
    // the id. The order of the calls fixes the indices the tests use: in file, 0 is Open and 3 is
    // Save.
    void buildMenus()
    {
        recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, First, "&1 first.col");
        AppendMenuA(recent, MF_STRING, Second, "&2 second.col");
        file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, Open, "&Open\tCtrl+O");
        AppendMenuA(file, MF_POPUP, recent, "Open &Recent");
        AppendMenuA(file, MF_SEPARATOR, Separator, nullptr);
        AppendMenuA(file, MF_STRING, Save, "&Save\tCtrl+S");
        AppendMenuA(file, MF_GRAYED, SaveAs, "Save &As");
        AppendMenuA(file, MF_STRING, Exit, "E&xit");
        language = CreatePopupMenu();
        AppendMenuA(language, MF_STRING, Czech, "&Czech");
        AppendMenuA(language, MF_CHECKED, English, "&English");
        edit = CreatePopupMenu();
        AppendMenuA(edit, MF_OWNERDRAW, Undo, itemData(Undo));
        AppendMenuA(edit, MF_OWNERDRAW | MF_GRAYED, Redo, itemData(Redo));
        AppendMenuA(edit, MF_OWNERDRAW | MF_SEPARATOR, Line, itemData(Line));
        AppendMenuA(edit, MF_OWNERDRAW | MF_CHECKED, Flash, itemData(Flash));
        AppendMenuA(edit, MF_OWNERDRAW | MF_POPUP, language, itemData(language));
        help = CreatePopupMenu();
        AppendMenuA(help, MF_STRING, About, "&About");
        bar = CreateMenu();
        AppendMenuA(bar, MF_POPUP, file, "&File");
        AppendMenuA(bar, MF_POPUP | MF_OWNERDRAW, edit, itemData(edit));
        AppendMenuA(bar, MF_POPUP, help, "&Help");

        // Menu handles and command ids share one table in the owner, so a number used twice would
        // keep the later name.
        const std::pair<HANDLE, const char*> names[] = {
            {bar, "bar"},       {file, "file"},       {recent, "recent"},   {edit, "edit"},         {language, "language"},
            {help, "help"},     {Open, "open"},       {Separator, "sep"},   {Save, "save"},         {SaveAs, "saveAs"},
            {Exit, "exit"},     {First, "first"},     {Second, "second"},   {Undo, "undo"},         {Redo, "redo"},
            {Line, "line"},     {Flash, "flash"},     {Czech, "czech"},     {English, "english"},   {About, "about"},
            {SC_CLOSE, "close"}, {SC_RESTORE, "restore"}, {SC_MOVE, "move"}, {SC_SIZE, "size"},
            {SC_MINIMIZE, "minimize"}, {SC_MAXIMIZE, "maximize"},
        };
        for (const auto& [handle, name] : names)
            owner->name(handle, name);
        owner->size(edit, SIZE{50, 18});
        for (const UINT id : {Undo, Redo, Flash})
            owner->size(id, SIZE{120, 22});
        owner->size(language, SIZE{120, 24});
        owner->size(Line, SIZE{120, 6});
    }

    detail::MenuBarWidget* barWidget() const { return detail::menuBarOf(owner->hwnd()); }

    // Level 0 is the popup opened first, level 1 its submenu; null when fewer are open.
    detail::MenuPopup* popup(size_t level) const
    {
        const std::vector<detail::MenuPopup*> open = detail::openPopups();
        return level < open.size() ? open[level] : nullptr;
    }

    size_t openCount() const { return detail::openPopups().size(); }
    bool tracking() const { return detail::MenuTracker::active() != nullptr; }

    QPoint centreOf(const detail::MenuView* view, int index) const { return view->itemRect(index).center(); }

    void click(detail::MenuView* view, int index) { QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(view, index)); }
    void hover(detail::MenuView* view, int index) { QTest::mouseMove(view, centreOf(view, index)); }
    void clickBar(int index) { click(barWidget(), index); }

    // Keys go to the central widget even while a popup is open, so the menus must pick them up
    // there.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(owner->centralWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    void alt()
    {
        QTest::keyPress(owner->centralWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(owner->centralWidget(), Qt::Key_Alt, Qt::NoModifier);
    }

    // The messages since the last call, posted ones delivered.
    Messages messages()
    {
        // Commands are posted, so without this they would be missing from the log.
        QCoreApplication::processEvents();
        return owner->take();
    }

    std::unique_ptr<MenuOwner> owner;
    // Nothing here destroys the menus: the bar goes with its window and takes its submenus along.
    HMENU bar = 0;
    HMENU file = 0;
    HMENU recent = 0;
    HMENU edit = 0;
    HMENU language = 0;
    HMENU help = 0;
};

} // namespace win32::testing
