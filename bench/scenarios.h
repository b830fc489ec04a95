// The benchmarked situations, each as a host in its steady state that can
// repeat one measured step (a frame, or a key event) for ever; and the floor
// of each: the same step's native calls replayed by a plugin with no logic.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/replay.h"
#include "sim/sim_host.h"

enum class Scenario {
    Idle,
    Message,
    MenuIdle,
    MenuToggle,
    SwitchSelect,
    SwitchSelectEveryKey,
    MenuIdleReleasedFile,
    MenuWeaponChange,
    MenuIdleDiscover,
    MenuToggleInRussian,
    MenuToggleLog,
    MenuIdleFinish,
    MenuIdleMarksRight,
    MenuIdleUpgrades,
    MenuIdleDimPistol,
    KeyEvent
};

const std::vector<Scenario>& allScenarios();
const char* scenarioName(Scenario scenario);
const char* scenarioTitle(Scenario scenario);

// What one step of the plugin did, seen by the host.
struct StepRecord {
    std::vector<NativeCall> natives;
    std::vector<SettingsCall> settingsCalls;
    std::optional<std::string> settingsFile;  // before the step; nullopt: none
    uint64_t allocations = 0;
    World world;  // the world before the step, for the floor to start from
};

class Bench {
public:
    virtual ~Bench() = default;
    // Work between steps that is not measured (clock, keys, the recorder).
    virtual void prepare() = 0;
    // The measured step.
    virtual void step() = 0;
};

// The plugin in the scenario's steady state.
std::unique_ptr<Bench> pluginBench(Scenario scenario);
// The stand-in plugin replaying what the plugin's step did.
std::unique_ptr<Bench> floorBench(Scenario scenario, const StepRecord& record);
// Runs one step of the plugin and answers what it did (brings its own host).
StepRecord recordStep(Scenario scenario);
