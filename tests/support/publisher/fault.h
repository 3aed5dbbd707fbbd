// The ways in which the local publisher can be told to misbehave.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace test {

enum class RangeFault {
  kNone,
  kIgnore,     // 200 with the whole file.
  kAs200,      // 200 with just the range, and nothing that says so.
  kWrong,      // 206 for a range that starts one byte off.
  kOverlong,   // 206 from the right byte to the end of the file.
  kFirstHalf,  // 206 for the first half of the range.
};

// Members combine: {.match = "data.bin", .times = 2, .cutAfter = 1000}.
struct Fault {
  static constexpr int kAlways = -1;

  // Applies to the requests whose decoded path contains this text,
  std::string match{};
  // after this many of them have been spared,
  int skip = 0;
  // this many times.
  int times = kAlways;

  // Closes the connection without an answer.
  bool drop = false;
  // Keeps the connection open without an answer, until Publisher::ClearFaults.
  bool silent = false;
  // Not 0: answers with this status and `body`, whatever was asked. An error page, a canned answer
  // (200) or, with `location`, a redirection.
  int status = 0;
  std::string body{};
  std::string location{};

  RangeFault range = RangeFault::kNone;
  // Inverts the first byte of the body.
  bool corrupt = false;
  // Sends the body in chunked encoding, so that its length is not announced.
  bool chunked = false;
  // Closes the connection after this many bytes of the body.
  std::optional<int64_t> cutAfter{};
  // Falls silent after this many bytes of the body, and goes on at Publisher::ClearFaults.
  std::optional<int64_t> stallAfter{};
  // Not 0: the pace of each answer, until Publisher::ClearFaults.
  int64_t bytesPerSecond = 0;
  // Keeps that pace by the second: each second's bytes go at once at its start, and then nothing until the next.
  bool bursts = false;
  // In bursts, one of `bytesPerSecond` bytes once in this time, as a server's second may be a little more or less.
  std::chrono::milliseconds burstPeriod{1000};
  // In bursts, each answer's first waits until this long after the first of the answer before it, so that the
  // connections of a wave burst that far apart, whatever their requests took.
  std::chrono::milliseconds burstsApart{0};
  // Before its first byte, each answer waits this long after its request, as a server far away answers; with
  // `delayUpTo` above it, a time drawn between the two from `delaySeed`, so that a run can be repeated. The wait ends
  // early at Publisher::ClearFaults. Then the answer goes as it would.
  std::chrono::milliseconds delay{0};
  std::chrono::milliseconds delayUpTo{0};
  uint32_t delaySeed = 1;
};

}  // namespace test
