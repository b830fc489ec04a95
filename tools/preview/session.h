// One scenario run for pictures: the frames, the key events between them,
// the world after each frame, and the account of what changed when.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sim/scenario/scenario.h"

namespace preview {

struct KeyEvent {
    size_t beforeFrame = 0;  // index of the first frame run after the event
    uint32_t tick = 0;
    uint32_t key = 0;
    bool released = false;
};

// What the world looked like once a frame had run.
struct FrameWorld {
    int32_t screenWidth = 0, screenHeight = 0;
    std::set<uint32_t> attached;
};

struct Session {
    scenario::Outcome outcome;
    std::vector<KeyEvent> keys;
    std::vector<FrameWorld> worlds;  // one per outcome.frames entry
};

// Runs the scenario on the native simulated host with the renderer's text
// metrics, the screen first set to width x height (a "screen" line may change it).
Session runSession(const scenario::Scenario& scenario, int32_t width, int32_t height);

// A frame where the picture or the weapon changed, what led to it and what it shows.
struct Moment {
    size_t frame = 0;
    uint32_t sinceStartMs = 0;  // from the first frame's start
    size_t natives = 0;
    std::string cause;                 // the keys since the previous moment, "" when none
    std::vector<std::string> effects;  // never empty
};
std::vector<Moment> moments(const Session& session);

// "frame 12  t=+160ms  [147 natives]  keypad 2 → highlight row 1 'Silencer Attachment'"
std::string describe(const Moment& moment);

std::string keyName(uint32_t key);

}  // namespace preview
