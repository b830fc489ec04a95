#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

// Allocations seen while counting was on.
static std::atomic<uint64_t> allocationCount{0};
// Whether control is in plugin code right now.
static std::atomic<bool> counting{false};
// Usable bytes of blocks allocated while counting, less those freed while counting.
static std::atomic<int64_t> liveBytes{0};

uint64_t pluginAllocationCount() { return allocationCount.load(); }
int64_t pluginLiveBytes() { return liveBytes.load(); }
void setCountingPluginAllocations(bool on) { counting.store(on); }
bool countingPluginAllocations() { return counting.load(); }

// The plugin allocates only through the standard library's operator new
// (its owned texts); the replacements below are what its shared object binds to.
static void* countedAllocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    }
    return memory;
}

static void countedFree(void* memory) {
    if (memory != nullptr && counting.load(std::memory_order_relaxed))
        liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
// The nothrow forms must come from here too: their blocks reach the delete
// below, and a block from the sanitizer's own new freed with free() is a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { countedFree(memory); }
void operator delete[](void* memory) noexcept { countedFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { countedFree(memory); }
void operator delete[](void* memory, std::size_t) noexcept { countedFree(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { countedFree(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { countedFree(memory); }
