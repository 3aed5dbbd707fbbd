// The warmer touches only what the filler has not reached, however the two meet.
#include "services/patch/page_warmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kSize = (48 << 20) + 12345;

uint8_t PatternAt(size_t offset) { return static_cast<uint8_t>(offset * 7 + 1); }

TEST(PageWarmerTest, NeverWritesWhereTheFillerHasBeen) {
  // A fast filler overtakes the warmer at once; a slow one fills behind it.
  for (const size_t step : {size_t{7 << 20}, size_t{333'333}, size_t{4096}}) {
    SCOPED_TRACE(step);
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kSize);
    {
      PageWarmer warmer(buffer.get(), kSize);
      for (size_t filled = 0; filled < kSize;) {
        const size_t end = std::min(kSize, filled + step);
        warmer.Reach(end);
        for (; filled < end; ++filled) buffer[filled] = PatternAt(filled);
      }
    }
    size_t wrong = 0;
    for (size_t offset = 0; offset < kSize; ++offset) wrong += buffer[offset] != PatternAt(offset);
    EXPECT_EQ(wrong, 0u);
  }
}

TEST(PageWarmerTest, AFillerThatStopsEarlyLeavesTheRestToTheWarmer) {
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kSize);
  {
    PageWarmer warmer(buffer.get(), kSize);
    warmer.Reach(100);
    std::fill_n(buffer.get(), 100, 0xAB);
  }
  EXPECT_TRUE(std::all_of(buffer.get(), buffer.get() + 100, [](uint8_t byte) { return byte == 0xAB; }));
}

}  // namespace
