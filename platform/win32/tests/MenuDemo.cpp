// A window with a menu bar of plain and owner-drawn entries, to look at and try by
// mouse and by keyboard. Not installed; run it under a display.

#include "platform/text/Process.h"
#include "platform/win32/tests/MenuOwner.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

using namespace win32;

using testing::itemData;

// Builds the File popup from the inside out: an MF_POPUP entry takes the submenu's handle in place
// of a command id, so the recent files menu must exist before the entry that opens it.
HMENU fileMenu(testing::MenuOwner& owner)
{
    const HMENU recent = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING, 10, "&1 scheme.col");
    AppendMenuA(recent, MF_STRING, 11, "&2 blue.col");
    owner.name(recent, "recent");
    const HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 1, "&New\tCtrl+N");
    AppendMenuA(file, MF_STRING, 2, "&Open...\tCtrl+O");
    AppendMenuA(file, MF_POPUP, recent, "Open &Recent");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, 3, "&Save\tCtrl+S");
    AppendMenuA(file, MF_GRAYED, 4, "Save &As...");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_CHECKED, 5, "Auto re&draw");
    AppendMenuA(file, MF_STRING, 6, "E&xit\tCtrl+Q");
    owner.name(file, "file");
    return file;
}

HMENU editMenu(testing::MenuOwner& owner)
{
    const HMENU language = CreatePopupMenu();
    AppendMenuA(language, MF_STRING, 30, "Čeština");
    AppendMenuA(language, MF_CHECKED, 31, "English");
    AppendMenuA(language, MF_STRING, 32, "Deutsch");
    const HMENU edit = CreatePopupMenu();
    // The id field holds a command number for ordinary rows and the submenu's handle for the
    // MF_POPUP row. The owner's size and caption are filed under the same value, so one loop
    // serves both sorts.
    const struct {
        UINT flags;
        UINT id;
        const char* caption;
    } entries[] = {
        {MF_OWNERDRAW, 20, "Undo    Ctrl+Z"},
        {MF_OWNERDRAW | MF_GRAYED, 21, "Redo    Ctrl+R"},
        {MF_OWNERDRAW | MF_SEPARATOR, 22, nullptr},
        {MF_OWNERDRAW | MF_CHECKED, 23, "Flash on select"},
        {MF_OWNERDRAW | MF_POPUP, language, "Language"},
    };
    for (const auto& entry : entries) {
        // An owner-drawn entry has no text for the menu to measure or draw. The last argument
        // carries item data made from the id instead, and the size and caption come from the
        // owner.
        AppendMenuA(edit, entry.flags, entry.id, itemData(entry.id));
        owner.size(entry.id, SIZE{150, entry.flags & MF_SEPARATOR ? 6 : 22});
        if (entry.caption)
            owner.caption(entry.id, entry.caption);
    }
    owner.name(edit, "edit");
    return edit;
}

// The two break flags split five entries into three columns: Palette and Mixer, then Association
// and Language behind a dividing line, then Blink with no line before it.
HMENU toolsMenu()
{
    const HMENU tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING, 40, "&Palette");
    AppendMenuA(tools, MF_STRING, 41, "&Mixer");
    AppendMenuA(tools, MF_STRING | MF_MENUBARBREAK, 42, "&Association");
    AppendMenuA(tools, MF_STRING, 43, "&Language");
    AppendMenuA(tools, MF_STRING | MF_MENUBREAK, 44, "&Blink");
    return tools;
}

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    testing::MenuOwner owner;
    owner.setWindowTitle("Menu demonstration");
    owner.resize(520, 320);
    auto* hint = new QLabel("Alt or F10 enters the bar, Alt+F opens File, Alt+Space the window menu.", &owner);
    owner.setCentralWidget(hint);
    hint->setAlignment(Qt::AlignCenter);

    const HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, fileMenu(owner), "&File");
    // The handle is kept because it is needed four times: as the bar entry's submenu, in its item
    // data, and as the key for its size and its caption.
    const HMENU edit = editMenu(owner);
    AppendMenuA(bar, MF_POPUP | MF_OWNERDRAW, edit, itemData(edit));
    owner.size(edit, SIZE{48, GetSystemMetrics(SM_CYMENU) - 1});
    owner.caption(edit, "Edit");
    AppendMenuA(bar, MF_POPUP, toolsMenu(), "&Tools");
    const HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, 50, "&About");
    AppendMenuA(bar, MF_POPUP, help, "&Help");
    // The owner-drawn Edit entry's mnemonic, which the bar cannot read.
    owner.menuChar = [bar](WORD character, WORD, HMENU menu) -> LRESULT {
        // The low word of the answer is the zero-based position of the entry to run, and 1 is
        // Edit, between File at 0 and Tools at 2. The menu check keeps an "e" typed in an open
        // popup from being answered with a position meant for the bar.
        return menu == bar && (character == 'e' || character == 'E') ? static_cast<LRESULT>(MAKELONG(1, MNC_EXECUTE)) : MNC_IGNORE;
    };
    SetMenu(owner.hwnd(), bar);
    owner.show();
    // What the window hears, for whoever runs it from a terminal.
    QTimer messages;
    QObject::connect(&messages, &QTimer::timeout, [&owner] {
        for (const std::string& line : owner.take())
            std::printf("%s\n", line.c_str());
        // Output to a pipe or a file is buffered in blocks, so without the flush the lines would
        // show up long after the events they report.
        std::fflush(stdout);
    });
    messages.start(100);
    return app.exec();
}
