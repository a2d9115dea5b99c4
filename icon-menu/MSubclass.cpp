#include "icon-menu/MSubclass.h"

#include "platform/forms/Errors.h"
#include "platform/win32/Window.h"

#include <QByteArray>

namespace MSubclass {
namespace {

// WindowProc sets both before it calls a handler, for CurrentMessage and CallOldWindowProc to use
// meanwhile; neither is reset afterwards.
win32::LONG currentMessage = 0;
win32::LONG currentOldProc = 0;

QByteArray number(std::uint32_t value)
{
    return QByteArray::number(static_cast<std::int32_t>(value));
}

QByteArray AttachCountProp(win32::HWND hwnd)
{
    return "C" + number(hwnd);
}

QByteArray OldWindowProcProp(win32::HWND hwnd)
{
    return number(hwnd);
}

// For window 100 and message 15 the count is named 100#15C and the first handler 100#15#1; the
// closing C keeps the two apart.
QByteArray HandlerCountProp(win32::HWND hwnd, win32::UINT iMsg)
{
    return number(hwnd) + '#' + number(iMsg) + 'C';
}

QByteArray HandlerProp(win32::HWND hwnd, win32::UINT iMsg, int position)
{
    return number(hwnd) + '#' + number(iMsg) + '#' + QByteArray::number(position);
}

// A missing property reads as 0, the same as an empty count, so no list has to be set up
// beforehand.
std::int32_t readNumber(win32::HWND hwnd, const QByteArray& name)
{
    return static_cast<std::int32_t>(win32::GetPropA(hwnd, name.constData()));
}

void writeNumber(win32::HWND hwnd, const QByteArray& name, std::int32_t value)
{
    win32::SetPropA(hwnd, name.constData(), static_cast<win32::HANDLE>(value));
}

// The handler's position in the message's list, 0 when it is not there.
int positionOf(const ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg)
{
    const std::int32_t count = readNumber(hwnd, HandlerCountProp(hwnd, iMsg));
    for (int position = 1; position <= count; ++position)
        if (win32::GetPropA(hwnd, HandlerProp(hwnd, iMsg, position).constData()) == iwp.address())
            return position;
    return 0;
}

} // namespace

void AttachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg)
{
    if (!win32::IsWindow(hwnd))
        ErrRaise(errInvalidWindow);
    if (!IsWindowLocal(hwnd))
        ErrRaise(errExternalWindow);
    // Refused before anything is counted: a count raised for an attachment that was
    // never made would keep the window subclassed after its last handler went.
    if (positionOf(iwp, hwnd, iMsg) != 0)
        ErrRaise(errAlreadyHandled);
    const std::int32_t attachments = readNumber(hwnd, AttachCountProp(hwnd));
    if (attachments == 0) {
        const win32::LONG previous = win32::SetWindowLongA(hwnd, win32::GWL_WNDPROC, win32::procAddress(&WindowProc));
        if (previous == 0)
            ErrRaise(errCantSubclass);
        writeNumber(hwnd, OldWindowProcProp(hwnd), previous);
        writeNumber(hwnd, AttachCountProp(hwnd), 1);
    } else {
        writeNumber(hwnd, AttachCountProp(hwnd), attachments + 1);
    }
    const std::int32_t count = readNumber(hwnd, HandlerCountProp(hwnd, iMsg));
    writeNumber(hwnd, HandlerCountProp(hwnd, iMsg), count + 1);
    win32::SetPropA(hwnd, HandlerProp(hwnd, iMsg, count + 1).constData(), iwp.address());
}

