#include "bench/scenarios.h"

#include <cstdlib>
#include <iterator>
#include <set>
#include <stdexcept>

#include "sim/alloc_counter.h"
#include "sim/frame_reader.h"
#include "sim/vocabulary.h"

namespace {

using vocab::key::F5;
constexpr uint32_t Select = vocab::key::Numpad5, KeyA = 0x41;

// A weapon that takes one component of each kind, two of them on.
void plausibleWorld(World& world) {
    world.accepted = std::set<uint32_t>(std::begin(vocab::KindComponents), std::end(vocab::KindComponents));
    world.attached = {vocab::component::Silencer, vocab::component::Scope};
}

class PluginBench : public Bench {
public:
    explicit PluginBench(Scenario scenario) : scenario_(scenario) {
        plausibleWorld(host_.world);
        host_.load();
        host_.runFrames(3);
        if (scenario == Scenario::Message)
            host_.runInFrame([&] { host_.probe<void(const char*)>("probeShowStatus")("Extended Magazine Attached"); });
        if (scenario == Scenario::MenuIdle || scenario == Scenario::MenuToggle) {
            host_.press(F5);
            host_.advance(30);
            host_.release(F5);
            // Past the pause that follows the opening; from then on every frame reads the buttons.
            host_.runFor(200);
        }
        if (scenario == Scenario::MenuToggle) host_.probe<void(int32_t)>("probeSetActiveLine")(3);  // the grip
        // The clock stands still, so a message never expires and the menu idles.
        host_.frameStepMs = 0;
        for (int i = 0; i < 4; ++i) {
            prepare();
            step();
        }
    }

    void prepare() override {
        host_.clearFrames();
        if (scenario_ == Scenario::MenuToggle) {
            // The pause after a selection has passed and keypad 5 is down.
            host_.advance(200);
            host_.press(Select);
        }
    }

    void step() override {
        if (scenario_ == Scenario::KeyEvent) host_.keyEvent(KeyA, 1, 0x1E, 0, 0, 0, 0);
        else host_.runFrame();
    }

    StepRecord record() {
        prepare();
        StepRecord out;
        out.world = host_.world;
        const uint64_t before = pluginAllocationCount();
        step();
        if (scenario_ == Scenario::KeyEvent) {
            out.allocations = pluginAllocationCount() - before;
        } else {
            out.natives = host_.lastFrame().natives;
            out.allocations = host_.lastFrame().pluginAllocations;
        }
        if (!host_.problems().empty()) throw std::runtime_error("host saw: " + host_.problems().front());
        if (scenario_ == Scenario::MenuToggle) {
            const FrameReading toggled = readFrame(host_.lastFrame());
            if (toggled.componentsGiven.size() + toggled.componentsRemoved.size() != 1)
                throw std::runtime_error("the toggle frame did not toggle the grip");
        }
        return out;
    }

private:
    Scenario scenario_;
    SimHost host_;
};

class FloorBench : public Bench {
public:
    FloorBench(Scenario scenario, const StepRecord& record) : scenario_(scenario), host_(replayPluginPath()) {
        host_.world = record.world;
        host_.load();
        std::vector<ReplayCall> calls;
        for (const NativeCall& call : record.natives) {
            ReplayCall replay{call.hash, static_cast<uint32_t>(call.slots.size()), {}, {}, {}};
            for (size_t i = 0; i < call.slots.size(); ++i) {
                const ArgKind kind = call.info->args[i];
                replay.kinds[i] = kind == ArgKind::Text     ? ReplaySlot::Text
                                  : kind == ArgKind::OutInt ? ReplaySlot::OutInt
                                                            : ReplaySlot::Value;
                replay.slots[i] = call.slots[i];
                replay.texts[i] = call.texts[i].c_str();
            }
            calls.push_back(replay);
        }
        host_.probe<ReplaySetCalls>("replaySetCalls")(calls.data(), calls.size());
        host_.frameStepMs = 0;
        for (int i = 0; i < 4; ++i) {
            prepare();
            step();
        }
        if (scenario != Scenario::KeyEvent && host_.lastFrame().natives.size() != record.natives.size())
            throw std::runtime_error("the floor does not replay the recorded frame");
        if (!host_.problems().empty()) throw std::runtime_error("floor host saw: " + host_.problems().front());
    }

    void prepare() override { host_.clearFrames(); }

    void step() override {
        if (scenario_ == Scenario::KeyEvent) host_.keyEvent(KeyA, 1, 0x1E, 0, 0, 0, 0);
        else host_.runFrame();
    }

private:
    static std::string replayPluginPath() {
        if (const char* path = std::getenv("BRASSFIT_REPLAY_PLUGIN")) return path;
        return BRASSFIT_REPLAY_PLUGIN_PATH;
    }

    Scenario scenario_;
    SimHost host_;
};

}  // namespace

const std::vector<Scenario>& allScenarios() {
    static const std::vector<Scenario> all = {Scenario::Idle, Scenario::Message, Scenario::MenuIdle,
                                              Scenario::MenuToggle, Scenario::KeyEvent};
    return all;
}

const char* scenarioName(Scenario scenario) {
    switch (scenario) {
        case Scenario::Idle: return "a_idle";
        case Scenario::Message: return "b_message";
        case Scenario::MenuIdle: return "c_menu_idle";
        case Scenario::MenuToggle: return "d_menu_toggle";
        case Scenario::KeyEvent: return "key_event";
    }
    return "?";
}

const char* scenarioTitle(Scenario scenario) {
    switch (scenario) {
        case Scenario::Idle: return "(a) menu closed, no message";
        case Scenario::Message: return "(b) menu closed, message showing";
        case Scenario::MenuIdle: return "(c) menu open, idle";
        case Scenario::MenuToggle: return "(d) menu frame with a toggle";
        case Scenario::KeyEvent: return "onKeyboardEvent";
    }
    return "?";
}

std::unique_ptr<Bench> pluginBench(Scenario scenario) { return std::make_unique<PluginBench>(scenario); }

std::unique_ptr<Bench> floorBench(Scenario scenario, const StepRecord& record) {
    return std::make_unique<FloorBench>(scenario, record);
}

StepRecord recordStep(Scenario scenario) { return PluginBench(scenario).record(); }
