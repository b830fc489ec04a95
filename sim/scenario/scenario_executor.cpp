// run(): a parsed scenario's steps against a host, the checks of every
// frame and of the host's rules, and what came of it.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "sim/scenario/frame_checks.h"
#include "sim/scenario/scenario.h"
#include "sim/scenario/scenario_format.h"
#include "sim/scenario/settings_readback.h"

namespace scenario {

namespace {

// A shop record as its line's options have it: what the native answers for
// it, and with "unwritten" nothing in the plugin's buffer.
void shaped(ShopRecord& record, const Step& step) {
    // The line's second number is what the native answers for this record; the first was already
    // used by the caller to build the record. With "unwritten" (step.none) the record's bytes are
    // emptied, so the plugin's buffer gets nothing.
    record.answer = static_cast<int32_t>(step.numbers[1]);
    if (step.none) record.bytes.clear();
}

// Thrown to end a scenario with a failure.
struct Failure {
    // A scenario-file line that run() prefixes with the file name. Failure does not derive from
    // std::exception, so only the handlers that name it catch it.
    int line;
    std::string message;
};

// Works on references to the scenario, host, options and outcome that run() owns, and lives only
// for one run() call.
class Executor {
public:
    Executor(const Scenario& scenario, Host& host, const RunOptions& options, Outcome& outcome)
        : scenario_(scenario), host_(host), options_(options), outcome_(outcome) {}

    // The clock and frame step are reset first, so every scenario starts from the same tick
    // whatever the host held before. Problems already pending are put on the scenario's own line.
    void run() {
        host_.setClock(DefaultClock);
        host_.setFrameStep(DefaultStep);
        line_ = scenario_.line;
        collectProblems();
        for (const auto& step : scenario_.steps) {
            // Set before the step runs, so fail() and every problem collected during the step
            // report this step's line.
            line_ = step->line;
            try {
                execute(*step);
            } catch (const Failure&) {
                throw;
            } catch (const std::exception& error) {
                // Problems the host recorded before it threw are collected first, so they are
                // reported ahead of the exception's message.
                collectProblems();
                failWithProblems(std::string("host: ") + error.what());
            }
            // Collected after every step, so each host problem carries the line of the step that
            // caused it.
            collectProblems();
        }
        // A plugin left loaded is unloaded under the scenario's line, and the unregistration
        // checks in unload() still apply.
        if (host_.loaded()) {
            line_ = scenario_.line;
            unload();
            collectProblems();
        }
        // Host problems outrank expectation failures, and the earliest problem is reported with
        // its own line.
        if (!problems_.empty()) throw Failure{problems_.front().first, "host saw: " + problems_.front().second};
        // Set only when stopOnFailure is off: the first failed expectation, raised once every step
        // has run.
        if (softFailure_) throw *softFailure_;
    }

private:
    void collectProblems() {
        // Drains the host's list and tags each entry with the current line_, keeping the order
        // they arrived in.
        for (std::string& problem : host_.takeProblems()) problems_.emplace_back(line_, std::move(problem));
    }

    void failWithProblems(const std::string& message) {
        if (!problems_.empty())
            throw Failure{problems_.front().first,
                          "host saw: " + problems_.front().second + " (then: " + message + ")"};
        throw Failure{line_, message};
    }

    void fail(const std::string& message) {
        // When stopOnFailure is off and no problem is pending, this only records the first failure
        // and returns, so the code after any fail() call keeps running.
        collectProblems();
        if (options_.stopOnFailure || !problems_.empty()) failWithProblems(message);
        if (!softFailure_) softFailure_ = Failure{line_, message};
    }

    // A file expected byte for byte, or to be absent (step.none); each way it
    // can differ says so in its own words.
    void expectWholeFile(const std::optional<std::string>& bytes, const Step& step, const std::string& exists,
                         const std::string& missing, const std::string& differs) {
        // Four cases: expected absent but present, expected present but absent, and present with
        // other bytes each fail. Absent as expected, or equal bytes, pass silently.
        if (step.none && bytes) fail(exists + quote(*bytes));
        else if (!step.none && !bytes) fail(missing + quote(step.bytes));
        else if (!step.none && *bytes != step.bytes) fail(differs + quote(*bytes) + ", expected " + quote(step.bytes));
    }

