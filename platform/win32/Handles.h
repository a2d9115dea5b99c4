#pragma once

#include "platform/win32/Types.h"

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace win32 {

// Every handle names its kind in its top byte, so a handle of one kind is refused
// where another is expected, and SelectObject can tell a pen from a font.
enum class HandleKind : std::uint8_t {
    Window = 0x01,
    Menu = 0x02,
    DeviceContext = 0x03,
    Bitmap = 0x04,
    Font = 0x05,
    Brush = 0x06,
    Pen = 0x07,
    Icon = 0x08,
    ImageList = 0x09,
    Key = 0x0A,
    Procedure = 0x0B, // window procedures, as SetWindowLongA(GWL_WNDPROC) stores them
    Structure = 0x0C, // structures lent to a message (Messages.h)
    Interface = 0x0D, // objects a program hands out by number (a subclass handler in a window property)
};

constexpr HandleKind kindOf(HANDLE handle)
{
    return static_cast<HandleKind>(handle >> 24);
}

namespace detail {
// The objects alive in the handle tables of each kind, by the kind's number.
inline std::array<std::size_t, 256> liveHandleCounts{};
} // namespace detail

// How many objects of the kind are alive: for tests that look for objects that are
// made and never destroyed.
inline std::size_t liveHandles(HandleKind kind)
{
    return detail::liveHandleCounts[static_cast<std::uint8_t>(kind)];
}

// The live objects of one kind. Numbers count up and are not reused until the
// 24-bit counter wraps, so a stale handle stays stale for a long time; 0 is never
// a handle.
template <typename Object>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind)
        : kind_(kind)
    {
    }
    ~HandleTable() { live() -= objects_.size(); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    HANDLE add(std::shared_ptr<Object> object)
    {
        HANDLE handle = 0;
        do {
            next_ = (next_ + 1) & 0xFFFFFF;
            if (next_ == 0)
                next_ = 1;
            handle = static_cast<HANDLE>(kind_) << 24 | next_;
        } while (objects_.count(handle));
        objects_.emplace(handle, std::move(object));
        ++live();
        return handle;
    }

    // The object, or nullptr for a stale handle or one of another kind.
    Object* get(HANDLE handle) const
    {
        const auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : it->second.get();
    }

    std::shared_ptr<Object> shared(HANDLE handle) const
    {
        const auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : it->second;
    }

    bool remove(HANDLE handle)
    {
        if (objects_.erase(handle) == 0)
            return false;
        --live();
        return true;
    }
    bool contains(HANDLE handle) const { return objects_.count(handle) > 0; }
    size_t size() const { return objects_.size(); }

private:
    std::size_t& live() { return detail::liveHandleCounts[static_cast<std::uint8_t>(kind_)]; }

    HandleKind kind_;
    std::uint32_t next_ = 0;
    std::unordered_map<HANDLE, std::shared_ptr<Object>> objects_;
};

} // namespace win32
