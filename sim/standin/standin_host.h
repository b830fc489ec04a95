// The Windows stand-in host: loads the real Brassfit.asi with LoadLibraryA
// in a scratch working directory, runs its script on a fiber of its own (one
// frame per resume), keeps its GetTickCount on a virtual clock by patching
// the plugin's import slot, records its settings and file calls and counts
// its heap calls by patching those imports too, before the plugin's entry runs; the
// registrations, the natives and their record and every rule are its HostCore's. One at a time per process;
// StandinHost::prepareThread first makes the thread a fiber and takes the address space below 4 GB, so the plugin, its
// script's stack and whatever the host hands it all lie above.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/host_core.h"
#include "sim/scenario/scenario.h"
#include "sim/world.h"

class StandinHost : public scenario::Host {
public:
    // scratchRoot: a folder under which this host makes its working directory.
    StandinHost(std::string pluginPath, const std::string& scratchRoot);
    ~StandinHost() override;
    StandinHost(const StandinHost&) = delete;
    StandinHost& operator=(const StandinHost&) = delete;

    // Reserves every free region below 4 GB, then converts the calling thread
    // to the host fiber; once per process, before any plugin is loaded.
    static void prepareThread();

    World& world() override { return world_; }
    void writeSettings(const std::optional<std::string>& bytes) override;
    std::optional<std::string> readSettings() override;
    void failSettingsWrites(bool fail) override { settingsWritesFail_ = fail; }
    std::optional<std::string> readLog() override;
    void placeLog(LogPlace place, const std::string& bytes) override;
    void setFolderWritable(bool writable) override { folderWritable_ = writable; }
    void setDiskFree(std::optional<uint64_t> bytes) override { diskFree_ = bytes; }
    void setLocalAppData(AppData how, const std::string& text) override;
    std::optional<std::string> readFallbackLog() override;
    void load() override;
    void unload() override;
    bool loaded() const override { return module_ != nullptr; }
    bool scriptRegistered() const override { return core_.registeredScript() != nullptr; }
    bool handlerRegistered() const override { return core_.registeredHandler() != nullptr; }
    uint32_t now() const override { return clock_; }
    void setClock(uint32_t tick) override { clock_ = tick; }
    void setFrameStep(uint32_t ms) override { frameStep_ = ms; }
    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld, int32_t wasDown,
                  int32_t released) override;
    Frame runFrame() override;
    std::vector<std::string> takeProblems() override;
    std::vector<std::string> startUpCalls() const override { return core_.startUpCalls(); }

    // The seam, reached through the stand-in ScriptHookV.dll and the patched
    // import: what needs this host's fiber, clock or imports; the rest goes to core().
    void onImportsBound();
    bool settingsWritesFail() const { return settingsWritesFail_ || !folderWritable_; }
    bool folderWritable() const { return folderWritable_; }
    // Whether a name the plugin gave lies in the game's folder, the working directory.
    bool inGameFolder(const std::u16string& name) const;
    std::optional<uint64_t>& diskFree() { return diskFree_; }
    void onScriptWait(uint32_t ms);
    uint32_t onGetTickCount() const { return clock_; }
    HostCore& core() { return core_; }

private:
    // The heap calls made through the plugin's patched imports.
    struct ImportCounter : HeapCounter {
        HeapCount total() const override;
        void counting(bool) override {}
    };
    static void __stdcall fiberStart(void* self);
    void problem(const std::string& text) { core_.problem(text); }
    bool patchImports(void* module);
    std::string settingsPath() const { return workDir_ + "\\Brassfit.ini"; }
    std::string logPath() const { return workDir_ + "\\Brassfit.log"; }
    // A file as an editor reads it, nullopt when there is none; throws when the plugin holds it without sharing.
    std::optional<std::string> readShared(const std::u16string& path) const;

    std::string pluginPath_;
    std::string workDir_;
    std::u16string usersDir_;                  // the host's own folder of users' data, beside workDir_
    std::vector<std::u16string> madeFolders_;  // the folders setLocalAppData made, in order
    void* heldLog_ = nullptr;                  // Brassfit.log, open sharing nothing, while another program holds it
    World world_;
    void* module_ = nullptr;
    void* fiber_ = nullptr;
    void (*fiberScript_)() = nullptr;
    bool scriptReturned_ = false;
    uint32_t clock_ = 100000;
    uint32_t frameStep_ = 16;
    uint32_t settingsWrites_ = 0;
    bool importsPatched_ = false;       // by the stand-in ScriptHookV.dll's start, in the current load
    bool settingsWritesFail_ = false;   // the plugin's profile writes answer 0 and write nothing
    bool folderWritable_ = true;        // the plugin may make and write files in its folder
    std::optional<uint64_t> diskFree_;  // the bytes its writes may still add; unset: no end
    ImportCounter heap_;
    HostCore core_{world_, heap_};
};