    // The log a log expectation reads: beside the settings file, or in the local application data.
    std::optional<std::string> logOf(const Step& step) {
        // State 1 selects the log under LOCALAPPDATA. Any other state selects ./Brassfit.log.
        return step.state == 1 ? host_.readFallbackLog() : host_.readLog();
    }

    void unload() {
        host_.unload();
        // Registrations left after unload become problems rather than failures, so they are
        // reported even when expectations continue.
        if (host_.scriptRegistered()) problems_.emplace_back(line_, "the script was not unregistered on unload");
        if (host_.handlerRegistered())
            problems_.emplace_back(line_, "the keyboard handler was not unregistered on unload");
    }

    Frame frame() {
        Frame result = host_.runFrame();
        // A frame must end in scriptWait(0). A negative waitArgument means the script never
        // reached scriptWait; a positive one is the value it was given. Both become problems.
        if (result.waitArgument != 0) {
            // Collected before the new problem is added, so problems the host raised during the
            // frame keep their place ahead of it.
            collectProblems();
            problems_.emplace_back(line_, result.waitArgument < 0
                                              ? std::string("the frame ended without scriptWait")
                                              : "scriptWait was given " + std::to_string(result.waitArgument));
        }
        return result;
    }

    void recordFrame() {
        outcome_.frames.push_back(frame());
        // The index passed is that of the frame just appended, and the world is read after the
        // frame ran.
        if (options_.onFrame) options_.onFrame(outcome_.frames.size() - 1, outcome_.frames.back(), host_.world());
    }

    void needLoaded(const char* what) {
        // Fails, but with stopOnFailure off execution continues and the host call that follows
        // still runs.
        if (!host_.loaded()) fail(std::string(what) + " needs the plugin loaded");
    }

    void execute(const Step& step) {
        // changeWorld and driveHost return false for kinds they do not handle. Whatever neither
        // takes goes to expect, which ignores anything it does not know.
        if (!changeWorld(step) && !driveHost(step)) expect(step);
    }

    // Changes to the world natives are answered from.
    bool changeWorld(const Step& step) {
        // Each case sets only its own fields, so hooks set on the world beforehand survive.
        World& world = host_.world();
        switch (step.kind) {
            case Kind::Weapon: world.weapon = step.numbers[0]; break;
            case Kind::Hold: world.hold(step.numbers[0]); break;
            // Tint count and tint are keyed by the current weapon, so a weapon line must come
            // first to affect a given weapon.
            case Kind::TintCount: world.tintCounts[world.weapon] = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::Tint: world.tints[world.weapon] = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::Colour: world.componentColours[step.numbers[0]] = static_cast<int32_t>(step.numbers[1]); break;
            case Kind::Player: world.player = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::Screen:
                world.screenWidth = static_cast<int32_t>(step.numbers[0]);
                world.screenHeight = static_cast<int32_t>(step.numbers[1]);
                break;
            case Kind::TextLines: world.textLines = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::LineHeight: world.lineHeight = step.real; break;
            // With step.none the set is emptied first, so the line replaces it; otherwise its
            // numbers join those already accepted. Attach below follows the same rule.
            case Kind::Accept:
                if (step.none) world.accepted.clear();
                world.accepted.insert(step.numbers.begin(), step.numbers.end());
                break;
            case Kind::Attach:
                if (step.none) world.attached.clear();
                world.attached.insert(step.numbers.begin(), step.numbers.end());
                break;
            case Kind::Detach:
                for (uint32_t component : step.numbers) world.attached.erase(component);
                break;
            case Kind::Slot:
                // The first number is the slot, and each later number is mapped to it. Example:
                // numbers {5, 10, 11} give slotOf[10] = 5 and slotOf[11] = 5.
                for (size_t i = 1; i < step.numbers.size(); ++i) world.slotOf[step.numbers[i]] = step.numbers[0];
                break;
            case Kind::Label:
                // A missing label is erased so the world has none for the name. Null and
                // unterminated answers are kept as flags beside the bytes.
                if (step.label == Step::LabelAnswer::Missing) {
                    world.labels.erase(step.name);
                    break;
                }
                world.labels[step.name] = GameText{step.bytes, step.label == Step::LabelAnswer::Null,
                                                   step.label == Step::LabelAnswer::Unterminated};
                break;
            case Kind::Language: world.setLanguage(static_cast<int32_t>(step.numbers[0])); break;
            case Kind::ShopWeapon:
                // Components that follow attach to the most recently added shop weapon.
                world.shop.weapons.push_back(shopWeapon(step.numbers[0]));
                shaped(world.shop.weapons.back().record, step);
                break;
            case Kind::ShopComponent:
                if (world.shop.weapons.empty()) {
                    // With stopOnFailure off, the component line is then skipped.
                    fail("shop-component before any shop-weapon");
                    break;
                }
                world.shop.weapons.back().components.push_back(
                    shopComponent(step.numbers[0], step.bytes, step.state == 1));
                shaped(world.shop.weapons.back().components.back(), step);
                break;
            case Kind::ShopCount: world.shop.weaponCount = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::Input: world.lastInputKeyboard = step.state == 1; break;
            case Kind::ControlPress:
                for (uint32_t control : step.numbers) {
                    // A press adds the control to both the held and the just-pressed sets. A
                    // release below removes it only from the held set.
                    world.controlsHeld.insert(static_cast<int32_t>(control));
                    world.controlsJustPressed.insert(static_cast<int32_t>(control));
                }
                break;
            case Kind::ControlRelease:
                for (uint32_t control : step.numbers) world.controlsHeld.erase(static_cast<int32_t>(control));
                break;
            default: return false;
        }
        return true;
    }

