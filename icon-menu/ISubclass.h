#pragma once

// The callback interface between the subclassing module (MSubclass) and the objects
// that handle a window's messages through it.
//
// A handler is known to the module by a 32-bit number, its address, which the window
// properties keep. The number lives as long as the object: a handler that goes away
// while still attached is skipped from then on, as if its place in the list were empty.

#include "platform/win32/Types.h"

#include <cstdint>

// How the previous window procedure runs for the message being handled.
enum EMsgResponse : std::int32_t {
    ResponseConsume = 0,    // not at all: the handler's answer is returned
    ResponseCallAfter = 1,  // after the last handler: its answer is returned
    ResponseCallBefore = 2, // before the first handler: the handler's answer is returned
};

class ISubclass {
public:
    ISubclass();
    virtual ~ISubclass();
    ISubclass(const ISubclass&) = delete;
    ISubclass& operator=(const ISubclass&) = delete;

    // "Get/set how you will respond to a message.  Raised whenever a message is
    // encountered.  Call the CurrentMessage property to determine what message you
    // are currently responding to."
    virtual EMsgResponse MsgResponse() const { return ResponseConsume; }
    virtual void setMsgResponse(EMsgResponse response) { (void)response; }

    // "Raised whenever a message you have subclassed is sent."
    virtual win32::LRESULT WindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
    {
        (void)hwnd, (void)iMsg, (void)wParam, (void)lParam;
        return 0;
    }

    // The number that stands for this handler in a window property.
    win32::HANDLE address() const { return address_; }
    // The live handler with that number, or nullptr.
    static ISubclass* fromAddress(win32::HANDLE address);

private:
    win32::HANDLE address_;
};
