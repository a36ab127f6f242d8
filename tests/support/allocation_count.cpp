#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// Single-threaded use only: a count is read while no other thread allocates.
std::size_t g_blocks = 0;
std::size_t g_bytes = 0;
int g_counting = 0;

void* Allocate(std::size_t n) {
  if (g_counting > 0) {
    ++g_blocks;
    g_bytes += n;
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every plain form is replaced, so that no block made by one allocator is freed by another.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace test_support {

AllocationCount::AllocationCount() : blocks_at_start_(g_blocks), bytes_at_start_(g_bytes) { ++g_counting; }
AllocationCount::~AllocationCount() { --g_counting; }
std::size_t AllocationCount::blocks() const { return g_blocks - blocks_at_start_; }
std::size_t AllocationCount::bytes() const { return g_bytes - bytes_at_start_; }

}  // namespace test_support
