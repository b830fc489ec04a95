// The simulated host: loads the plugin as a shared object the way the
// Windows loader maps a DLL (fresh static state each time), runs its script
// on a fiber of its own, one frame per resume, keeps a virtual clock, feeds
// keyboard events to the registered handler, and leaves the rest (the
// registrations, the natives and their record, every rule) to its HostCore.
// One SimHost at a time per process.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/host_core.h"
#include "sim/world.h"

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
    // While set, the plugin's WritePrivateProfileStringA answers 0 and writes nothing.
    bool settingsWritesFail = false;

    // The plugin's own files (the log), real files in the working directory.
    std::string logPath() const { return workDir_ + "/Brassfit.log"; }
    // Brassfit.log as a player's editor reads it, while the game runs too:
    // nullopt when there is none; throws when the plugin holds it open
    // without sharing reading, as Windows refuses the editor then.
    std::optional<std::string> readLog() const { return readShared(logPath()); }
    // While cleared, the game may not write its folder: CreateFile makes or
    // opens no file for writing there (access denied), CreateDirectoryW makes
    // no folder there, and the settings write answers 0. Other folders stay as they are.
    bool folderWritable = true;

    // The plugin's environment, each variable's value in UTF-8 (GetEnvironmentVariableW answers it in UTF-16),
    // its names matched as Windows matches them, whatever their case. At first LOCALAPPDATA names
    // defaultLocalAppData(), a folder the host made, as a user's is there on a real machine.
    std::map<std::string, std::string> environment;
    // A folder of the host's own, beside the working directory, that holds its users' folders.
    const std::string& usersDir() const { return usersDir_; }
    std::string defaultLocalAppData() const { return usersDir_ + "/Player/AppData/Local"; }
    // <LOCALAPPDATA>/Brassfit/Brassfit.log, where the log goes when the working directory refuses it.
    std::string fallbackLogPath() const;
    // That file as readLog reads Brassfit.log.
    std::optional<std::string> readFallbackLog() const { return readShared(fallbackLogPath()); }
    // While held, another program has Brassfit.log open and shares nothing:
    // CreateFile answers a sharing violation for it.
    void holdLog(bool held);
    // Bytes the disk still takes, when set: a WriteFile that does not fit
    // writes what fits and says so, and once nothing fits it fails.
    std::optional<uint64_t> diskFree;

    // Maps the plugin, then DllMain(attach), which reads the settings.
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
    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld, int32_t wasDown,
                  int32_t released);
    void press(uint32_t key) { keyEvent(key, 1, 0, 0, 0, 0, 0); }
    void release(uint32_t key) { keyEvent(key, 1, 0, 0, 0, 1, 1); }

    // Resumes the script for one frame (until its scriptWait), then advances the clock.
    const Frame& runFrame();
    void runFrames(int count);
    // Runs fn (which calls into the plugin, e.g. through its probe) as one
    // recorded frame on the host's own stack; fn must not reach scriptWait.
    template <typename Fn>
    const Frame& runInFrame(Fn fn) {
        return core_.detachedFrame(clock_, fn);
    }
    // Looks up a probe entry point of the plugin by name, typed.
    template <typename Signature>
    Signature* probe(const char* name) const {
        return reinterpret_cast<Signature*>(symbol(name));
    }
    // Runs frames until at least ms milliseconds of clock have passed; throws with a frame step of 0.
    void runFor(uint32_t ms);

    const std::vector<Frame>& frames() const { return core_.frames(); }
    const Frame& lastFrame() const { return core_.frames().back(); }
    void clearFrames() { core_.frames().clear(); }
    const std::vector<HostCall>& hostCalls() const { return core_.hostCalls(); }
    // Calls the plugin made outside any frame (static initialisation, DllMain).
    const std::vector<NativeCall>& nativesOutsideFrames() const { return core_.nativesOutsideFrames(); }
    // Everything the host found wrong with the plugin's calls, and any heap
    // allocation plugin code made in a frame or in its keyboard handler.
    const std::vector<std::string>& problems() const { return core_.problems(); }
    uint64_t allocationsOutsideFrames() const { return core_.allocationsOutsideFrames(); }
    // The registrations, the record and the rules; the seam functions reach the plugin's calls here.
    HostCore& core() { return core_; }
    const HostCore& core() const { return core_; }

    // Addresses the plugin handed over (0 until registered / after unregistered).
    uint64_t registeredScript() const;
    uint64_t registeredHandler() const;
    void* moduleHandle() const { return library_; }
    // Looks a symbol of the loaded plugin up, for tests that peek at its state.
    void* symbol(const char* name) const;
    // Every component hash of the loaded plugin's catalogue, kind by kind, in group order.
    std::vector<uint32_t> catalogueHashes() const;

    // The seam entry points that need this host's fiber, clock or files.
    void onScriptWait(uint32_t ms);
    uint32_t onGetTickCount() const { return clock_; }
    uint32_t onReadProfileInt(const char* section, const char* key, int32_t defaultValue, const char* fileName);
    int32_t onWriteProfileString(const char* section, const char* key, const char* value, const char* fileName);
    // fileName is UTF-8, from CreateFileA's bytes or CreateFileW's UTF-16 (wide).
    void* onCreateFile(bool wide, const std::string& fileName, uint32_t access, uint32_t share, void* security,
                       uint32_t disposition, uint32_t flags, void* templateFile);
    int32_t onCreateDirectory(const char16_t* path, void* security);
    uint32_t onGetEnvironmentVariable(const char16_t* name, char16_t* buffer, uint32_t size);
    // What GetLastError answers: the error of the last file call that failed, as Windows numbers it.
    uint32_t lastError() const { return lastError_; }
    int32_t onWriteFile(void* file, const void* bytes, uint32_t count, uint32_t* written, void* overlapped);
    int32_t onCloseHandle(void* file);

