// Counts heap allocations made by plugin code. The host switches counting on
// (for the calling thread) while control is in the plugin and off inside its
// own callbacks, so only the plugin's own allocations are seen.
#pragma once

#include <cstdint>

uint64_t pluginAllocationCount();
// Blocks plugin code freed, whoever allocated them.
uint64_t pluginFreeCount();
// Bytes the plugin holds on the heap now: the requested sizes of the blocks
// allocated while counting that nobody has freed yet.
int64_t pluginLiveBytes();
void setCountingPluginAllocations(bool on);
bool countingPluginAllocations();

// Pauses counting for the lifetime of a host callback.
class HostCallbackScope {
public:
    HostCallbackScope() : was_(countingPluginAllocations()) { setCountingPluginAllocations(false); }
    ~HostCallbackScope() { setCountingPluginAllocations(was_); }

private:
    bool was_;
};
