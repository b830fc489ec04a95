// What both hosts share: the plugin's registrations, the native calls it
// assembles, the frames they are recorded in, and every rule the host holds
// the plugin to. The simulated host (a shared object on a ucontext fiber) and
// the Windows stand-in (the DLL on a Windows fiber) each own one and forward
// their seam entry points to it; they keep only how they load the plugin, run
// its fiber, keep its clock and count its heap. Free of any OS interface.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sim/world.h"

struct HostCall {
    std::string name;       // scriptRegister, keyboardHandlerUnregister, DllMain, GetPrivateProfileIntA...
    uint64_t argument = 0;  // the function or module pointer given, or the DllMain reason
};

// Heap calls made by plugin code, as a host's counter has them so far.
struct HeapCount {
    uint64_t allocations = 0;
    uint64_t frees = 0;
};

// How one host sees the plugin's heap calls: totals so far, and a switch that
// is on while control is in plugin code (a host that counts at the plugin's
// own imports needs no switch and ignores it).
class HeapCounter {
public:
    virtual ~HeapCounter() = default;
    virtual HeapCount total() const = 0;
    virtual void counting(bool on) = 0;
};

// Builds one native call from the nativeInit / nativePush64 / nativeCall
// protocol that both hosts serve, and names every misuse of it.
class NativeCallAssembler {
public:
    // What is wrong with the bytes at an address the plugin gave, before the
    // host reads them (or, when written, writes them); nullptr when nothing is.
    using AddressCheck = const char* (*)(uint64_t address, size_t bytes, bool written);

    void init(uint64_t hash, std::vector<std::string>& problems);
    void push(uint64_t slot, std::vector<std::string>& problems);
    // Copies the text arguments, checks the call and lets the world answer
    // it; a call with an address that check refuses is not answered.
    NativeCall finish(World& world, std::vector<std::string>& problems, AddressCheck check = nullptr);
    bool open() const { return open_; }

private:
    NativeCall pending_;
    bool open_ = false;
};

class HostCore {
public:
    HostCore(World& world, HeapCounter& heap) : world_(world), heap_(heap) {}
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    // The seam, as the plugin calls it.
    void scriptRegister(void* module, void (*script)());
    void scriptUnregister(void (*script)());
    void keyboardHandlerRegister(void* handler);
    void keyboardHandlerUnregister(void* handler);
    // Answers whether the script may yield to the host now; records the wait.
    bool scriptWait(uint32_t ms);
    void nativeInit(uint64_t hash);
    void nativePush(uint64_t slot);
    uint64_t* nativeCall();
    // A call to the settings file, once the host has answered it: kept in
    // the frame it came in, or among the host calls when outside any frame.
    void settingsCall(SettingsCall call);
    // Whether a WriteFile or CloseHandle may go on to the file: the handle
    // is one CreateFile gave and nothing closed yet. A problem otherwise.
    bool fileHandleOpen(const char* call, uint64_t handle);
    // The same for a WriteFile, which must also have a place for the count
    // it wrote: without one (and without an overlapped record) the system
    // has nowhere to put it.
    bool fileWriteAllowed(uint64_t handle, bool countPlace);
    // A call to the file functions, once the host has answered it: kept as
    // settingsCall keeps its calls; the files made and closed are followed.
    void fileCall(FileCall call);

    // A load begins: what the plugin calls from now to the end of its
    // DllMain(attach) is its start-up.
    void loading();

    // The loader's DllMain(reason), counted as plugin code outside any frame.
    template <typename CallDllMain>
    int32_t dllMain(uint32_t reason, CallDllMain call) {
        hostCalls_.push_back({"DllMain", reason});
        int32_t result = 0;
        outside([&] { result = call(); });
        // Detached, the plugin is unmapped next: a later map may give it another handle.
        if (reason == 0) detached();
        return result;
    }
    // Once the loader's DllMain(attach) is over: the plugin must have
    // registered its script and keyboard handler, the script under its own module.
    void attached(void* module);
    // Plugin code that runs outside any frame (mapping, static initialisation, unmapping).
    template <typename Fn>
    void outsideFrames(Fn fn) {
        outside(fn);
    }

