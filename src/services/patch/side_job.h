// Lets an applier make two passes over a large file at once.
#pragma once

#include <cstddef>
#include <future>
#include <utility>

// Starts `job`, a pass over `size` bytes, on a thread of its own. When that would not pay, or no thread is to be had,
// the job runs once its result is asked for. A job never outlives its future.
template <typename Job>
auto StartSideJob(size_t size, Job job) {
  constexpr size_t kWorthAThread = 4 << 20;
  return std::async(size < kWorthAThread ? std::launch::deferred : std::launch::async | std::launch::deferred,
                    std::move(job));
}
