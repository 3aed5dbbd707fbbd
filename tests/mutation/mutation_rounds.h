// Feeds a reader round after round of mutated inputs under a FaultWatch.
//
// MUTATION_SEED and MUTATION_ROUNDS in the environment choose the first round and their number. A finding names its
// round's seed, so that one round repeats it.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "mutation/mutator.h"

namespace test {

struct MutationTarget {
  int inputsPerRound;
  std::vector<std::string> samples;
  std::function<std::string(Mutator&, std::string sample)> mutate;
  // Whether the reader made something of the input. Checks what the reader promises of such a result.
  std::function<bool(const std::string& input)> read;
  std::chrono::seconds patience{20};
};

// Also fails when no mutated input is accepted, or all are: the mutations would then miss the reader's inside.
void RunMutationRounds(const MutationTarget& target);

}  // namespace test
