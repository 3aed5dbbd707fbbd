// A reader with faults on purpose, compiled like the real ones, to show that the harness finds each kind.
#pragma once

#include <string_view>

namespace test {

enum class PlantedFault { kOverflow, kIndex, kOverrun, kRecursion, kException, kAllocation, kEndlessLoop };

// Reads a number. Sound from 0 to 99, and with `fault` for larger ones.
bool ReadWithPlantedFault(PlantedFault fault, std::string_view input);

}  // namespace test
