#pragma once

// Windows, their procedure chains, properties and message delivery.
//
// How the forms layer hosts a Qt widget as a window:
// - createWindow(widget, procedure) gives the widget an HWND. The procedure is the
//   window's own, at the end of the chain: the first SetWindowLongA(GWL_WNDPROC)
//   returns its number, and CallWindowProcA with that number runs it. It turns
//   messages into the form's event procedures and passes the rest to DefWindowProcA.
// - The HWND lives as long as the widget; afterwards it is stale and every call
//   refuses it harmlessly.
// - The host turns Qt events into messages with SendMessageA(hwnd, ...), so they run
//   through whatever procedures were put in front of its own.
// - windowDC(hwnd) is the window's own device context over its back buffer, a bitmap
//   at the display depth that takes the widget's size (windowBitmap). Drawing into it
//   does not repaint the widget: its paintEvent shows the buffer with paintWindow(),
//   and the host calls update() when the form wants the drawing seen.
// Like every call of this layer, these run on the GUI thread.

#include "platform/win32/Messages.h"

#include <functional>

class QPainter;
class QRect;
class QWidget;

namespace win32 {

using SHORT = std::int16_t;

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

constexpr int GWL_WNDPROC = -4;
constexpr UINT GW_CHILD = 5;
constexpr int VK_LBUTTON = 0x01;

// The forms layer's side (see above). createWindow returns 0 for a widget that
// already has a window.
HWND createWindow(QWidget* widget, WindowProcedure procedure);
QWidget* windowWidget(HWND hwnd);
HDC windowDC(HWND hwnd);
HBITMAP windowBitmap(HWND hwnd);
void paintWindow(HWND hwnd, QPainter& painter, const QRect& area);

// The 32-bit number that stands for a procedure wherever the programs keep one (a
// window property, the result of SetWindowLongA). The same function always gets the
// same number.
LONG procAddress(WNDPROC procedure);

// Only GWL_WNDPROC is kept; newLong must be a procedure's number. Returns the previous
// procedure's number, 0 on failure.
LONG SetWindowLongA(HWND hwnd, int index, LONG newLong);
LRESULT CallWindowProcA(LONG procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The default actions; answers 0 to every message.
// - WM_SYSCOMMAND on a top-level window: SC_CLOSE sends the window WM_CLOSE;
//   SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE change the window's state; SC_MOVE and
//   SC_SIZE hand the window to the window manager to move or size. Other commands do
//   nothing.
// - WM_CLOSE: closes the widget (QWidget::close). A host that unloads its form on
//   WM_CLOSE handles it in its own procedure and does not pass it on. A WM_CLOSE that
//   arrives while this close is running (a closeEvent that sends WM_CLOSE) does nothing.
// - Everything else: nothing.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the window's current procedure at once; 0 for a stale window.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; Qt's event loop delivers it as SendMessageA would, unless the
// window is gone by then.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Per-window values by name; names compare without regard to letter case, a missing
// property reads 0. RemovePropA returns the value it removed.
BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetPropA(HWND hwnd, LPCSTR name);
HANDLE RemovePropA(HWND hwnd, LPCSTR name);

BOOL IsWindow(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetCurrentProcessId();
// GW_CHILD: the first window among the widget's descendants (in Qt's child order)
// whose nearest windowed ancestor is hwnd.
HWND GetWindow(HWND hwnd, UINT command);
BOOL ClientToScreen(HWND hwnd, POINT* point);
// Only VK_LBUTTON: the top bit is set while the left button is down.
SHORT GetAsyncKeyState(int key);

} // namespace win32
