// Tests the order and the display form of versions.
#include "engine/versions.h"

#include <gtest/gtest.h>

namespace {

TEST(Versions, OrderByFirstThirdAndSecondPart) {
  const struct {
    const char *target, *local, *latest;
    int expected;
  } kCases[] = {
      {"10077_5_3", "10077_5_2", "", 1},
      {"10077_4_9", "10077_5_3", "", 1},
      {"10077_10_3", "10077_9_3", "", 1},
      {"10078_0_0", "10077_5_3", "10077_5_3", 1},
      {"10077_9_9", "10077_5_3", "10077_9_9", 1},
      {"", "", "", 0},
      {"1_0_0", "", "", -1},
      {"1_2", "10077_5_3", "", -2},
      {"a_b_c", "10077_5_3", "", -2},
      {"1_0_0", "1.0.0", "", -3},
      {"1_0_0", "1_0_0", "99999999999_0_0", -4},
      {"10078_0_0", "10077_5_3", "10077_9_9", -5},
      {"1_9_1", "1_1_2", "", -6},
      {"10077_5_3", "10077_5_3", "10077_5_3", -6},
      {"10076_0_0", "10077_5_3", "10077_9_9", -7},
  };
  for (const auto& [target, local, latest, expected] : kCases) {
    EXPECT_EQ(static_cast<int>(CompareVersions(target, local, latest)), expected)
        << target << " " << local << " " << latest;
  }
}

TEST(Versions, DisplayUnpacksTheReleaseNumber) {
  const std::pair<const char*, const char*> kCases[] = {
      {"10077_5_3", "1.0.77.3.5"},
      {"203_1_0", "0.2.3.0.1"},
      {"10100_0_0", "1.1.0.0.0"},
      {"7_08_9", "0.0.7.9.08"},
      {"1.0.0", "1.0.0"},
      {"123040506_1_2", "123.4.5.6.2.1"},
      {"1_2", "1_2"},
      {"x_1_2", "x_1_2"},
      {"", ""},
  };
  for (const auto& [version, expected] : kCases) EXPECT_EQ(FormatDisplayVersion(version), expected);
}

}  // namespace
