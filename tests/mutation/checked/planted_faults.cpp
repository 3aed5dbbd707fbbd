// A reader with faults on purpose.
#include "mutation/checked/planted_faults.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>
#include <vector>

namespace test {
namespace {

constexpr int kLargestSound = 99;

// Keeps the optimiser from removing the faults.
volatile int result;

void Descend(int depth) {
  if (depth == 0) return;
  Descend(depth - 1);
  result = depth;
}

void FillBuffer(int last_index) {
  std::vector<char> buffer(kLargestSound + 1);
  volatile char* const bytes = buffer.data();
  for (int index = 0; index <= last_index; ++index) bytes[index] = 0;
}

}  // namespace

bool ReadWithPlantedFault(PlantedFault fault, std::string_view input) {
  int number = -1;
  std::from_chars(input.data(), input.data() + input.size(), number);
  if (number < 0) return false;

  using enum PlantedFault;
  std::vector<int> table(kLargestSound + 1);
  if (fault == kOverflow) result = number + (INT_MAX - kLargestSound);
  if (fault == kIndex) result = table[number];
  if (fault == kOverrun) FillBuffer(std::min(number, kLargestSound + 1));
  if (fault == kRecursion) Descend(number);
  if (fault == kException) result = table.at(number);
  if (fault == kAllocation) table.resize(number);
  while (fault == kEndlessLoop && number > kLargestSound) result = number;
  return true;
}

}  // namespace test
