// Counts the program's heap allocations while a counter is alive: the test programs and the codec
// benchmark replace the global operator new with a counting one (allocation_count.cpp).
#pragma once
#include <cstddef>

namespace test_support {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  // Allocations made, and the bytes they asked for, since the counter was made.
  std::size_t blocks() const;
  std::size_t bytes() const;

 private:
  std::size_t blocks_at_start_;
  std::size_t bytes_at_start_;
};

}  // namespace test_support