private:
    struct Fiber;
    // The plugin's heap calls as the replaced operator new and delete count them.
    struct OperatorNewCounter : HeapCounter {
        HeapCount total() const override;
        void counting(bool on) override;
    };
    // The real path of a name the plugin gave: relative to the working
    // directory, a backslash taken as Windows takes it, for a slash.
    std::string resolve(const std::string& fileName) const;
    // The value of an environment variable, its name matched whatever its case; nullptr when there is none.
    const std::string* variable(const std::string& name) const;
    bool inWorkDir(const std::string& path) const { return path.rfind(workDir_ + "/", 0) == 0; }
    // A file as an editor reads it, nullopt when there is none; throws when the plugin holds it without sharing.
    std::optional<std::string> readShared(const std::string& path) const;
    // A file the plugin holds open: its descriptor, path and whom it lets share it.
    struct OpenFile {
        int descriptor;
        std::string path;
        uint32_t access;
        uint32_t share;
    };
    // Whether a file of path may be opened with access while the plugin holds the files it does.
    bool shareAllows(const std::string& path, uint32_t access, uint32_t share) const;

    std::string pluginPath_;
    std::string rootDir_;  // the host's own folder, holding workDir_ and usersDir_
    std::string workDir_;
    std::string usersDir_;
    uint32_t lastError_ = 0;
    // The world's text page and the inaccessible page after it, both above 4 GB.
    char* textPages_ = nullptr;
    size_t textPageSize_ = 0;
    void* library_ = nullptr;
    // Atomic: the plugin's keyboard handler reads it (GetTickCount) from whatever thread delivers keys.
    std::atomic<uint32_t> clock_{100000};
    Fiber* fiber_ = nullptr;
    std::map<uint64_t, OpenFile> openFiles_;  // by the handle CreateFile gave
    int heldLog_ = -1;                        // the descriptor of Brassfit.log while another program holds it
    uint64_t lastHandle_ = 0x100;             // handles are small multiples of 4, as the system gives them
    OperatorNewCounter heap_;
    HostCore core_{world, heap_};
};
