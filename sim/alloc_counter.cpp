#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Allocations seen while counting was on.
static std::atomic<uint64_t> allocationCount{0};
// Whether control is in plugin code right now.
static std::atomic<bool> counting{false};

uint64_t pluginAllocationCount() { return allocationCount.load(); }
void setCountingPluginAllocations(bool on) { counting.store(on); }
bool countingPluginAllocations() { return counting.load(); }

// The plugin allocates only through the standard library's operator new
// (its owned texts); the replacements below are what its shared object binds to.
static void* countedAllocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
