/*
 * HostCore stands in for the host a plugin talks to. It records every call and writes each misuse
 * as a text in problems_ instead of stopping. NativeCallAssembler gathers one native from init,
 * pushes and finish, checks its address arguments, and hands answerable calls to the World.
 * beginFrame and endFrame bound a frame: calls inside it go to frames_.back(), and calls outside
 * it go to separate lists. Between loading and attached, host call names are also collected as the
 * start-up.
 */
#include "sim/host_core.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Calls to the host without the frame ending, far above the few hundred of
// the plugin's busiest frame: past it the plugin is taken to be in a loop.
constexpr size_t RunawayCalls = 100000;

}  // namespace

// A second init while a call is open records a problem and drops the open call. An unknown hash
// leaves info null, and finish then checks no arguments.
void NativeCallAssembler::init(uint64_t hash, std::vector<std::string>& problems) {
    if (open_) problems.push_back("nativeInit before the previous call was made");
    pending_ = NativeCall();
    pending_.hash = hash;
    pending_.info = findNative(hash);
    open_ = true;
}

void NativeCallAssembler::push(uint64_t slot, std::vector<std::string>& problems) {
    if (!open_) problems.push_back("nativePush64 without nativeInit");
    pending_.slots.push_back(slot);
}

// The pending call is moved out and reset, so the next init starts clean. texts is sized to the
// slots so that texts[i] pairs with slot i.
NativeCall NativeCallAssembler::finish(World& world, std::vector<std::string>& problems, AddressCheck check) {
    if (!open_) problems.push_back("nativeCall without nativeInit");
    open_ = false;
    NativeCall call = std::move(pending_);
    pending_ = NativeCall();
    call.texts.resize(call.slots.size());
    bool answerable = true;
    if (call.info != nullptr) {
        // Only slots the native's signature describes are checked; extra slots are kept unchecked.
        for (size_t i = 0; i < call.slots.size() && i < call.info->args.size(); ++i) {
            const ArgKind kind = call.info->args[i];
            if (kind == ArgKind::Int || kind == ArgKind::Float) continue;
            // Nothing is read or written at a null address (checkCall names it).
            if (call.slots[i] == 0) {
                // A null text can still be answered, but a null address of any other kind leaves
                // the call unanswered.
                answerable = answerable && kind == ArgKind::Text;
                continue;
            }
            const char* wrong = nullptr;
            // Alignment is checked even without a check function. For example, a record at 0x1004
            // leaves 4 and is rejected.
            if (kind == ArgKind::Record && call.slots[i] % 8 != 0) wrong = "is a record address not 8-byte aligned";
            else if (check != nullptr && kind == ArgKind::Text) wrong = check(call.slots[i], 1, false);
            else if (check != nullptr && kind == ArgKind::OutInt) wrong = check(call.slots[i], 4, true);
            else if (check != nullptr) wrong = check(call.slots[i], call.info->recordBytes, true);
            if (wrong != nullptr) {
                problems.push_back(call.name() + " argument " + std::to_string(i) + " " + wrong);
                answerable = false;
                continue;
            }
            if (kind == ArgKind::Text)
                call.texts[i] = reinterpret_cast<const char*>(static_cast<uintptr_t>(call.slots[i]));
        }
    }
    for (const std::string& text : checkCall(call)) problems.push_back(text);
    // checkCall's problems are recorded, but they do not stop the world from answering.
    if (answerable) world.answer(call);
    return call;
}

void HostCore::scriptRegister(void* module, void (*script)()) {
    // The call is recorded before it is checked, so even a faulty register appears in the call
    // log.
    record("scriptRegister", reinterpret_cast<uintptr_t>(script));
    if (script_ != nullptr) problem("a second scriptRegister");
    // Before the attach is over the loader has not told the host the module yet; attached() checks then.
    if (expectedModule_ != nullptr && module != expectedModule_)
        problem("scriptRegister was given another module handle");
    registeredModule_ = module;
    script_ = script;
}

void HostCore::scriptUnregister(void (*script)()) {
    record("scriptUnregister", reinterpret_cast<uintptr_t>(script));
    if (script != script_) problem("scriptUnregister was given another script");
    // The script is cleared even when the handle given does not match.
    script_ = nullptr;
}

void HostCore::keyboardHandlerRegister(void* handler) {
    record("keyboardHandlerRegister", reinterpret_cast<uintptr_t>(handler));
    if (handler_ != nullptr) problem("a second keyboardHandlerRegister");
    handler_ = handler;
}

void HostCore::keyboardHandlerUnregister(void* handler) {
    record("keyboardHandlerUnregister", reinterpret_cast<uintptr_t>(handler));
    if (handler != handler_) problem("keyboardHandlerUnregister was given another handler");
    handler_ = nullptr;
}

// Starts a new start-up log; attached ends it.
void HostCore::loading() {
    callsSinceFrameEdge_ = 0;
    startUp_.clear();
    startUpSettings_.clear();
    startingUp_ = true;
}

void HostCore::record(const std::string& name, uint64_t argument) {
    hostCalls_.push_back({name, argument});
    if (startingUp_) startUp_.push_back(name);
}