    // The settings file, the clock, the plugin, key events and frames.
    bool driveHost(const Step& step) {
        switch (step.kind) {
            case Kind::Settings:
                // step.none passes nullopt, which leaves no settings file.
                host_.writeSettings(step.none ? std::nullopt : std::optional<std::string>(step.bytes));
                break;
            case Kind::SettingsWrite: host_.failSettingsWrites(step.state == 1); break;
            case Kind::LogFile:
                // State 0 is a file of the line's bytes, 1 a folder, 2 nothing, and 3 a file held
                // open without sharing.
                host_.placeLog(step.state == 1   ? Host::LogPlace::Folder
                               : step.state == 2 ? Host::LogPlace::Nothing
                               : step.state == 3 ? Host::LogPlace::Held
                                                 : Host::LogPlace::File,
                               step.bytes);
                break;
            // State 0 means writable; any other state refuses writes.
            case Kind::Folder: host_.setFolderWritable(step.state == 0); break;
            case Kind::AppData:
                // State 0 is Folder, 1 is Exactly, and anything else is Missing.
                host_.setLocalAppData(step.state == 0   ? Host::AppData::Folder
                                      : step.state == 1 ? Host::AppData::Exactly
                                                        : Host::AppData::Missing,
                                      step.bytes);
                break;
            case Kind::DiskFree:
                host_.setDiskFree(step.none ? std::nullopt : std::optional<uint64_t>(step.numbers[0]));
                break;
            case Kind::FrameStep:
                // Kept locally as well as on the host, because Run's loop and the settings
                // read-back need the step.
                step_ = step.numbers[0];
                host_.setFrameStep(step_);
                break;
            case Kind::Clock: host_.setClock(step.numbers[0]); break;
            // Unsigned arithmetic, so advancing past the top of uint32_t wraps the clock around.
            case Kind::Advance: host_.setClock(host_.now() + step.numbers[0]); break;
            case Kind::Load:
                // With stopOnFailure off, load() is still called after this failure.
                if (host_.loaded()) fail("the plugin is already loaded");
                host_.load();
                break;
            case Kind::Unload:
                needLoaded("unload");
                unload();
                break;
            case Kind::Key:
                needLoaded("a key event");
                // The seven numbers in order: key, repeat count, scan code, extended, alt held,
                // was down, released. The casts narrow them to the handler's types.
                host_.keyEvent(step.numbers[0], static_cast<uint16_t>(step.numbers[1]),
                               static_cast<uint8_t>(step.numbers[2]), static_cast<int32_t>(step.numbers[3]),
                               static_cast<int32_t>(step.numbers[4]), static_cast<int32_t>(step.numbers[5]),
                               static_cast<int32_t>(step.numbers[6]));
                break;
            case Kind::Frames:
                needLoaded("a frame");
                // Records where this batch begins, for expectations on the first, last or every
                // frame since the latest frames or run line.
                batchStart_ = outcome_.frames.size();
                for (uint32_t i = 0; i < step.numbers[0]; ++i) recordFrame();
                break;
            case Kind::Run: {
                needLoaded("a frame");
                batchStart_ = outcome_.frames.size();
                const uint32_t start = host_.now();
                // At least one frame runs. The loop stops once the clock has moved by the asked
                // time, and unsigned subtraction survives a wrap. Example: step 16 and run 50 end
                // after 4 frames, at +16, +32, +48, +64.
                do {
                    recordFrame();
                } while (host_.now() - start < step.numbers[0] && step_ != 0);
                // With a step of 0 the loop runs one frame only, and asking for any time then
                // fails.
                if (step_ == 0 && step.numbers[0] > 0) fail("run with a frame step of 0 would not end");
                break;
            }
            case Kind::Mark:
                if (outcome_.frames.empty()) fail("mark before any frame");
                else outcome_.marks[step.name] = outcome_.frames.size() - 1;
                break;
            default: return false;
        }
        return true;
    }

