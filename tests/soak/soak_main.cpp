// Soak: the plugin plays millions of frames of seeded, plausible input (the
// menu opened, browsed and closed again and again, the silencer hotkey,
// other keys, weapon changes, frame hitches), across the tick counter's wrap.
// Every frame passes the fuzz targets' checks, and the heap the plugin holds
// at the end equals what it held after the first minute.
//
//   brassfit_soak --frames N --seed S
#include <malloc.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sim/alloc_counter.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using vocab::key::Backspace;
using vocab::key::F5;
using vocab::key::O;
constexpr uint32_t Up = vocab::key::Numpad8, Down = vocab::key::Numpad2, Select = vocab::key::Numpad5,
                   Back = vocab::key::Numpad0;
constexpr uint64_t FramesPerMinute = 3600;
constexpr uint64_t CheckEveryFrames = 100000;

struct HeldKey {
    uint32_t key;
    uint64_t releaseAt;  // frame before which it goes up
};

class Player {
public:
    Player(SimHost& host, fuzz::FrameChecker& checker, uint64_t seed)
        : host_(host), checker_(checker), rng_(seed), catalogue_(host.catalogueHashes()) {}

    // What happens between the previous frame and the next one.
    void beforeFrame(uint64_t frame) {
        frame_ = frame;
        for (size_t i = 0; i < held_.size();) {
            if (held_[i].releaseAt <= frame) {
                key(held_[i].key, 1, 1);
                held_.erase(held_.begin() + static_cast<long>(i));
            } else {
                // The keyboard's auto-repeat, every other frame.
                if (frame % 2 == 0) key(held_[i].key, 1, 0);
                ++i;
            }
        }
        // A player who has just opened the menu goes on to use it.
        if (checker_.menuOpen() != menuWasOpen_) {
            menuWasOpen_ = checker_.menuOpen();
            if (menuWasOpen_) nextAction_ = frame + between(4, 60);
        }
        if (frame >= nextAction_ && held_.empty()) {
            act();
            nextAction_ = frame + (checker_.menuOpen() ? between(4, 60) : between(30, 1500));
        }
        host_.frameStepMs = chance(2000) ? between(100, 800) : chance(200000) ? between(5000, 60000) : between(16, 17);
    }

private:
    SimHost& host_;
    fuzz::FrameChecker& checker_;
    std::mt19937_64 rng_;
    std::vector<uint32_t> catalogue_;
    std::vector<HeldKey> held_;
    uint64_t nextAction_ = 0;
    uint64_t frame_ = 0;
    bool menuWasOpen_ = false;

    uint32_t between(uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(rng_); }
    bool chance(uint32_t oneIn) { return between(1, oneIn) == 1; }

    void key(uint32_t code, int32_t wasDown, int32_t released) {
        host_.keyEvent(code, 1, 0, 0, 0, wasDown, released);
        checker_.keyDelivered(code, 0, wasDown, released);
    }

    // Down now, up after frames frames.
    void hold(uint32_t code, uint32_t frames) {
        key(code, 0, 0);
        held_.push_back({code, frame_ + frames});
    }

    void changeWeapon() {
        const uint32_t weapons[] = {vocab::DefaultWeapon, 0xBFEFFF6D, 0x83BF0278, 0x22D8FE39};
        host_.world.weapon = weapons[between(0, 3)];
        host_.world.accepted.clear();
        host_.world.attached.clear();
        for (uint32_t hash : catalogue_) {
            if (!chance(3)) continue;
            host_.world.accepted.insert(hash);
            if (chance(2)) host_.world.attached.insert(hash);
        }
    }

