/*
 * Checks that a handle table refuses handles that are stale, zero or of another kind, and that the
 * live count per kind follows adds, removes and the table's end.
 */
#include "platform/win32/Handles.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

TEST(HandleTable, StaleAndForeignHandlesAreRefused)
{
    HandleTable<int> windows(HandleKind::Window);
    HandleTable<int> menus(HandleKind::Menu);
    // Both tables are new and hold one object each, so the two handles would be equal if numbers
    // were counted per table without regard to kind.
    const HANDLE w = windows.add(std::make_shared<int>(1));
    const HANDLE m = menus.add(std::make_shared<int>(2));
    EXPECT_EQ(kindOf(w), HandleKind::Window);
    EXPECT_NE(w, m);
    EXPECT_EQ(windows.get(m), nullptr);
    EXPECT_EQ(*windows.get(w), 1);
    EXPECT_TRUE(windows.remove(w));
    EXPECT_EQ(windows.get(w), nullptr);
    EXPECT_FALSE(windows.remove(w));
    EXPECT_EQ(windows.get(0), nullptr);
    // A new object does not get the number just released.
    EXPECT_NE(windows.add(std::make_shared<int>(3)), w);
}

TEST(HandleTable, LiveObjectsAreCountedByKind)
{
    // The count covers more than this table, so the test compares against a starting value and not
    // against zero.
    const size_t before = liveHandles(HandleKind::Pen);
    {
        HandleTable<int> pens(HandleKind::Pen);
        const HANDLE first = pens.add(std::make_shared<int>(1));
        pens.add(std::make_shared<int>(2));
        EXPECT_EQ(liveHandles(HandleKind::Pen), before + 2);
        pens.remove(first);
        pens.remove(first);
        EXPECT_EQ(liveHandles(HandleKind::Pen), before + 1) << "a stale handle removes nothing";
    }
    EXPECT_EQ(liveHandles(HandleKind::Pen), before) << "a table that goes takes its objects along";
}

} // namespace
} // namespace win32