    // One frame of the script: resume switches to its fiber and answers, once
    // control is back, whether the script returned instead of waiting.
    template <typename Resume>
    const Frame& scriptFrame(uint32_t startTick, Resume resume) {
        beginFrame(startTick);
        onScriptFiber_ = true;
        bool returned = false;
        const HeapCount made = countPlugin([&] { returned = resume(); });
        onScriptFiber_ = false;
        const Frame& frame = endFrame(made, returned);
        world_.endFrame();
        return frame;
    }
    // fn (which calls into the plugin, e.g. through a probe) as one recorded
    // frame on the host's own stack; fn must not reach scriptWait.
    template <typename Fn>
    const Frame& detachedFrame(uint32_t startTick, Fn fn) {
        beginFrame(startTick);
        return endFrame(countPlugin(fn), false);
    }
    // One keyboard event, which deliver hands to the registered handler.
    using KeyboardHandler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);
    template <typename Deliver>
    void keyEvent(Deliver deliver) {
        if (handler_ == nullptr) {
            problem("a key event came with no keyboard handler registered");
            return;
        }
        const KeyboardHandler handler = reinterpret_cast<KeyboardHandler>(handler_);
        const HeapCount made = countPlugin([&] { deliver(handler); });
        outsideAllocations_ += made.allocations;
        // An allocation can fail, and the handler has no way to report it to the host.
        if (made.allocations != 0 || made.frees != 0) problem("the keyboard handler " + madeText(made));
    }

    // Where nativeCall's answer is left for the plugin to read, if not inside
    // the core; and how addresses the plugin hands over are checked before
    // the host touches them (no check: any address is taken as it is).
    void placeResultSlot(uint64_t* slot) { resultSlot_ = slot; }
    void checkAddressesWith(NativeCallAssembler::AddressCheck check) { addressCheck_ = check; }

    void* registeredModule() const { return registeredModule_; }
    void (*registeredScript() const)() { return script_; }
    void* registeredHandler() const { return handler_; }

    std::vector<Frame>& frames() { return frames_; }
    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<HostCall>& hostCalls() const { return hostCalls_; }
    // The names of the plugin's calls (settings calls and registrations) in its last start-up, in order.
    const std::vector<std::string>& startUpCalls() const { return startUp_; }
    // The settings calls of the last start-up, with their arguments.
    const std::vector<SettingsCall>& startUpSettingsCalls() const { return startUpSettings_; }
    // Calls the plugin made outside any frame (static initialisation, DllMain).
    const std::vector<NativeCall>& nativesOutsideFrames() const { return outside_; }
    const std::vector<FileCall>& fileCallsOutsideFrames() const { return outsideFileCalls_; }
    uint64_t allocationsOutsideFrames() const { return outsideAllocations_; }
    // Everything the host found wrong with the plugin, in order.
    const std::vector<std::string>& problems() const { return problems_; }
    // The problems reported since the last call.
    std::vector<std::string> freshProblems();
    void problem(const std::string& text) { problems_.push_back(text); }

private:
    // The one bracket of plugin code: counting on while fn runs.
    template <typename Fn>
    HeapCount countPlugin(Fn fn) {
        const HeapCount before = heap_.total();
        heap_.counting(true);
        fn();
        heap_.counting(false);
        const HeapCount after = heap_.total();
        return {after.allocations - before.allocations, after.frees - before.frees};
    }
    template <typename Fn>
    void outside(Fn fn) {
        outsideAllocations_ += countPlugin(fn).allocations;
    }
    static std::string madeText(const HeapCount& made);
    // After DllMain(detach): what the plugin must have let go of.
    void detached();
    // A call of the plugin to the host outside the frames' natives.
    void record(const std::string& name, uint64_t argument);
    // Counts one more call since the last frame began or ended or the last load began; stops the process when
    // a plugin caught in a loop makes far more than any frame or start-up does, before its record fills the machine.
    void countCall(const char* name);
    void beginFrame(uint32_t startTick);
    const Frame& endFrame(const HeapCount& made, bool returned);

    World& world_;
    HeapCounter& heap_;
    void* expectedModule_ = nullptr;  // the plugin's own module, once its attach is over
    void* registeredModule_ = nullptr;
    void (*script_)() = nullptr;
    void* handler_ = nullptr;
    bool inFrame_ = false;
    bool onScriptFiber_ = false;
    NativeCallAssembler calls_;  // the native call being pushed
    uint64_t ownResultSlot_ = 0;
    uint64_t* resultSlot_ = &ownResultSlot_;
    NativeCallAssembler::AddressCheck addressCheck_ = nullptr;
    std::vector<Frame> frames_;
    std::vector<NativeCall> outside_;
    std::vector<FileCall> outsideFileCalls_;
    std::vector<HostCall> hostCalls_;
    bool startingUp_ = false;  // between loading() and attached()
    std::vector<std::string> startUp_;
    std::vector<SettingsCall> startUpSettings_;
    std::set<uint64_t> openFiles_;  // handles CreateFile gave and nothing closed yet
    std::vector<std::string> problems_;
    size_t problemsTaken_ = 0;
    size_t callsSinceFrameEdge_ = 0;  // what countCall has counted so far
    uint64_t outsideAllocations_ = 0;
};
