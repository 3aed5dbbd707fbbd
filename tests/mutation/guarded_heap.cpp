// Replaces operator new with one that has a budget, and that notices writes just beyond a block.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "mutation/fault_watch.h"

namespace {

// Room for the largest resource that the archive may hand out, twice over. The inputs are a few kilobytes.
constexpr size_t kBudget = 192 << 20;
constexpr uint64_t kGuard = 0xA5C3'96E1'5A3C'691E;
// Makes a pointer that is read from a freed block fault.
constexpr int kFreedByte = 0xDD;

struct alignas(std::max_align_t) BlockHeader {
  size_t size;
  uint64_t guard;
};

std::atomic<size_t> bytes_in_use;

}  // namespace

void* operator new(size_t size) {
  if (size > kBudget || bytes_in_use + size > kBudget) test::ReportFinding("runaway allocation");
  auto* const header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size + sizeof(kGuard)));
  if (!header) throw std::bad_alloc();
  bytes_in_use += size;
  *header = {size, kGuard};
  std::memcpy(reinterpret_cast<char*>(header + 1) + size, &kGuard, sizeof(kGuard));
  return header + 1;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  BlockHeader* const header = static_cast<BlockHeader*>(block) - 1;
  if (header->guard != kGuard || std::memcmp(static_cast<char*>(block) + header->size, &kGuard, sizeof(kGuard)) != 0) {
    test::ReportFinding("damaged heap block");
  }
  bytes_in_use -= header->size;
  std::memset(header, kFreedByte, sizeof(BlockHeader) + header->size);
  std::free(header);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }
