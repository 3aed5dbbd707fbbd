// Tests that a second launcher yields to the first and brings it forward.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SingleInstance, OnlyTheFirstHoldsTheName) {
  std::optional<SingleInstance> first(std::in_place);
  const SingleInstance second;
  EXPECT_TRUE(first->IsFirst());
  EXPECT_FALSE(second.IsFirst());

  first.reset();
  EXPECT_TRUE(SingleInstance().IsFirst());
}

TEST(SingleInstance, AHiddenMainWindowIsToldToShowItself) {
  constexpr UINT kShowMain = 2026;
  const base::ScopedWindow window(
      ::CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr));
  const auto activation_posts = [&] {
    ActivateRunningInstance();
    MSG message;
    return ::PeekMessageW(&message, window.get(), kShowMain, kShowMain, PM_REMOVE) != FALSE;
  };
  EXPECT_FALSE(activation_posts());
  EXPECT_FALSE(::IsWindowVisible(window.get()));

  ::SetPropW(window.get(), L"_QVN_LAUNCHER_CN", window.get());
  EXPECT_TRUE(activation_posts());
  EXPECT_TRUE(::IsWindowVisible(window.get()));

  ::ShowWindow(window.get(), SW_MINIMIZE);
  EXPECT_FALSE(activation_posts());
  EXPECT_FALSE(::IsIconic(window.get()));
}

}  // namespace
