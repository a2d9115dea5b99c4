#include "icon-menu/ISubclass.h"

#include "platform/win32/Handles.h"

namespace {

win32::HandleTable<ISubclass>& handlers()
{
    static win32::HandleTable<ISubclass> table(win32::HandleKind::Interface);
    return table;
}

} // namespace

ISubclass::ISubclass()
    // The table only names the handler; the handler's owner keeps it alive.
    : address_(handlers().add(std::shared_ptr<ISubclass>(this, [](ISubclass*) {})))
{
}

ISubclass::~ISubclass()
{
    handlers().remove(address_);
}

ISubclass* ISubclass::fromAddress(win32::HANDLE address)
{
    return address ? handlers().get(address) : nullptr;
}
