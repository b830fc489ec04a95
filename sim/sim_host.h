// The simulated host: loads the plugin as a shared object the way the
// Windows loader maps a DLL (fresh static state each time), runs its script
// on a fiber of its own, one frame per resume, keeps a virtual clock, feeds
// keyboard events to the registered handler, answers natives from a World and
// records every call. One SimHost at a time per process.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "world.h"

struct HostCall {
    std::string name;          // scriptRegister, keyboardHandlerUnregister, DllMain...
    uint64_t argument = 0;     // the function or module pointer given, or the DllMain reason
};

class SimHost {
public:
    explicit SimHost(std::string pluginPath = defaultPluginPath());
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    static std::string defaultPluginPath();

    World world;

    // The working directory the plugin's "./Brassfit.ini" is resolved in; made for this host.
    const std::string& workDir() const { return workDir_; }
    std::string settingsPath() const { return workDir_ + "/Brassfit.ini"; }
    void writeSettings(const std::string& bytes) const;
    std::string readSettings() const;  // empty when there is no file
    bool settingsExist() const;

    // Maps the plugin (static initialisation reads the settings), then DllMain(attach).
    void load();
    // DllMain with any reason, as the loader would call it; answers its result.
    int32_t callDllMain(uint32_t reason);
    // DllMain(detach), then unmaps the plugin.
    void unload();
    bool loaded() const { return library_ != nullptr; }

    // Clock.
    uint32_t now() const { return clock_; }
    void setClock(uint32_t tick) { clock_ = tick; }
    void advance(uint32_t ms) { clock_ += ms; }
    uint32_t frameStepMs = 16;  // added to the clock after each frame

    // Keyboard, delivered at the current clock to the registered handler.
    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                  int32_t wasDown, int32_t released);
    void press(uint32_t key) { keyEvent(key, 1, 0, 0, 0, 0, 0); }
    void release(uint32_t key) { keyEvent(key, 1, 0, 0, 0, 1, 1); }

    // Resumes the script for one frame (until its scriptWait), then advances the clock.
    const Frame& runFrame();
    void runFrames(int count);
    // Runs fn (which calls into the plugin, e.g. through its probe) as one
    // recorded frame on the host's own stack; fn must not reach scriptWait.
    template <typename Fn>
    const Frame& runInFrame(Fn fn) {
        beginDetachedFrame();
        fn();
        return endDetachedFrame();
    }
    // Looks up a probe entry point of the plugin by name, typed.
    template <typename Signature>
    Signature* probe(const char* name) const {
        return reinterpret_cast<Signature*>(symbol(name));
    }
    // Runs frames until at least ms milliseconds of clock have passed.
    void runFor(uint32_t ms);

    const std::vector<Frame>& frames() const { return frames_; }
    const Frame& lastFrame() const { return frames_.back(); }
    void clearFrames() { frames_.clear(); }
    const std::vector<HostCall>& hostCalls() const { return hostCalls_; }
    // Calls the plugin made outside any frame (static initialisation, DllMain).
    const std::vector<NativeCall>& nativesOutsideFrames() const { return outside_; }
    // Everything the host found wrong with the plugin's calls, and any heap
    // allocation plugin code made in a frame or in its keyboard handler.
    const std::vector<std::string>& problems() const { return problems_; }
    uint64_t allocationsOutsideFrames() const { return outsideAllocations_; }

    // Addresses the plugin handed over (0 until registered / after unregistered).
    uint64_t registeredScript() const;
    uint64_t registeredHandler() const;
    void* moduleHandle() const { return library_; }
    // Looks a symbol of the loaded plugin up, for tests that peek at its state.
    void* symbol(const char* name) const;
    // Every component hash of the loaded plugin's catalogue, kind by kind, in group order.
    std::vector<uint32_t> catalogueHashes() const;

    // Entry points for the exported seam functions.
    void onScriptRegister(void* module, void (*script)());
    void onScriptUnregister(void (*script)());
    void onHandlerRegister(void* handler);
    void onHandlerUnregister(void* handler);
    void onScriptWait(uint32_t ms);
    void onNativeInit(uint64_t hash);
    void onNativePush(uint64_t slot);
    uint64_t* onNativeCall();
    uint32_t onGetTickCount() const { return clock_; }
    uint32_t onReadProfileInt(const char* section, const char* key, int32_t defaultValue, const char* fileName);
    int32_t onWriteProfileString(const char* section, const char* key, const char* value, const char* fileName);

private:
    struct Fiber;
    void beginDetachedFrame();
    const Frame& endDetachedFrame();
    uint64_t detachedStart_ = 0;
    std::string resolve(const char* fileName) const;
    void problem(const std::string& text);
    void checkFrameHeap(const Frame& frame);
    std::vector<NativeCall>& currentCalls();

    std::string pluginPath_;
    std::string workDir_;
    void* library_ = nullptr;
    // Atomic: the plugin's keyboard handler reads it (GetTickCount) from whatever thread delivers keys.
    std::atomic<uint32_t> clock_{100000};
    void (*script_)() = nullptr;
    void* handler_ = nullptr;
    Fiber* fiber_ = nullptr;
    bool inFrame_ = false;
    NativeCallAssembler calls_;  // the native call being pushed
    uint64_t resultSlot_ = 0;
    std::vector<Frame> frames_;
    std::vector<NativeCall> outside_;
    std::vector<HostCall> hostCalls_;
    std::vector<std::string> problems_;
    uint64_t outsideAllocations_ = 0;
};
