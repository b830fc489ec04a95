#include "sim/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Allocations seen while counting was on.
static std::atomic<uint64_t> allocationCount{0};
// Frees made while counting was on.
static std::atomic<uint64_t> freeCount{0};
// Whether control is in plugin code right now, on this thread: keys may come
// from another thread while a frame runs, and the host code that delivers
// them is not the plugin's.
static thread_local bool counting = false;
// Requested bytes of the blocks plugin code allocated that are not freed yet.
static std::atomic<int64_t> liveBytes{0};

uint64_t pluginAllocationCount() { return allocationCount.load(); }
uint64_t pluginFreeCount() { return freeCount.load(); }
int64_t pluginLiveBytes() { return liveBytes.load(); }
void setCountingPluginAllocations(bool on) { counting = on; }
bool countingPluginAllocations() { return counting; }

// Every block starts with its requested size and whether plugin code asked
// for it, so a free knows what to take off whoever makes it. The requested
// size, not the allocator's rounded one, which changes with the heap's state.
struct alignas(16) BlockHeader {
    std::size_t size;
    std::size_t fromPlugin;
};

// The plugin allocates only through the standard library's operator new
// (its owned texts); the replacements below are what its shared object binds to.
static void* countedAllocate(std::size_t size) {
    const bool plugin = counting;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (header == nullptr) throw std::bad_alloc();
    header->size = size;
    header->fromPlugin = plugin;
    if (plugin) {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        liveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    }
    return header + 1;
}

static void countedFree(void* memory) {
    if (memory == nullptr) return;
    if (counting) freeCount.fetch_add(1, std::memory_order_relaxed);
    BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    if (header->fromPlugin != 0) liveBytes.fetch_sub(static_cast<int64_t>(header->size), std::memory_order_relaxed);
    std::free(header);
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
