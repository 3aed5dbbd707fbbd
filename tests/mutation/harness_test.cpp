// The harness itself: mutation must reach each planted fault, and the watch must name it.
#include <gtest/gtest.h>

#include "mutation/checked/planted_faults.h"
#include "mutation/fault_watch.h"
#include "mutation/mutation_rounds.h"

namespace test {
namespace {

// Runs mutation rounds in a child process for each planted fault, and passes when that process
// exits with the finding code and names the right fault and a seed.
TEST(HarnessDeathTest, FindsEachPlantedFault) {
  using enum PlantedFault;
  const struct {
    PlantedFault fault;
    std::string finding;
  } kCases[] = {{kOverflow, "undefined behaviour"},
                {kIndex, "failed assertion"},
                {kOverrun, "damaged heap block"},
                {kRecursion, "stack overflow"},
                {kException, "exception"},
                {kAllocation, "runaway allocation"},
                {kEndlessLoop, "hang"}};
  for (const auto& [fault, finding] : kCases) {
    // Mutation has to turn the one sample, "7", into whatever triggers the fault. The endless loop
    // gets one second of patience instead of 20, since that case must use it up.
    const MutationTarget target{1000,
                                {"7"},
                                &Mutator::Text,
                                std::bind_front(&ReadWithPlantedFault, fault),
                                std::chrono::seconds(fault == kEndlessLoop ? 1 : 20)};
    EXPECT_EXIT(RunMutationRounds(target), testing::ExitedWithCode(kFindingExitCode),
                "Found: " + finding + ", with MUTATION_SEED=");
  }
}

}  // namespace
}  // namespace test
