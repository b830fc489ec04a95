// The heap measurement the soak relies on: what plugin code holds, and only that.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "sim/alloc_counter.h"

namespace {

// Runs fn as if it were plugin code.
template <typename Fn>
void asPlugin(Fn fn) {
    setCountingPluginAllocations(true);
    fn();
    setCountingPluginAllocations(false);
}

TEST(HeapMeasure, LiveBytesAreWhatPluginCodeAskedForAndStillHoldsInEveryFormOfNew) {
    const int64_t start = pluginLiveBytes();
    const uint64_t allocations = pluginAllocationCount();
    std::string* kept = nullptr;
    asPlugin([&] {
        std::string passing(100, 'x');
        kept = new std::string(200, 'y');
        int* nothrowOne = new (std::nothrow) int(1);
        int* nothrowMany = new (std::nothrow) int[40];
        delete nothrowOne;
        delete[] nothrowMany;
    });
    EXPECT_EQ(pluginAllocationCount() - allocations, 5u);
    // What is still held: the string object and its buffer, as requested.
    EXPECT_EQ(pluginLiveBytes() - start, static_cast<int64_t>(sizeof(std::string) + 201));
    // Taken off whoever frees it.
    delete kept;
    EXPECT_EQ(pluginLiveBytes(), start);
}

TEST(HeapMeasure, HostCodeIsNotCounted) {
    const int64_t start = pluginLiveBytes();
    const uint64_t allocations = pluginAllocationCount();
    auto held = std::make_unique<std::string>(300, 'z');
    asPlugin([&] {
        HostCallbackScope hostCallback;
        auto alsoHost = std::make_unique<std::string>(300, 'w');
    });
    EXPECT_EQ(pluginAllocationCount(), allocations);
    EXPECT_EQ(pluginLiveBytes(), start);
}

}  // namespace
