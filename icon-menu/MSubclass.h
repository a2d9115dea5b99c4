#pragma once

// Window subclassing: the module puts its own window procedure in front of a window's
// and calls, message by message, the handlers attached to that message.
//
// All its state is kept as properties of the subclassed window (names in decimal,
// the handle and message as signed 32-bit numbers):
//   "C" hwnd             attachments in force on the window, over all its messages
//   hwnd                 the window procedure installed before the first attachment
//   hwnd "#" msg "C"     handlers of that message (stays, with 0, once the list empties)
//   hwnd "#" msg "#" n   the handler at position n (from 1): its address
// so a window with the handle 1234 keeps its first handler of message 273 in
// "1234#273#1". A handler's address is no reference: it must detach every message it
// attached before it goes (one that goes earlier is skipped).
//
// Everything runs on the window's thread; a handler that sends a message to a
// subclassed window enters WindowProc again, which reads the lists afresh.

#include "icon-menu/ISubclass.h"

namespace MSubclass {

// Errors 13081 "Can't subclass window", 13082 "Message already handled by another
// class", 13083 "Invalid window" and 13084 "Can't modify external window", above the
// user error base, with the source ".WindowProc".
constexpr std::int32_t errCantSubclass = 13081;
constexpr std::int32_t errAlreadyHandled = 13082;
constexpr std::int32_t errInvalidWindow = 13083;
constexpr std::int32_t errExternalWindow = 13084;

// Adds the handler to the message's list, subclassing the window at its first
// attachment. Errors: 13083 (no window), 13084 (another process's window), 13081 (the
// procedure could not be installed), 13082 (the handler is in the list already). Nothing
// has changed after an error.
void AttachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg);
// Takes the handler out of the message's list, giving the window its previous
// procedure back when its last attachment goes. A handler that is not in the list
// changes nothing.
void DetachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg);

// The message being handled and the previous procedure of its window, as WindowProc
// set them before its last handler call; never cleared.
win32::LONG CurrentMessage();
win32::LRESULT CallOldWindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam);

// The replacement window procedure: with no handlers the previous procedure's answer;
// otherwise the handlers' answer, the previous procedure run before the first or
// after the last handler as the first or the last one asks (MsgResponse).
win32::LRESULT WindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam);

bool IsWindowLocal(win32::HWND hwnd);
[[noreturn]] void ErrRaise(std::int32_t number);

} // namespace MSubclass