    // Expectations.
    void expect(const Step& step) {
        const World& world = host_.world();
        switch (step.kind) {
            case Kind::ExpectFrame: expectFrames(step); break;
            case Kind::ExpectAttached: {
                // Compared as sets, so the order of the expected numbers and any duplicates do not
                // matter.
                std::set<uint32_t> wanted(step.numbers.begin(), step.numbers.end());
                if (world.attached != wanted)
                    fail("attached: " + components(world.attached) + ", expected " + components(wanted));
                break;
            }
            case Kind::ExpectTint: {
                const auto worn = world.tints.find(world.weapon);
                // A weapon with no tint entry counts as tint 0.
                const int32_t tint = worn != world.tints.end() ? worn->second : 0;
                if (tint != static_cast<int32_t>(step.numbers[0]))
                    fail("the weapon wears tint " + std::to_string(tint) + ", expected " +
                         std::to_string(static_cast<int32_t>(step.numbers[0])));
                break;
            }
            case Kind::ExpectColour: {
                const std::string component = components({step.numbers[0]});
                const int32_t expected = static_cast<int32_t>(step.numbers[1]);
                const auto held = world.componentColours.find(step.numbers[0]);
                if (held == world.componentColours.end()) {
                    // An expected colour of -1 means the world should hold no colour for the
                    // component.
                    if (expected != -1)
                        fail("the world holds no colour for " + component + ", expected " + std::to_string(expected));
                } else if (held->second != expected) {
                    fail(component + " wears colour " + std::to_string(held->second) + ", expected " +
                         std::to_string(expected));
                }
                break;
            }
            case Kind::ExpectFile:
                expectWholeFile(host_.readSettings(), step,
                                "the settings file exists: ", "there is no settings file, expected ",
                                "settings file is ");
                break;
            case Kind::ExpectLog: {
                const std::string log = step.state == 1 ? "log in the local application data" : "log";
                expectWholeFile(logOf(step), step, "there is a " + log + ": ", "there is no " + log + ", expected ",
                                "the " + log + " is ");
                break;
            }
            case Kind::ExpectLogHas: {
                const std::optional<std::string> bytes = logOf(step);
                const std::string log = step.state == 1 ? "log in the local application data" : "log";
                // Passes when the expected bytes occur anywhere in the log.
                if (!bytes) fail("there is no " + log + ", expected one with " + quote(step.bytes));
                else if (bytes->find(step.bytes) == std::string::npos)
                    fail("the " + log + " " + quote(*bytes) + " has no " + quote(step.bytes));
                break;
            }
            case Kind::ExpectLogLines: {
                const std::optional<std::string> bytes = logOf(step);
                const std::string log = step.state == 1 ? "log in the local application data" : "log";
                size_t lines = 0;
                // Counts CRLF pairs only. A last line without CRLF, or a bare LF, is not counted.
                // Example: "a\r\nb" counts 1.
                for (size_t at = 0; bytes && (at = bytes->find("\r\n", at)) != std::string::npos; at += 2) ++lines;
                if (!bytes)
                    fail("there is no " + log + ", expected one of " + std::to_string(step.numbers[0]) + " lines");
                else if (lines != step.numbers[0])
                    fail("the " + log + " has " + std::to_string(lines) + " lines: " + quote(*bytes));
                break;
            }
            case Kind::ExpectSettings: expectSettings(step.settings); break;
            case Kind::ExpectStartUp: expectStartUp(step.names); break;
            case Kind::ExpectProblem: {
                // Collects first so problems up to this line are searched. The first match is
                // removed, so that problem no longer fails the scenario at the end. This throws
                // whatever stopOnFailure says.
                collectProblems();
                auto found = std::find_if(problems_.begin(), problems_.end(), [&](const auto& problem) {
                    return problem.second.find(step.bytes) != std::string::npos;
                });
                if (found == problems_.end()) {
                    std::string seen;
                    for (const auto& problem : problems_) seen += (seen.empty() ? "" : "; ") + problem.second;
                    throw Failure{line_, "no problem like " + quote(step.bytes) +
                                             (seen.empty() ? std::string(" was seen") : " among: " + seen)};
                }
                problems_.erase(found);
                break;
            }
            default: break;
        }
    }

