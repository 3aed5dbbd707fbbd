// Handle owners.
#include "base/scoped_handle.h"

#include <gtest/gtest.h>

namespace base {
namespace {

void CountClose(int* closes) { ++*closes; }

TEST(ScopedHandle, ClosesEachHandleExactlyOnce) {
  int moved = 0, overwritten = 0, refilled = 0, released = 0;
  {
    Scoped<int*, &CountClose> first(&moved), second(&overwritten), third(&refilled);
    second = std::move(first);
    const auto last = std::move(second);
    *third.put() = &released;
    EXPECT_EQ(third.release(), &released);
    EXPECT_EQ(moved, 0);
  }
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(overwritten, 1);
  EXPECT_EQ(refilled, 1);
  EXPECT_EQ(released, 0);
}

TEST(ScopedHandle, TheInvalidValueIsEmpty) {
  ScopedHandle handle(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(handle);
  handle.reset(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
  EXPECT_TRUE(handle);
  handle.reset(INVALID_HANDLE_VALUE);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace base
