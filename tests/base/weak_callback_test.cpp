// Weak callbacks and their owners.
#include "base/weak_callback.h"

#include <gtest/gtest.h>

#include <string>

#include "base/task.h"

namespace base {
namespace {

TEST(WeakCallback, RunsWhileTheOwnerLivesAndGivesTheDefaultAfterwards) {
  auto owner = std::make_unique<SupportWeakCallback>();
  int total = 0;
  const std::function<void(int)> add = owner->ToWeakCallback([&](int n) { total += n; });
  const std::function<bool()> handle = owner->ToWeakCallback([] { return true; });
  const auto find = owner->ToWeakCallback([&](const std::string&) { return &total; });
  const WeakCallback<Task> erased = owner->ToWeakCallback([&] { total += 10; });

  add(2);
  erased();
  EXPECT_EQ(total, 12);
  EXPECT_TRUE(handle());
  EXPECT_EQ(find("name"), &total);
  EXPECT_FALSE(erased.Expired());

  owner.reset();
  add(2);
  erased();
  EXPECT_EQ(total, 12);
  EXPECT_FALSE(handle());
  EXPECT_EQ(find("name"), nullptr);
  EXPECT_TRUE(erased.Expired());
}

TEST(WeakCallback, BoundToTwoOwnersNeedsBoth) {
  WeakCallbackFlag inner, outer;
  const auto bind = [&] { return outer.ToWeakCallback(inner.ToWeakCallback([] { return 1; })); };
  for (WeakCallbackFlag* flag : {&inner, &outer}) {
    const auto callback = bind();
    EXPECT_EQ(callback(), 1);
    flag->Cancel();
    EXPECT_EQ(callback(), 0);
  }
}

TEST(WeakCallback, CancelKillsOnlyWhatWasBoundBefore) {
  WeakCallbackFlag flag;
  const auto before = flag.ToWeakCallback([] { return true; });
  flag.Cancel();
  const auto after = flag.ToWeakCallback([] { return true; });
  EXPECT_FALSE(before());
  EXPECT_TRUE(after());
}

TEST(WeakCallback, ACopyOfTheOwnerDoesNotKeepCallbacksAlive) {
  auto owner = std::make_unique<SupportWeakCallback>();
  const auto callback = owner->ToWeakCallback([] { return true; });
  const SupportWeakCallback copy = *owner;
  SupportWeakCallback assigned;
  assigned = *owner;
  owner.reset();
  EXPECT_FALSE(callback());
}

}  // namespace
}  // namespace base
