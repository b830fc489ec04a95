// Scenarios: a small line-based script of what the world looks like, what
// the player does and what must come of it, run against any host of the
// plugin. The same files drive the simulated host and the Windows
// stand-in host that loads the real DLL under Wine. The file format is
// described in tests/scenarios/README.md.
//
// Portable C++17 and free of OS calls: everything a host has to do with the
// operating system (loading, fibers, files, the clock) sits behind Host.
//
// Typical use (a preview tool, say):
//     auto scenarios = scenario::parse(text, "menu.scn");
//     scenario::SimScenarioHost host;                // sim/scenario/sim_scenario_host.h
//     host.world().measureLines = ...;               // optional renderer metrics
//     scenario::Outcome outcome = scenario::run(scenarios[0], host);
//     const Frame& frame = outcome.frames[outcome.marks.at("menu-open")];
//     for (const DrawnText& text : readFrame(frame).texts) ...   // sim/frame_reader.h
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/world.h"

namespace scenario {

// The three settings of the plugin as it took them from its file.
struct SettingsValues {
    uint32_t menuHotkey = 116;
    uint32_t silencerHotkey = 79;
    bool silencerToggle = true;
};

// What a host of the plugin must offer the executor. Every call may throw
// (std::exception); the executor fails the scenario with its message.
class Host {
public:
    virtual ~Host() = default;

    // The world natives are answered from. Scenario lines set its fields one
    // by one, so hooks set on it beforehand (measureLines, lineHeightOf) stay.
    virtual World& world() = 0;

    // "./Brassfit.ini" in the plugin's working directory; nullopt: no file.
    virtual void writeSettings(const std::optional<std::string>& bytes) = 0;
    virtual std::optional<std::string> readSettings() = 0;
    // While set, the plugin's WritePrivateProfileStringA answers 0 and writes
    // nothing, as Windows does for a file the game may not write.
    virtual void failSettingsWrites(bool fail) = 0;

    // "./Brassfit.log" as an editor reads it, while the plugin runs too:
    // nullopt when there is no such file. Throws when the plugin holds it
    // open without sharing reading, as Windows refuses the editor then.
    virtual std::optional<std::string> readLog() = 0;
    // What lies where the log goes: a file of these bytes, a folder of that
    // name, nothing, or a file another program holds open sharing nothing
    // (until the next placeLog), which Windows refuses others to open.
    enum class LogPlace { File, Folder, Nothing, Held };
    virtual void placeLog(LogPlace place, const std::string& bytes) = 0;
    // While false, the game may not write its folder: the plugin's
    // CreateFile makes or opens no file for writing there (access denied),
    // and its settings write answers 0.
    virtual void setFolderWritable(bool writable) = 0;
    // The bytes the disk still takes, or nullopt for no end: a WriteFile
    // that does not fit writes what fits and says so, and once nothing fits
    // it fails.
    virtual void setDiskFree(std::optional<uint64_t> bytes) = 0;
    // LOCALAPPDATA as the plugin reads it. Folder: the host's own folder of
    // users' data, a separator, then text (its backslashes the host's
    // separators), made if missing, as the system keeps a user's; Exactly:
    // text itself, nothing made; Missing: no such variable. Every host starts
    // as with Folder "Player\AppData\Local".
    enum class AppData { Folder, Exactly, Missing };
    virtual void setLocalAppData(AppData how, const std::string& text) = 0;
    // <LOCALAPPDATA>\Brassfit\Brassfit.log, where the log goes when the game's
    // folder refuses it, as readLog reads ./Brassfit.log.
    virtual std::optional<std::string> readFallbackLog() = 0;

    // Maps the plugin and lets the loader call DllMain(attach), which reads
    // the settings.
    virtual void load() = 0;
    // Lets the loader call DllMain(detach) and unmaps the plugin.
    virtual void unload() = 0;
    virtual bool loaded() const = 0;
    // Whether the plugin has a script / keyboard handler registered now.
    virtual bool scriptRegistered() const = 0;
    virtual bool handlerRegistered() const = 0;

    // The virtual clock the plugin's GetTickCount reads.
    virtual uint32_t now() const = 0;
    virtual void setClock(uint32_t tick) = 0;
    // Added to the clock after every frame.
    virtual void setFrameStep(uint32_t ms) = 0;

    // Delivers one keyboard event, at the current clock, to the registered handler.
    virtual void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                          int32_t wasDown, int32_t released) = 0;

    // Resumes the script once, until its scriptWait, records the natives it
    // called, then advances the clock by the frame step.
    virtual Frame runFrame() = 0;

    // What the host found wrong since the last call (unknown natives, wrong
    // argument counts, calls off the script...); the executor fails on any.
    virtual std::vector<std::string> takeProblems() = 0;

    // What the plugin called in its last load, from its mapping to the end
    // of DllMain(attach), by function name and in order: its settings calls
    // and its registrations.
    virtual std::vector<std::string> startUpCalls() const = 0;

    // The settings as the plugin holds them, for a host that can look inside
    // it (the native one); the DLL host answers nullopt and the executor
    // reads them back through the plugin's behaviour alone.
    virtual std::optional<SettingsValues> peekSettings() { return std::nullopt; }
};

struct Step;  // one parsed line (or block); defined in scenario_format.h

struct Scenario {
    std::string name;
    std::string file;
    int line = 0;  // of its "scenario" line
    std::vector<std::shared_ptr<const Step>> steps;
    // "fails TEXT": the scenario passes only by failing with a reason that
    // contains TEXT (a check that an expectation or the host does catch it).
    std::optional<std::string> expectedFailure;
};

// A malformed scenario file; what() is "FILE:LINE: message".
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All scenarios of one file's text. Throws ParseError.
std::vector<Scenario> parse(const std::string& text, const std::string& fileName);

struct RunOptions {
    // Called after every frame the scenario runs (not those of a settings
    // read-back), with its index in Outcome::frames and the world after it.
    std::function<void(size_t index, const Frame& frame, const World& world)> onFrame;
    // Stop at the first failed expectation (otherwise go on and report the first).
    bool stopOnFailure = true;
};

struct Outcome {
    std::string name;
    bool passed = false;
    std::string reason;                   // "FILE:LINE: what went wrong" when it failed
    std::vector<Frame> frames;            // every frame the scenario ran, in order
    std::map<std::string, size_t> marks;  // "mark NAME" lines: NAME -> index into frames
};

// Runs one scenario on a host that is fresh for it (nothing loaded yet).
// At the end a still loaded plugin is unloaded, and unregistration checked.
Outcome run(const Scenario& scenario, Host& host, const RunOptions& options = {});

// Escapes bytes the way scenario strings write them (for messages).
std::string quote(const std::string& bytes);

}  // namespace scenario
