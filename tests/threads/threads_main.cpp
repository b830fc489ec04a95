// Keyboard events from a second thread while the script runs its frames, as
// the host may deliver them. Built with ThreadSanitizer: a data race between
// the handler and the script makes it report and fail.
//
//   brassfit_threads               the plugin alone: must run clean
//   brassfit_threads --planted     adds a race of the test's own on a host
//                                  answer, to show that races across the
//                                  script's fiber are seen at all
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "sim/sim_host.h"
#include "sim/vocabulary.h"

namespace {

using vocab::key::F5;
using vocab::key::O;
constexpr uint32_t Up = vocab::key::Numpad8, Down = vocab::key::Numpad2, Select = vocab::key::Numpad5,
                   Back = vocab::key::Numpad0;
// How long the frames wait for the other thread's events before the run fails.
constexpr int DeliverySeconds = 30;

void deliverKeys(SimHost& host, std::atomic<bool>& done, bool planted) {
    const uint32_t cycle[] = {F5, Down, Down, Select, Up, Select, Back, O, 0x41, F5, Back, 300};
    for (int round = 0; round < 400; ++round) {
        for (uint32_t key : cycle) {
            host.press(key);
            std::this_thread::yield();
            host.release(key);
            std::this_thread::yield();
        }
        // The world the script reads, changed with no synchronisation at all.
        if (planted) host.world.player = 0x2A01 + round % 2;
    }
    done.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    const bool planted = argc > 1 && std::strcmp(argv[1], "--planted") == 0;
    SimHost host;
    host.load();
    host.runFrame();
    const NativeInfo* screenSize = findNativeByName("screenSize");
    auto highlightedPlace = host.probe<int32_t()>("probeHighlightedPlace");

    std::atomic<bool> done{false};
    std::thread keys(deliverKeys, std::ref(host), std::ref(done), planted);
    uint64_t frames = 0, menuFrames = 0, natives = 0;
    bool failed = false;
    // The events take well under a second; a handler that blocks or crawls must not keep the frames going.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(DeliverySeconds);
    while (!done.load() || frames % 64 != 0) {
        if (!done.load() && std::chrono::steady_clock::now() > deadline) {
            std::printf("FAIL: the keyboard thread had not delivered its events after %d s and %llu frames\n",
                        DeliverySeconds, static_cast<unsigned long long>(frames));
            std::fflush(stdout);
            // The thread may be stuck inside the handler: no join, no unload.
            std::_Exit(1);
        }
        const Frame& frame = host.runFrame();
        ++frames;
        natives += frame.natives.size();
        for (const NativeCall& call : frame.natives)
            if (call.info == screenSize) {
                ++menuFrames;
                break;
            }
        const int32_t line = highlightedPlace();
        if (line < 0 || line > 5) {
            std::printf("FAIL: highlighted row %d\n", line);
            failed = true;
        }
        host.clearFrames();
    }
    keys.join();
    for (const std::string& problem : host.problems()) {
        std::printf("FAIL: host saw: %s\n", problem.c_str());
        failed = true;
    }
    std::printf("%llu frames, %llu with the menu, %llu natives\n", static_cast<unsigned long long>(frames),
                static_cast<unsigned long long>(menuFrames), static_cast<unsigned long long>(natives));
    if (menuFrames == 0) {
        std::printf("FAIL: the events from the other thread never opened the menu\n");
        failed = true;
    }
    host.unload();
    return failed ? 1 : 0;
}
