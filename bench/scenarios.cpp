#include "bench/scenarios.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "sim/alloc_counter.h"
#include "sim/frame_reader.h"
#include "sim/shop_data.h"
#include "sim/vocabulary.h"

namespace {

using vocab::key::F5;
constexpr uint32_t Select = vocab::key::Numpad5, KeyA = 0x41;

// A weapon that takes one component of each kind, two of them on.
void plausibleWorld(World& world) {
    world.accepted = std::set<uint32_t>(std::begin(vocab::KindComponents), std::end(vocab::KindComponents));
    world.attached = {vocab::component::Silencer, vocab::component::Scope};
}

// A settings file that gives every key its default value.
const char* const EveryKeyFile =
    "[Toggles]\r\nSilencerToggle=1\r\n"
    "[Hotkeys]\r\nMenuHotkey=116\r\nSilencerHotkey=79\r\n"
    "[MenuKeys]\r\nSelect=101\r\nBack=96\r\nUp=104\r\nDown=98\r\n"
    "[Menu]\r\nScaleWithScreen=0\r\n"
    "[Gamepad]\r\nEnabled=0\r\nOpenHold=206\r\nOpenPress=189\r\n";

// The release's Brassfit.ini: one switch per kind, and the newer weapons' extra hashes.
std::string releasedFile() {
    std::ifstream in(std::string(BRASSFIT_SOURCE_DIR) + "/release/Brassfit.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().find("[Components]") == std::string::npos)
        throw std::runtime_error("the release's Brassfit.ini was not found");
    return bytes.str();
}

// The shop data's switch alone, and the last of the host's 120 add-on weapons.
const char* const DiscoverFile = "[Components]\r\nDiscover=1\r\n";
constexpr uint32_t LastShopWeapon = 0x5EA70077;

bool discovers(Scenario scenario) {
    return scenario == Scenario::MenuWeaponChange || scenario == Scenario::MenuIdleDiscover;
}

bool menuOpen(Scenario scenario) {
    return scenario == Scenario::MenuIdle || scenario == Scenario::MenuIdleReleasedFile ||
           scenario == Scenario::MenuIdleFinish || scenario == Scenario::MenuIdleMarksRight ||
           scenario == Scenario::MenuIdleUpgrades || scenario == Scenario::MenuIdleDimPistol || discovers(scenario);
}

// The frames that toggle the grip from the menu.
bool toggles(Scenario scenario) {
    return scenario == Scenario::MenuToggle || scenario == Scenario::MenuToggleInRussian ||
           scenario == Scenario::MenuToggleLog;
}

bool selects(Scenario scenario) {
    return toggles(scenario) || scenario == Scenario::SwitchSelect || scenario == Scenario::SwitchSelectEveryKey;
}

// The texts in the game's language, which names the component too.
const char* const RussianFile = "[Messages]\r\nGameLanguage=1\r\nNames=1\r\n";

// The finish's rows alone, on a Mk II pistol: 33 tints and 11 camos of two parts, none on.
const char* const FinishFile = "[Menu]\r\nFinish=1\r\n";
constexpr uint32_t PistolMk2 = 0xBFE256D4;

// Both keys of a Mk II weapon's gun shop on a Carbine Rifle Mk II: 11 rows,
// the last of its seven muzzle brakes on (so the snapshot asks all seven),
// its heavy barrel off, and its tenth camo, the last that takes a colour, on
// in its fifth colour.
const char* const UpgradesFile = "[Menu]\r\nFinish=1\r\nUpgrades=1\r\n";
constexpr uint32_t CarbineRifleMk2 = 0xFAD1F1C9, SplitEndMuzzleBrake = 0x4DB62ABE, BoomCamo = 0x6B13CD3E;
constexpr int32_t FifthColour = 4;
// A plain pistol's extended magazine ((o)).
constexpr uint32_t PistolMagazine = 0xED265A1C;

// The marks in one column alone: each row's mark a text command of its own.
const char* const MarksRightFile = "[Menu]\r\nMarksRight=1\r\n";

// The log's switch alone: each toggle frame writes its lines.
const char* const LogFile = "[Log]\r\nFile=1\r\n";
// Toggles a log session takes well before its 64 KiB are full; the plugin is loaded afresh after so many.
constexpr int TogglesALog = 300;

class PluginBench : public Bench {
public:
    explicit PluginBench(Scenario scenario) : scenario_(scenario) {
        plausibleWorld(host_.world);
        if (scenario == Scenario::SwitchSelectEveryKey) host_.writeSettings(EveryKeyFile);
        if (scenario == Scenario::MenuIdleReleasedFile) host_.writeSettings(releasedFile());
        if (scenario == Scenario::MenuToggleInRussian) {
            host_.writeSettings(RussianFile);
            host_.world.setLanguage(vocab::Russian);
        }
        if (discovers(scenario)) {
            host_.writeSettings(DiscoverFile);
            host_.world.shop = hostSizedShop(LastShopWeapon);
            host_.world.weapon = LastShopWeapon;
        }
        if (scenario == Scenario::MenuToggleLog) host_.writeSettings(LogFile);
        if (scenario == Scenario::MenuIdleMarksRight) host_.writeSettings(MarksRightFile);
        if (scenario == Scenario::MenuIdleFinish) {
            host_.writeSettings(FinishFile);
            host_.world.hold(PistolMk2);
            const std::set<uint32_t> liveries = host_.world.accepted;
            plausibleWorld(host_.world);
            host_.world.accepted.insert(liveries.begin(), liveries.end());
        }
        if (scenario == Scenario::MenuIdleUpgrades) {
            host_.writeSettings(UpgradesFile);
            host_.world.hold(CarbineRifleMk2);
            const std::set<uint32_t> own = host_.world.accepted;  // its camos, muzzle parts and both barrels
            plausibleWorld(host_.world);
            host_.world.accepted.insert(own.begin(), own.end());
            host_.world.attached.insert(host_.world.ownBarrel);
            // The brake takes the silencer's place, as the host does.
            host_.world.give(SplitEndMuzzleBrake);
            host_.world.give(BoomCamo);
            host_.world.componentColours[BoomCamo] = FifthColour;
        }
        if (scenario == Scenario::MenuIdleDimPistol) {
            host_.writeSettings(releasedFile());
            host_.world.hold(vocab::DefaultWeapon);
            // What a plain pistol takes: a silencer (on), an extended magazine, a flashlight; its one luxury finish.
            host_.world.accepted.insert({vocab::component::Silencer, PistolMagazine, vocab::component::Flashlight});
            host_.world.attached = {vocab::component::Silencer};
        }
        start();
    }

    void prepare() override {
        // A log that filled up would write no more: a fresh session long before it does.
        if (scenario_ == Scenario::MenuToggleLog && ++steps_ % TogglesALog == 0) {
            host_.unload();
            start();
        }
        if (scenario_ == Scenario::MenuWeaponChange) {
            // A frame with a weapon the shop data does not list, then the one it lists last.
            host_.world.weapon = vocab::DefaultWeapon;
            host_.runFrame();
            host_.world.weapon = LastShopWeapon;
        }
        host_.clearFrames();
        if (selects(scenario_)) {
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
        if (host_.settingsExist()) out.settingsFile = host_.readSettings();
        const uint64_t before = pluginAllocationCount();
        step();
        if (scenario_ == Scenario::KeyEvent) {
            out.allocations = pluginAllocationCount() - before;
        } else {
            out.natives = host_.lastFrame().natives;
            out.settingsCalls = host_.lastFrame().settingsCalls;
            out.allocations = host_.lastFrame().pluginAllocations;
        }
        if (!host_.problems().empty()) throw std::runtime_error("host saw: " + host_.problems().front());
        const bool lookedUp = std::any_of(out.natives.begin(), out.natives.end(), [](const NativeCall& call) {
            return call.hash == vocab::native::DlcComponentCount && call.intArg(0) == 119;
        });
        if (lookedUp != (scenario_ == Scenario::MenuWeaponChange))
            throw std::runtime_error("the frame did not look the last shop weapon up as it should");
        if (toggles(scenario_)) {
            const FrameReading toggled = readFrame(host_.lastFrame());
            if (toggled.componentsGiven.size() + toggled.componentsRemoved.size() != 1)
                throw std::runtime_error("the toggle frame did not toggle the grip");
        }
        const size_t asked = std::count_if(out.natives.begin(), out.natives.end(), [](const NativeCall& call) {
            return call.hash == vocab::native::GameLanguage;
        });
        if (asked != (scenario_ == Scenario::MenuToggleInRussian ? 1u : 0u))
            throw std::runtime_error("the frame did not ask the game's language as it should");
        if (scenario_ != Scenario::KeyEvent &&
            host_.lastFrame().fileCalls.size() != (scenario_ == Scenario::MenuToggleLog ? 1u : 0u))
            throw std::runtime_error("the frame did not write the log as it should");
        const size_t tintQuestions = std::count_if(out.natives.begin(), out.natives.end(), [](const NativeCall& call) {
            return call.hash == vocab::native::PedWeaponTintIndex || call.hash == vocab::native::WeaponTintCount;
        });
        // The release's file turns the finish's rows on too.
        const bool finish = scenario_ == Scenario::MenuIdleFinish || scenario_ == Scenario::MenuIdleReleasedFile ||
                            scenario_ == Scenario::MenuIdleUpgrades || scenario_ == Scenario::MenuIdleDimPistol;
        if (tintQuestions != (finish ? 1u : 0u))
            throw std::runtime_error(std::string(scenarioName(scenario_)) + ": the frame asked about the tint " +
                                     std::to_string(tintQuestions) + " times");
        // The colour is asked only while a camo that takes one is on.
        const size_t colourQuestions = std::count_if(
            out.natives.begin(), out.natives.end(),
            [](const NativeCall& call) { return call.hash == vocab::native::PedWeaponComponentTintIndex; });
        if (colourQuestions != (scenario_ == Scenario::MenuIdleUpgrades ? 1u : 0u))
            throw std::runtime_error(std::string(scenarioName(scenario_)) + ": the frame asked about the colour " +
                                     std::to_string(colourQuestions) + " times");
        if (scenario_ == Scenario::MenuIdleUpgrades) {
            const MenuView menu = readFrame(host_.lastFrame()).menu;
            if (menu.rowMark[vocab::MuzzleRow] != 1 || menu.rowMark[vocab::BarrelRow] != 0 ||
                menu.rowMark[vocab::LiveryRow] != 1 || menu.colourMark != "[5/32]")
                throw std::runtime_error("the Mk II frame did not show its brake and camo on, its colour the fifth");
        }
        if (scenario_ == Scenario::MenuIdleDimPistol) {
            const MenuView menu = readFrame(host_.lastFrame()).menu;
            for (int row : {3, 5, vocab::MuzzleRow, vocab::BarrelRow, vocab::LiveryColorRow})
                if (menu.rowMark[row] != 3 || !menu.rowGrey[row])
                    throw std::runtime_error(
                        "the pistol's frame did not draw its grip, scope, muzzle, barrel and "
                        "livery colour rows dim");
        }
        // One mark a row where the marks stand at the right: the release's file turns them on too.
        const size_t marks = std::count_if(out.natives.begin(), out.natives.end(), [](const NativeCall& call) {
            return call.hash == vocab::native::TextJustification;
        });
        // The release's file turns Upgrades and Finish on: every row.
        const size_t rows = scenario_ == Scenario::MenuIdleMarksRight ? vocab::MenuRows
                            : scenario_ == Scenario::MenuIdleReleasedFile || scenario_ == Scenario::MenuIdleDimPistol
                                ? vocab::shownMenuRows(true, true)
                                : 0;
        if (marks != rows)
            throw std::runtime_error(std::string(scenarioName(scenario_)) + ": the frame drew " +
                                     std::to_string(marks) + " marks at the right");
        if (selects(scenario_) && !toggles(scenario_) &&
            std::none_of(out.settingsCalls.begin(), out.settingsCalls.end(),
                         [](const SettingsCall& call) { return call.write && call.key == "SilencerToggle"; }))
            throw std::runtime_error("the row-0 select did not write the switch");
        return out;
    }

private:
    // Loads the plugin and brings it to the scenario's steady state.
    void start() {
        host_.frameStepMs = 16;
        steps_ = 0;
        host_.load();
        host_.runFrames(3);
        if (scenario_ == Scenario::Message)
            host_.runInFrame([&] { host_.probe<void(const char*)>("probeShowStatus")("Extended Magazine Attached"); });
        if (menuOpen(scenario_) || selects(scenario_)) {
            host_.press(F5);
            host_.advance(30);
            host_.release(F5);
            // Past the pause that follows the opening; from then on every frame reads the buttons.
            host_.runFor(200);
        }
        if (toggles(scenario_)) host_.probe<void(int32_t)>("probeSetHighlightedPlace")(3);  // the grip
        if (selects(scenario_) && !toggles(scenario_)) host_.probe<void(int32_t)>("probeSetHighlightedPlace")(0);
        // The clock stands still, so a message never expires and the menu idles.
        host_.frameStepMs = 0;
        for (int i = 0; i < 4; ++i) {
            prepare();
            step();
        }
    }

    Scenario scenario_;
    SimHost host_;
    // Steps prepared since the host was made.
    int steps_ = 0;
};

class FloorBench : public Bench {
public:
    FloorBench(Scenario scenario, const StepRecord& record)
        : scenario_(scenario), settingsFile_(record.settingsFile), host_(replayPluginPath()) {
        host_.world = record.world;
        host_.load();
        std::vector<ReplayCall> calls;
        for (const NativeCall& call : record.natives) {
            if (call.slots.size() > MaxReplaySlots)
                throw std::runtime_error(call.name() + " has too many arguments to replay");
            ReplayCall replay{call.hash, static_cast<uint32_t>(call.slots.size()), {}, {}, {}};
            for (size_t i = 0; i < call.slots.size(); ++i) {
                const ArgKind kind = call.info->args[i];
                replay.kinds[i] = kind == ArgKind::Text     ? ReplaySlot::Text
                                  : kind == ArgKind::OutInt ? ReplaySlot::OutInt
                                  : kind == ArgKind::Record ? ReplaySlot::Record
                                                            : ReplaySlot::Value;
                replay.slots[i] = call.slots[i];
                replay.texts[i] = call.texts[i].c_str();
            }
            calls.push_back(replay);
        }
        std::vector<ReplaySettingsCall> settingsCalls;
        for (const SettingsCall& call : record.settingsCalls)
            settingsCalls.push_back({call.write, call.section.c_str(), call.key.c_str(), call.value.c_str(),
                                     call.defaultValue, call.fileName.c_str(), call.nativesBefore});
        host_.probe<ReplaySetCalls>("replaySetCalls")(calls.data(), calls.size(), settingsCalls.data(),
                                                      settingsCalls.size());
        host_.frameStepMs = 0;
        for (int i = 0; i < 4; ++i) {
            prepare();
            step();
        }
        if (scenario != Scenario::KeyEvent && (host_.lastFrame().natives.size() != record.natives.size() ||
                                               host_.lastFrame().settingsCalls != record.settingsCalls))
            throw std::runtime_error("the floor does not replay the recorded frame");
        if (!host_.problems().empty()) throw std::runtime_error("floor host saw: " + host_.problems().front());
    }

    // Each step finds the file the plugin's step found: its write then
    // changes the file as the plugin's did (the same value again would leave it be).
    void prepare() override {
        host_.clearFrames();
        if (settingsFile_) host_.writeSettings(*settingsFile_);
    }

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
    std::optional<std::string> settingsFile_;  // the file before the recorded step
    SimHost host_;
};

}  // namespace

const std::vector<Scenario>& allScenarios() {
    static const std::vector<Scenario> all = {Scenario::Idle,
                                              Scenario::Message,
                                              Scenario::MenuIdle,
                                              Scenario::MenuToggle,
                                              Scenario::SwitchSelect,
                                              Scenario::SwitchSelectEveryKey,
                                              Scenario::MenuIdleReleasedFile,
                                              Scenario::MenuWeaponChange,
                                              Scenario::MenuIdleDiscover,
                                              Scenario::MenuToggleInRussian,
                                              Scenario::MenuToggleLog,
                                              Scenario::MenuIdleFinish,
                                              Scenario::MenuIdleMarksRight,
                                              Scenario::MenuIdleUpgrades,
                                              Scenario::MenuIdleDimPistol,
                                              Scenario::KeyEvent};
    return all;
}

const char* scenarioName(Scenario scenario) {
    switch (scenario) {
        case Scenario::Idle: return "a_idle";
        case Scenario::Message: return "b_message";
        case Scenario::MenuIdle: return "c_menu_idle";
        case Scenario::MenuToggle: return "d_menu_toggle";
        case Scenario::SwitchSelect: return "e_row0_select";
        case Scenario::SwitchSelectEveryKey: return "f_row0_every_key";
        case Scenario::MenuIdleReleasedFile: return "g_menu_released";
        case Scenario::MenuWeaponChange: return "h_menu_weapon_change";
        case Scenario::MenuIdleDiscover: return "i_menu_idle_discover";
        case Scenario::MenuToggleInRussian: return "j_menu_toggle_russian";
        case Scenario::MenuToggleLog: return "k_menu_toggle_log";
        case Scenario::MenuIdleFinish: return "l_menu_idle_finish";
        case Scenario::MenuIdleMarksRight: return "m_menu_idle_marks";
        case Scenario::MenuIdleUpgrades: return "n_menu_idle_mk2";
        case Scenario::MenuIdleDimPistol: return "o_menu_dim_pistol";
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
        case Scenario::SwitchSelect: return "(e) row-0 select, no other key in the file";
        case Scenario::SwitchSelectEveryKey: return "(f) row-0 select, every key in the file";
        case Scenario::MenuIdleReleasedFile: return "(g) menu open, idle, the release's Brassfit.ini";
        case Scenario::MenuWeaponChange: return "(h) menu frame, weapon now the last of 120 shop weapons";
        case Scenario::MenuIdleDiscover: return "(i) menu open, idle, after (h) found nothing new";
        case Scenario::MenuToggleInRussian: return "(j) (d) with GameLanguage and Names, the game in Russian";
        case Scenario::MenuToggleLog: return "(k) (d) with the log on: its lines in one write";
        case Scenario::MenuIdleFinish: return "(l) (c) with Finish, a Mk II pistol in hand";
        case Scenario::MenuIdleMarksRight: return "(m) (c) with MarksRight";
        case Scenario::MenuIdleUpgrades: return "(n) (c) with Upgrades and Finish, a Carbine Rifle Mk II";
        case Scenario::MenuIdleDimPistol: return "(o) (g) on a plain pistol, its rows dim with DimNoFit";
        case Scenario::KeyEvent: return "onKeyboardEvent";
    }
    return "?";
}

std::unique_ptr<Bench> pluginBench(Scenario scenario) { return std::make_unique<PluginBench>(scenario); }

std::unique_ptr<Bench> floorBench(Scenario scenario, const StepRecord& record) {
    return std::make_unique<FloorBench>(scenario, record);
}

StepRecord recordStep(Scenario scenario) { return PluginBench(scenario).record(); }
