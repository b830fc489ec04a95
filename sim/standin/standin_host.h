// The Windows stand-in host: loads the real Brassfit.asi with LoadLibraryA
// in a scratch working directory, runs its script on a fiber of its own (one
// frame per resume), feeds its keyboard handler, answers and records its
// natives from a World, keeps its GetTickCount on a virtual clock by
// patching the plugin's import slot, and counts its heap calls by patching
// its heap imports (any in a frame or in the keyboard handler is a problem).
// One at a time per process; the thread must have been made a fiber
// (StandinHost::prepareThread) first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"
#include "world.h"

class StandinHost : public scenario::Host {
public:
    // scratchRoot: a folder under which this host makes its working directory.
    StandinHost(std::string pluginPath, const std::string& scratchRoot);
    ~StandinHost() override;
    StandinHost(const StandinHost&) = delete;
    StandinHost& operator=(const StandinHost&) = delete;

    // Converts the calling thread to the host fiber; once per process.
    static void prepareThread();

    World& world() override { return world_; }
    void writeSettings(const std::optional<std::string>& bytes) override;
    std::optional<std::string> readSettings() override;
    void load() override;
    void unload() override;
    bool loaded() const override { return module_ != nullptr; }
    bool scriptRegistered() const override { return script_ != nullptr; }
    bool handlerRegistered() const override { return handler_ != nullptr; }
    uint32_t now() const override { return clock_; }
    void setClock(uint32_t tick) override { clock_ = tick; }
    void setFrameStep(uint32_t ms) override { frameStep_ = ms; }
    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                  int32_t wasDown, int32_t released) override;
    Frame runFrame() override;
    std::vector<std::string> takeProblems() override;

    // The seam, reached through the stand-in ScriptHookV.dll and the patched import.
    void onScriptRegister(void* module, void (*script)());
    void onScriptUnregister(void (*script)());
    void onHandlerRegister(void* handler);
    void onHandlerUnregister(void* handler);
    void onScriptWait(uint32_t ms);
    void onNativeInit(uint64_t hash);
    void onNativePush(uint64_t slot);
    uint64_t* onNativeCall();
    uint32_t onGetTickCount() const { return clock_; }

private:
    static void __stdcall fiberStart(void* self);
    void problem(const std::string& text) { problems_.push_back(text); }
    bool patchImports(void* module);
    std::string settingsPath() const { return workDir_ + "\\Brassfit.ini"; }

    std::string pluginPath_;
    std::string workDir_;
    World world_;
    void* module_ = nullptr;
    void* registeredModule_ = nullptr;
    bool tickPatched_ = false;
    void (*script_)() = nullptr;
    void* handler_ = nullptr;
    void* fiber_ = nullptr;
    void (*fiberScript_)() = nullptr;
    bool onScriptFiber_ = false;
    bool scriptReturned_ = false;
    uint32_t clock_ = 100000;
    uint32_t frameStep_ = 16;
    bool inFrame_ = false;
    Frame frame_;
    NativeCallAssembler calls_;  // the native call being pushed
    uint64_t resultSlot_ = 0;
    uint32_t settingsWrites_ = 0;
    std::vector<std::string> problems_;
};
