// Feeds a reader round after round of mutated inputs under a FaultWatch.
#include "mutation/mutation_rounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "mutation/fault_watch.h"

namespace test {
namespace {

// Makes a fresh Mutator for each seed, counting up from MUTATION_SEED, and reads mutated samples
// one after another. The watch learns of an input before the reader sees it, so that a finding can
// name its origin. A failed expectation or a standard exception ends the process at the input that
// caused it.
uint32_t NumberFromEnvironment(const char* name, uint32_t fallback) {
  const char* const text = std::getenv(name);
  return text ? std::strtoul(text, nullptr, 10) : fallback;
}

bool Read(const MutationTarget& target, const std::string& input) {
  try {
    const bool accepted = target.read(input);
    // HasFailure stays true once set, so blaming the right input means stopping here.
    if (testing::Test::HasFailure()) ReportFinding("broken promise");
    return accepted;
  } catch (const std::exception&) {
    ReportFinding("exception");
  }
}

}  // namespace

void RunMutationRounds(const MutationTarget& target) {
  const uint32_t first_seed = NumberFromEnvironment("MUTATION_SEED", 1);
  const uint32_t rounds = NumberFromEnvironment("MUTATION_ROUNDS", 1);
  int inputs = 0;
  int accepted = 0;
  FaultWatch watch(target.patience);
  // Compares with != because the seed may wrap: from 4294967295, two rounds use 4294967295 and 0.
  for (uint32_t seed = first_seed; seed != first_seed + rounds; ++seed) {
    const std::string origin = "MUTATION_SEED=" + std::to_string(seed);
    Mutator mutator(seed);
    for (int i = 0; i < target.inputsPerRound; ++i, ++inputs) {
      const std::string input = target.mutate(mutator, mutator.Pick(target.samples));
      watch.BeginInput(origin, input);
      accepted += Read(target, input);
    }
  }
  std::fprintf(stderr, "MUTATION_SEED=%u MUTATION_ROUNDS=%u: %d inputs, %d accepted\n", first_seed, rounds, inputs,
               accepted);
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, inputs);
}

}  // namespace test