void HostCore::settingsCall(SettingsCall call) {
    countCall("a settings call");
    if (!inFrame_) {
        record(call.name(), 0);
        // Outside a frame, a settings call is kept only during start-up. Inside a frame it is
        // stored with the number of natives before it, so its place among them is known.
        if (startingUp_) startUpSettings_.push_back(std::move(call));
        return;
    }
    call.nativesBefore = frames_.back().natives.size();
    frames_.back().settingsCalls.push_back(std::move(call));
}

bool HostCore::fileHandleOpen(const char* call, uint64_t handle) {
    if (openFiles_.count(handle) != 0) return true;
    problem(std::string(call) + " was given a handle no CreateFile of the plugin gave, or one it closed");
    return false;
}

bool HostCore::fileWriteAllowed(uint64_t handle, bool countPlace) {
    // Both conditions are checked, so both problems can be reported for one write.
    if (!countPlace) problem("WriteFile was given no place for the count it wrote");
    return fileHandleOpen("WriteFile", handle) && countPlace;
}

void HostCore::fileCall(FileCall call) {
    countCall("a file call");
    if (call.kind == FileCall::Kind::Create && call.handle != FileCall::InvalidHandle) openFiles_.insert(call.handle);
    // Only a close that succeeded forgets the handle; after a failed close the file still counts
    // as open.
    if (call.kind == FileCall::Kind::Close && call.result != 0) openFiles_.erase(call.handle);
    if (!inFrame_) {
        record(call.name(), call.handle);
        // Unlike settings calls, file calls outside frames are kept at any time.
        outsideFileCalls_.push_back(std::move(call));
        return;
    }
    call.nativesBefore = frames_.back().natives.size();
    frames_.back().fileCalls.push_back(std::move(call));
}

void HostCore::detached() {
    expectedModule_ = nullptr;
    // The loader unmaps the plugin next: an open handle would outlive it and hold the file until the game ends.
    if (!openFiles_.empty()) problem("a file the plugin made was left open at unload");
    openFiles_.clear();
}

void HostCore::attached(void* module) {
    startingUp_ = false;
    // Ends the start-up. The module check that scriptRegister could not make during the attach is
    // made here, and only when a script was registered.
    if (script_ == nullptr) problem("DllMain(attach) registered no script");
    if (handler_ == nullptr) problem("DllMain(attach) registered no keyboard handler");
    if (script_ != nullptr && expectedModule_ == nullptr && registeredModule_ != module)
        problem("scriptRegister was given another module handle");
    expectedModule_ = module;
}

bool HostCore::scriptWait(uint32_t ms) {
    if (!onScriptFiber_) {
        problem("scriptWait called off the script fiber");
        return false;
    }
    // The wait is still recorded after this problem. It goes to the last frame, so beginFrame must
    // already have been called.
    if (calls_.open()) problem("scriptWait inside an unfinished native call");
    frames_.back().waitArgument = ms;
    return true;
}

void HostCore::nativeInit(uint64_t hash) {
    calls_.init(hash, problems_);
    // The call is still assembled and answered, so that later pushes pair up with it.
    if (!inFrame_) problem("native called outside the script");
}

void HostCore::nativePush(uint64_t slot) { calls_.push(slot, problems_); }

uint64_t* HostCore::nativeCall() {
    countCall("a native");
    NativeCall call = calls_.finish(world_, problems_, addressCheck_);
    *resultSlot_ = call.result;
    (inFrame_ ? frames_.back().natives : outside_).push_back(std::move(call));
    return resultSlot_;
}

std::vector<std::string> HostCore::freshProblems() {
    // Returns the problems added since the last call. For example, with 5 problems and 3 already
    // taken, it returns the last 2 and marks all 5 taken.
    std::vector<std::string> fresh(problems_.begin() + static_cast<std::ptrdiff_t>(problemsTaken_), problems_.end());
    problemsTaken_ = problems_.size();
    return fresh;
}

std::string HostCore::madeText(const HeapCount& made) {
    return "made " + std::to_string(made.allocations) + " heap allocations and " + std::to_string(made.frees) +
           " frees";
}

void HostCore::countCall(const char* name) {
    // The increment comes first, so call 100000 still passes and call 100001 aborts.
    if (++callsSinceFrameEdge_ <= RunawayCalls) return;
    // Neither a problem nor an exception can get out of the plugin's loop: the process ends, saying why.
    std::fprintf(stderr,
                 "host: the plugin made %zu calls to the host %s, the last %s; it does not stop, so the host does\n",
                 callsSinceFrameEdge_, inFrame_ ? "in one frame without handing it back" : "outside any frame", name);
    // The message is flushed before abort, because abort is not guaranteed to flush stdio buffers.
    std::fflush(stderr);
    std::abort();
}

void HostCore::beginFrame(uint32_t startTick) {
    callsSinceFrameEdge_ = 0;
    frames_.emplace_back();
    frames_.back().startTick = startTick;
    inFrame_ = true;
}

// Requires a frame from beginFrame. The allocation count is stored even when it also raises a
// problem.
const Frame& HostCore::endFrame(const HeapCount& made, bool returned) {
    inFrame_ = false;
    callsSinceFrameEdge_ = 0;
    Frame& frame = frames_.back();
    frame.pluginAllocations = made.allocations;
    // The script runs inside the game's frame: an allocation there can fail,
    // and nothing the plugin could do about it would keep the host up.
    if (made.allocations != 0 || made.frees != 0) problem("a frame " + madeText(made));
    if (returned) problem("the script returned");
    return frame;
}