void DetachMessage(ISubclass& iwp, win32::HWND hwnd, win32::UINT iMsg)
{
    // Detaching what is not attached would unbalance the counts.
    const int found = positionOf(iwp, hwnd, iMsg);
    if (found == 0)
        return;
    const std::int32_t attachments = readNumber(hwnd, AttachCountProp(hwnd));
    if (attachments == 1) {
        // The saved procedure must be read before its property goes. With the count removed too,
        // the next AttachMessage installs WindowProc again.
        win32::SetWindowLongA(hwnd, win32::GWL_WNDPROC, readNumber(hwnd, OldWindowProcProp(hwnd)));
        win32::RemovePropA(hwnd, OldWindowProcProp(hwnd).constData());
        win32::RemovePropA(hwnd, AttachCountProp(hwnd).constData());
    } else {
        writeNumber(hwnd, AttachCountProp(hwnd), attachments - 1);
    }
    const std::int32_t count = readNumber(hwnd, HandlerCountProp(hwnd, iMsg));
    // Closes the gap so that positions stay 1 to count: when B leaves A, B, C, C moves to 2, place
    // 3 is removed and the count becomes 2.
    for (int position = found; position < count; ++position)
        win32::SetPropA(hwnd, HandlerProp(hwnd, iMsg, position).constData(),
                        win32::GetPropA(hwnd, HandlerProp(hwnd, iMsg, position + 1).constData()));
    win32::RemovePropA(hwnd, HandlerProp(hwnd, iMsg, count).constData());
    writeNumber(hwnd, HandlerCountProp(hwnd, iMsg), count - 1);
}

win32::LONG CurrentMessage()
{
    return currentMessage;
}

win32::LRESULT CallOldWindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
{
    return win32::CallWindowProcA(currentOldProc, hwnd, iMsg, wParam, lParam);
}

win32::LRESULT WindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam)
{
    // Read before any handler runs, as a handler may detach the last attachment and so remove this
    // property.
    const win32::LONG previous = readNumber(hwnd, OldWindowProcProp(hwnd));
    const std::int32_t count = readNumber(hwnd, HandlerCountProp(hwnd, iMsg));
    bool previousCalled = false;
    win32::LRESULT result = 0;
    if (count <= 0)
        return win32::CallWindowProcA(previous, hwnd, iMsg, wParam, lParam);
    for (int position = 1; position <= count; ++position) {
        const win32::HANDLE address = win32::GetPropA(hwnd, HandlerProp(hwnd, iMsg, position).constData());
        // The handler is looked up before each call into it: the previous procedure
        // or the handler itself may have made it go.
        if (!ISubclass::fromAddress(address)) {
            result = win32::CallWindowProcA(previous, hwnd, iMsg, wParam, lParam);
            continue;
        }
        // A handler's MsgResponse may depend on CurrentMessage, so both are set before it is
        // asked.
        currentMessage = static_cast<win32::LONG>(iMsg);
        currentOldProc = previous;
        // Only the first handler can ask for the call before, and only the last for the call
        // after. With A asking for before and B consuming, the order is previous, A, B, and B's
        // answer is returned.
        if (position == 1 && ISubclass::fromAddress(address)->MsgResponse() == ResponseCallBefore && !previousCalled) {
            win32::CallWindowProcA(previous, hwnd, iMsg, wParam, lParam);
            previousCalled = true;
        }
        if (ISubclass* handler = ISubclass::fromAddress(address))
            result = handler->WindowProc(hwnd, iMsg, wParam, lParam);
        // The response is asked for anew, so a lone handler may now answer differently than before
        // its WindowProc ran; previousCalled then prevents a second call here.
        if (position == count) {
            ISubclass* handler = ISubclass::fromAddress(address);
            if (handler && handler->MsgResponse() == ResponseCallAfter && !previousCalled) {
                result = win32::CallWindowProcA(previous, hwnd, iMsg, wParam, lParam);
                previousCalled = true;
            }
        }
    }
    return result;
}

bool IsWindowLocal(win32::HWND hwnd)
{
    // Stays 0 if the lookup fails, which is not this process's id, so the window counts as
    // external.
    win32::DWORD process = 0;
    win32::GetWindowThreadProcessId(hwnd, &process);
    return process == win32::GetCurrentProcessId();
}

// Callers have no return after this call, so it must not come back to them. A number without a
// case is raised with an empty description.
void ErrRaise(std::int32_t number)
{
    QString description;
    switch (number) {
    case errCantSubclass:
        description = QStringLiteral("Can't subclass window");
        break;
    case errAlreadyHandled:
        description = QStringLiteral("Message already handled by another class");
        break;
    case errInvalidWindow:
        description = QStringLiteral("Invalid window");
        break;
    case errExternalWindow:
        description = QStringLiteral("Can't modify external window");
        break;
    default:
        break;
    }
    forms::raiseError(forms::vbObjectError + number, forms::errorSource(QStringLiteral(".WindowProc")), description);
}

} // namespace MSubclass
