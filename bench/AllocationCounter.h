#pragma once
// Counts heap allocations made by the benchmark process (operator new is replaced in this binary).
#include <atomic>
#include <cstdint>

namespace lbbench {
extern std::atomic<uint64_t> gAllocations;
inline uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace lbbench