    static std::string components(const std::set<uint32_t>& set) {
        if (set.empty()) return "none";
        std::string out;
        char buffer[16];
        for (uint32_t component : set) {
            // Each component is printed as 0x plus eight hex digits: eleven bytes with the
            // terminator, inside the 16-byte buffer.
            std::snprintf(buffer, sizeof buffer, "0x%08X", component);
            out += (out.empty() ? "" : " ") + std::string(buffer);
        }
        return out;
    }

    void expectFrames(const Step& step) {
        std::vector<size_t> chosen;
        const size_t total = outcome_.frames.size();
        switch (step.which) {
            case Which::Index:
                // Index and mark pick a single frame. Every other selector uses the frames of the
                // latest batch.
                if (step.index >= total) return fail("there is no frame " + std::to_string(step.index));
                chosen.push_back(step.index);
                break;
            case Which::Mark: {
                auto found = outcome_.marks.find(step.name);
                if (found == outcome_.marks.end()) return fail("no mark " + step.name);
                chosen.push_back(found->second);
                break;
            }
            default:
                // batchStart_ starts at size_t(-1), so before any frames or run line this check
                // always fails.
                if (batchStart_ >= total) return fail("no frames have been run for this expectation");
                if (step.which == Which::Last) chosen.push_back(total - 1);
                else if (step.which == Which::First) chosen.push_back(batchStart_);
                else
                    for (size_t i = batchStart_; i < total; ++i) chosen.push_back(i);
        }
        if (chosen.empty()) return;
        // The step's source after its first word, for messages. Without a space, npos + 1 wraps to
        // 0 and the whole source is used.
        const std::string what = step.source.substr(step.source.find(' ') + 1);
        if (step.which == Which::Any || step.which == Which::No) {
            // Any passes on the first passing frame; No fails on it. hit stays at total when no
            // frame passed, and lastWhy keeps the final frame's reason.
            size_t hit = total;
            std::string lastWhy;
            for (size_t index : chosen) {
                std::string why = checkFrame(step, outcome_.frames[index]);
                if (why.empty()) {
                    hit = index;
                    break;
                }
                lastWhy = why;
            }
            if (step.which == Which::Any && hit == total)
                fail("no frame of " + std::to_string(chosen.size()) + " passes (" + what + "); last: " + lastWhy);
            if (step.which == Which::No && hit != total)
                fail("frame " + std::to_string(hit) + " passes, none should (" + what + ")");
            return;
        }
        // Otherwise every chosen frame must pass. With stopOnFailure off each failing frame is
        // reported, but only the first is kept.
        for (size_t index : chosen) {
            std::string why = checkFrame(step, outcome_.frames[index]);
            if (!why.empty()) fail("frame " + std::to_string(index) + ": " + why);
        }
    }

