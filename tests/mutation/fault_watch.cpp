// Ends the process with a report when a reader crashes or hangs, or the process grows without bounds.
#include "mutation/fault_watch.h"

#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <bit>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "support/paths.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using FileTimeTicks = std::chrono::duration<uint64_t, std::ratio<1, 10'000'000>>;

constexpr auto kPollInterval = 100ms;
// For an input that blocks without using the processor.
constexpr auto kLongestWait = 120s;
// Takes in what operator new does not see: bitmaps, and the memory of the C libraries.
constexpr size_t kLargestWorkingSet = 768 << 20;

std::string current_origin;
std::string current_input;
std::atomic<uint64_t> input_count;
std::atomic<bool> stack_overflowed;

// As addr2line wants them, wherever the program was loaded.
void PrintCallers() {
  constexpr uintptr_t kLinkedBase = 0x1'4000'0000;
  void* callers[32];
  const USHORT count = ::CaptureStackBackTrace(0, std::size(callers), callers, nullptr);
  const uintptr_t shift = kLinkedBase - reinterpret_cast<uintptr_t>(::GetModuleHandleW(nullptr));
  for (USHORT i = 0; i < count; ++i) std::fprintf(stderr, " %llx", reinterpret_cast<uintptr_t>(callers[i]) + shift);
  std::fputc('\n', stderr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (code == EXCEPTION_ILLEGAL_INSTRUCTION) ReportFinding("undefined behaviour");
  if (code == EXCEPTION_STACK_OVERFLOW) {
    // There is no room for a report here, so the watchdog makes it.
    stack_overflowed = true;
    for (;;) YieldProcessor();
  }
  if (code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW) {
    ReportFinding("crash");
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

FileTimeTicks ProcessorTime(HANDLE thread) {
  FILETIME created{}, exited{}, kernel{}, user{};
  ::GetThreadTimes(thread, &created, &exited, &kernel, &user);
  return FileTimeTicks(std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user));
}

size_t WorkingSetSize() {
  PROCESS_MEMORY_COUNTERS counters{};
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
  return counters.WorkingSetSize;
}

}  // namespace

void ReportFinding(const char* kind) {
  // The report allocates, and may be about just that.
  static std::atomic_flag reporting;
  if (!reporting.test_and_set()) {
    std::fprintf(stderr, "Found: %s, with %s\nCallers:", kind, current_origin.c_str());
    PrintCallers();
    std::fflush(stderr);
    std::ofstream(BIN_DIR "/mutation_finding.bin", std::ios::binary) << current_input;
  }
  ::TerminateProcess(::GetCurrentProcess(), kFindingExitCode);
  __builtin_unreachable();
}

FaultWatch::FaultWatch(std::chrono::seconds patience)
    : watched_(::OpenThread(THREAD_QUERY_INFORMATION | SYNCHRONIZE, FALSE, ::GetCurrentThreadId())),
      finished_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      watchdog_([this, patience] { Watch(patience); }) {
  // Ahead of all other handlers: Windows may swallow a crash inside a window procedure.
  [[maybe_unused]] static const void* const handler = ::AddVectoredExceptionHandler(TRUE, &OnCrash);
  std::signal(SIGABRT, [](int) { ReportFinding("failed assertion"); });
}

FaultWatch::~FaultWatch() {
  ::SetEvent(finished_.get());
  watchdog_.join();
}

void FaultWatch::BeginInput(std::string_view origin, std::string_view input) {
  current_origin = origin;
  current_input = input;
  ++input_count;
}

void FaultWatch::Watch(std::chrono::seconds patience) const {
  uint64_t input = input_count;
  FileTimeTicks time_at_start = ProcessorTime(watched_.get());
  std::chrono::milliseconds waited{};
  while (::WaitForSingleObject(finished_.get(), kPollInterval.count()) == WAIT_TIMEOUT) {
    if (stack_overflowed) ReportFinding("stack overflow");
    if (::WaitForSingleObject(watched_.get(), 0) == WAIT_OBJECT_0) ReportFinding("crash");
    if (WorkingSetSize() > kLargestWorkingSet) ReportFinding("runaway allocation");
    const FileTimeTicks time = ProcessorTime(watched_.get());
    waited += kPollInterval;
    if (input != input_count) {
      input = input_count;
      time_at_start = time;
      waited = {};
    }
    if (time - time_at_start > patience || waited > kLongestWait) ReportFinding("hang");
  }
}

}  // namespace test
