#pragma once

// The subclassing module's operations as members of a class, for code outside the
// module; it has no state of its own.

#include "icon-menu/MSubclass.h"

class GSubclass {
public:
    // "Start subclassing for a particular message."
    void AttachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg) { MSubclass::AttachMessage(iwp, hwnd, iMsg); }
    // "Stop subclassing for a particular message."
    void DetachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg) { MSubclass::DetachMessage(iwp, hwnd, iMsg); }
    // "Returns the message currently being worked on.  Only valid in the MsgResponse
    // and WindowProc items of your implemented interface."
    win32::LONG CurrentMessage() const { return MSubclass::CurrentMessage(); }
    // "Calls the window procedure for this handle which was installed before you added
    // the subclass."
    win32::LRESULT CallOldWindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
    {
        return MSubclass::CallOldWindowProc(hwnd, iMsg, wParam, lParam);
    }
};