    // The start-up's calls with each run of one name counted once, against
    // wanted; shown with the length of every run.
    void expectStartUp(const std::vector<std::string>& wanted) {
        const std::vector<std::string> calls = host_.startUpCalls();
        std::vector<std::string> runs;
        std::string shown;
        // Collapses runs of one name. Example: calls {A, A, B} give runs {A, B}, shown as "A x2
        // B".
        for (size_t i = 0; i < calls.size();) {
            size_t end = i;
            while (end < calls.size() && calls[end] == calls[i]) ++end;
            runs.push_back(calls[i]);
            shown += (shown.empty() ? "" : " ") + calls[i] + (end - i > 1 ? " x" + std::to_string(end - i) : "");
            i = end;
        }
        if (runs != wanted) fail("start-up was " + (shown.empty() ? std::string("no call") : shown));
    }

    void expectSettings(const SettingsValues& wanted) {
        // The read-back starts from an unloaded plugin. Its frames go through frame()'s scriptWait
        // checks but are not added to the outcome, and its unloads check unregistration.
        if (host_.loaded()) fail("expect settings reads them on a fresh load: unload first");
        const ReadbackHooks hooks{[this] { return frame(); }, [this] { unload(); }, step_};
        // Each differing setting is reported as its own failure.
        for (const std::string& difference : readSettingsBack(host_, wanted, hooks)) fail(difference);
    }

    const Scenario& scenario_;
    Host& host_;
    const RunOptions& options_;
    Outcome& outcome_;
    // The scenario line that failures and collected problems are reported against.
    int line_ = 0;
    uint32_t step_ = DefaultStep;
    // The first frame index of the latest frames or run batch; size_t(-1) until one has run.
    size_t batchStart_ = static_cast<size_t>(-1);
    // Host problems with the line they were collected under, oldest first.
    std::vector<std::pair<int, std::string>> problems_;
    // The first failure recorded when stopOnFailure is off.
    std::optional<Failure> softFailure_;
};

}  // namespace

Outcome run(const Scenario& scenario, Host& host, const RunOptions& options) {
    Outcome outcome;
    outcome.name = scenario.name;
    Executor executor(scenario, host, options, outcome);
    try {
        executor.run();
        outcome.passed = true;
    } catch (const Failure& failure) {
        // Only a Failure carries a line. The host is then unloaded, and an exception from that
        // unload is dropped so it cannot replace the reason.
        outcome.reason = scenario.file + ":" + std::to_string(failure.line) + ": " + failure.message;
        // Leave the host as a fresh one would be left: nothing loaded.
        try {
            if (host.loaded()) host.unload();
        } catch (const std::exception&) {
        }
    } catch (const std::exception& error) {
        // Host exceptions outside the step loop, such as from the final unload, give a reason
        // without a line and leave the host as it is.
        outcome.reason = scenario.file + ": " + error.what();
    }
    // An expected failure inverts the result. A pass becomes a failure, and a failure whose reason
    // contains the text becomes a pass. Example: fails "no mark" passes when the reason reads
    // "x.scn:9: no mark open"; any other failure stays failed, prefixed with what was wanted.
    if (scenario.expectedFailure) {
        const std::string& wanted = *scenario.expectedFailure;
        if (outcome.passed) {
            outcome.passed = false;
            outcome.reason =
                scenario.file + ":" + std::to_string(scenario.line) + ": passed, but should fail with " + quote(wanted);
        } else if (outcome.reason.find(wanted) == std::string::npos) {
            outcome.reason = "failed otherwise than with " + quote(wanted) + ": " + outcome.reason;
        } else {
            outcome.passed = true;
            outcome.reason.clear();
        }
    }
    return outcome;
}

}  // namespace scenario