    void act() {
        const uint32_t roll = between(1, 100);
        if (!checker_.menuOpen()) {
            if (roll <= 55) hold(F5, between(1, 4));
            else if (roll <= 75) hold(O, between(1, 4));
            else if (roll <= 90) hold(between(0x41, 0x5A), between(1, 30));  // letters: walking, talking
            else changeWeapon();
            return;
        }
        // Short holds can fall inside a pause of the menu and go unseen, as for a player.
        if (roll <= 25) hold(chance(2) ? Up : Down, between(1, 12));
        else if (roll <= 30) hold(chance(2) ? Up : Down, between(10, 60));
        else if (roll <= 50) hold(Select, between(1, 15));
        else if (roll <= 75) hold(Back, between(2, 30));
        else if (roll <= 85) hold(Backspace, between(2, 30));
        else hold(F5, between(1, 4));
    }
};

// The plugin's heap with its status text replaced by one of a fixed length,
// so that which message happened to be last does not show as a difference.
int64_t settledLiveBytes(SimHost& host) {
    host.runInFrame([&] { host.probe<void(const char*)>("probeShowStatus")("heap checkpoint: a fixed-length text"); });
    host.clearFrames();
    return pluginLiveBytes();
}

size_t processHeapBytes() { return mallinfo2().uordblks; }

}  // namespace

int main(int argc, char** argv) {
    uint64_t frames = 10000000;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    if (frames < 2 * FramesPerMinute) {
        std::fprintf(stderr, "a soak needs at least two minutes of frames\n");
        return 2;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    SimHost host;
    host.load();
    fuzz::FrameChecker checker(host);
    Player player(host, checker, seed);
    // Started about half the run's length before the counter wraps.
    const uint32_t startTick = 0u - static_cast<uint32_t>(frames * 8);
    host.setClock(startTick);
    uint64_t elapsedMs = 0;
    int64_t liveAfterMinute = 0;
    uint64_t firstGrowth = 0;
    size_t processAfterMinute = 0;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        player.beforeFrame(frame);
        const uint32_t before = host.now();
        checker.check(host.runFrame());
        host.clearFrames();
        elapsedMs += host.now() - before;
        if (frame + 1 == FramesPerMinute) {
            liveAfterMinute = settledLiveBytes(host);
            processAfterMinute = processHeapBytes();
        } else if (frame + 1 > FramesPerMinute && (frame + 1) % CheckEveryFrames == 0) {
            // Checked along the way too, so a growth is pinned to the stretch it happened in.
            const int64_t live = settledLiveBytes(host);
            if (live != liveAfterMinute && firstGrowth == 0) {
                firstGrowth = frame + 1;
                std::printf("plugin heap %" PRId64 " bytes at frame %" PRIu64 "\n", live, firstGrowth);
            }
        }
    }
    const int64_t liveAtEnd = settledLiveBytes(host);
    const size_t processAtEnd = processHeapBytes();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("frames %" PRIu64 " (seed %" PRIu64 "), %.1f hours of game time, %.1f s of wall time\n", frames, seed,
                static_cast<double>(elapsedMs) / 3.6e6, wallSeconds);
    std::printf("tick %u -> %u (%s the counter's wrap)\n", startTick, host.now(),
                elapsedMs > 0xFFFFFFFFull - startTick ? "across" : "NOT across");
    std::printf("menu opened %" PRIu64 " times, buttons read %" PRIu64 " times\n", checker.openings(),
                checker.readings());
    std::printf("plugin heap: %" PRId64 " bytes after the first minute, %" PRId64 " at the end\n", liveAfterMinute,
                liveAtEnd);
    std::printf("process heap (recorder included): %zu bytes after the first minute, %zu at the end\n",
                processAfterMinute, processAtEnd);

    bool ok = true;
    if (liveAtEnd != liveAfterMinute || firstGrowth != 0) {
        std::printf("FAIL: the plugin's heap grew\n");
        ok = false;
    }
    if (elapsedMs <= 0xFFFFFFFFull - startTick) {
        std::printf("FAIL: the run did not cross the counter's wrap\n");
        ok = false;
    }
    if (checker.openings() < frames / 20000) {
        std::printf("FAIL: the menu was opened too rarely to say anything\n");
        ok = false;
    }
    host.unload();
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
