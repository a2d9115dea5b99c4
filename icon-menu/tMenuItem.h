#pragma once

// The menu control's record of one owner-drawn menu entry. Records form a tree through
// lParentID: the lMenuID of the record whose submenu holds the entry, 0 on the menu bar.

#include "platform/win32/Types.h"

#include <QString>

#include <cstdint>

struct tMenuItem {
    QString sHelpText;   // the host's; shown nowhere
    QString sCaption;    // as drawn: no column marker, no tab and shortcut; "&" kept; "-" for a separator
    QString sAccelerator; // the mnemonic letter in upper case, empty for none
    QString sShortcut;   // the text after the caption's first tab
    QString sKey;        // empty: no key; others are unique in the list
    QString sTag;
    std::int16_t iShiftMask = 0; // from the shortcut text: 2 Ctrl, 1 Shift
    std::int16_t iKeyCode = 0;   // from the shortcut text
    std::int32_t lID = 0;        // the command id the entry is inserted under again
    // The entry's id in its menu: its command id, or the handle of the submenu it
    // opens, which the system then reports as its id.
    std::int32_t lMenuID = 0;
    std::int32_t lItemData = 0;
    std::int32_t lParentID = 0;
    std::int32_t lIconIndex = 0; // in the image list; -1 for none
    bool bChecked = false;
    bool bEnabled = false;
    win32::HMENU hMenu = 0; // the menu that holds the entry; 0 while in none
    bool bAddedByCode = false;
    bool bFromForm = false;
    std::int32_t lShortcutX = 0; // where the shortcut column starts, written by measuring
    bool bDeleted = false;
    bool bMenuBarBreak = false; // "|": a new column with a dividing line
    bool bMenuBreak = false;    // "^": a new column without a line
    bool bDefault = false;      // drawn in bold
    bool bPresent = false;      // seen by the last rescan
};
