#include "sim_host.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "alloc_counter.h"
#include "profile_ini.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRASSFIT_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASSFIT_ASAN_FIBERS 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define BRASSFIT_TSAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRASSFIT_TSAN_FIBERS 1
#endif
#endif

#if defined(BRASSFIT_TSAN_FIBERS)
// ThreadSanitizer's fiber calls: each switch tells it whose stack and
// history the thread runs on now, and orders what came before the switch.
extern "C" void* __tsan_get_current_fiber();
extern "C" void* __tsan_create_fiber(unsigned flags);
extern "C" void __tsan_destroy_fiber(void* fiber);
extern "C" void __tsan_switch_to_fiber(void* fiber, unsigned flags);
#endif

#if defined(BRASSFIT_ASAN_FIBERS)
extern "C" void __sanitizer_start_switch_fiber(void** fakeStackSave, const void* bottom, size_t size);
extern "C" void __sanitizer_finish_switch_fiber(void* fakeStackSave, const void** bottomOld, size_t* sizeOld);
#endif

namespace {

// The host whose plugin is loaded; the exported seam functions route to it.
SimHost* activeHost = nullptr;

constexpr size_t ScriptStackBytes = 512 * 1024;

SimHost& host() {
    if (activeHost == nullptr) {
        std::fprintf(stderr, "simulated host: the plugin called the host while none was active\n");
        std::abort();
    }
    return *activeHost;
}

}  // namespace

// The script's own stack and context, and the host context it returns to.
struct SimHost::Fiber {
    ucontext_t script{};
    ucontext_t host{};
    std::vector<char> stack = std::vector<char>(ScriptStackBytes);
    void (*entry)() = nullptr;
    bool finished = false;
    bool running = false;  // control is on this fiber now
    void* hostFakeStack = nullptr;
    void* scriptFakeStack = nullptr;
    const void* hostStackBottom = nullptr;
    size_t hostStackSize = 0;
#if defined(BRASSFIT_TSAN_FIBERS)
    void* tsanScript = __tsan_create_fiber(0);
    void* tsanHost = nullptr;
    ~Fiber() { __tsan_destroy_fiber(tsanScript); }
#endif

    static void start(int high, int low) {
        Fiber* fiber = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(static_cast<uint32_t>(high)) << 32) |
                                                static_cast<uint32_t>(low));
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(nullptr, &fiber->hostStackBottom, &fiber->hostStackSize);
#endif
        fiber->entry();
        // A script is not supposed to return; note it and go back for good.
        fiber->finished = true;
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(nullptr, fiber->hostStackBottom, fiber->hostStackSize);
#endif
#if defined(BRASSFIT_TSAN_FIBERS)
        __tsan_switch_to_fiber(fiber->tsanHost, 0);
#endif
        setcontext(&fiber->host);
    }

    void resume() {
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(&hostFakeStack, stack.data(), stack.size());
#endif
        running = true;
#if defined(BRASSFIT_TSAN_FIBERS)
        tsanHost = __tsan_get_current_fiber();
        __tsan_switch_to_fiber(tsanScript, 0);
#endif
        swapcontext(&host, &script);
        running = false;
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(hostFakeStack, nullptr, nullptr);
#endif
    }

    void yieldToHost() {
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(&scriptFakeStack, hostStackBottom, hostStackSize);
#endif
#if defined(BRASSFIT_TSAN_FIBERS)
        __tsan_switch_to_fiber(tsanHost, 0);
#endif
        swapcontext(&script, &host);
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_finish_switch_fiber(scriptFakeStack, &hostStackBottom, &hostStackSize);
#endif
    }
};

std::string SimHost::defaultPluginPath() {
    if (const char* path = std::getenv("BRASSFIT_SIM_PLUGIN")) return path;
#if defined(BRASSFIT_SIM_PLUGIN_PATH)
    return BRASSFIT_SIM_PLUGIN_PATH;
#else
    return "libbrassfit_sim.so";
#endif
}

SimHost::SimHost(std::string pluginPath) : pluginPath_(std::move(pluginPath)) {
    if (activeHost != nullptr) throw std::logic_error("one simulated host at a time");
    std::string pattern = (std::filesystem::temp_directory_path() / "brassfit-host-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the host's working directory");
    workDir_ = pattern;
    activeHost = this;
}

SimHost::~SimHost() {
    if (loaded()) unload();
    delete fiber_;
    std::error_code ignored;
    std::filesystem::permissions(workDir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(workDir_, ignored);
    activeHost = nullptr;
}

void SimHost::writeSettings(const std::string& bytes) const {
    std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string SimHost::readSettings() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool SimHost::settingsExist() const { return std::filesystem::is_regular_file(settingsPath()); }

void SimHost::load() {
    if (loaded()) throw std::logic_error("plugin already loaded");
    const uint64_t before = pluginAllocationCount();
    setCountingPluginAllocations(true);
    // RTLD_LOCAL and a fresh mapping: the plugin's statics start at their load values.
    library_ = dlopen(pluginPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    setCountingPluginAllocations(false);
    if (library_ == nullptr) throw std::runtime_error(std::string("cannot load the plugin: ") + dlerror());
    outsideAllocations_ += pluginAllocationCount() - before;
    callDllMain(1);
}

int32_t SimHost::callDllMain(uint32_t reason) {
    using Entry = int32_t (*)(void*, uint32_t, void*);
    auto entry = reinterpret_cast<Entry>(symbol("DllMain"));
    if (entry == nullptr) throw std::runtime_error("the plugin has no DllMain");
    hostCalls_.push_back({"DllMain", reason});
    const uint64_t before = pluginAllocationCount();
    setCountingPluginAllocations(true);
    const int32_t result = entry(library_, reason, nullptr);
    setCountingPluginAllocations(false);
    outsideAllocations_ += pluginAllocationCount() - before;
    return result;
}

void SimHost::unload() {
    if (!loaded()) return;
    callDllMain(0);
    // The script is never resumed again; its stack goes with the fiber.
    delete fiber_;
    fiber_ = nullptr;
    setCountingPluginAllocations(true);
    const uint64_t before = pluginAllocationCount();
    dlclose(library_);
    setCountingPluginAllocations(false);
    outsideAllocations_ += pluginAllocationCount() - before;
    library_ = nullptr;
}

void* SimHost::symbol(const char* name) const { return library_ != nullptr ? dlsym(library_, name) : nullptr; }

std::vector<uint32_t> SimHost::catalogueHashes() const {
    auto count = probe<size_t(int32_t)>("probeCatalogueCount");
    auto hash = probe<uint32_t(int32_t, size_t)>("probeCatalogueHash");
    std::vector<uint32_t> hashes;
    for (int32_t kind = 0; kind < 5; ++kind)
        for (size_t i = 0; i < count(kind); ++i) hashes.push_back(hash(kind, i));
    return hashes;
}

uint64_t SimHost::registeredScript() const { return reinterpret_cast<uintptr_t>(script_); }
uint64_t SimHost::registeredHandler() const { return reinterpret_cast<uintptr_t>(handler_); }

void SimHost::problem(const std::string& text) { problems_.push_back(text); }

void SimHost::keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                       int32_t wasDown, int32_t released) {
    if (handler_ == nullptr) {
        problem("a key event came with no keyboard handler registered");
        return;
    }
    using Handler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);
    const uint64_t before = pluginAllocationCount();
    setCountingPluginAllocations(true);
    reinterpret_cast<Handler>(handler_)(key, repeats, scanCode, extended, altHeld, wasDown, released);
    setCountingPluginAllocations(false);
    const uint64_t allocations = pluginAllocationCount() - before;
    outsideAllocations_ += allocations;
    // An allocation can fail, and the handler has no way to report it to the host.
    if (allocations != 0) problem("the keyboard handler allocated " + std::to_string(allocations) + " heap blocks");
}

const Frame& SimHost::runFrame() {
    if (script_ == nullptr) throw std::logic_error("no script registered");
    if (fiber_ == nullptr) {
        fiber_ = new Fiber();
        fiber_->entry = script_;
        getcontext(&fiber_->script);
        fiber_->script.uc_stack.ss_sp = fiber_->stack.data();
        fiber_->script.uc_stack.ss_size = fiber_->stack.size();
        fiber_->script.uc_link = nullptr;
        const uintptr_t address = reinterpret_cast<uintptr_t>(fiber_);
        makecontext(&fiber_->script, reinterpret_cast<void (*)()>(&Fiber::start), 2,
                    static_cast<int>(address >> 32), static_cast<int>(address & 0xFFFFFFFFu));
    }
    if (fiber_->finished) throw std::logic_error("the script has returned");
    frames_.emplace_back();
    frames_.back().startTick = clock_;
    inFrame_ = true;
    const uint64_t before = pluginAllocationCount();
    setCountingPluginAllocations(true);
    fiber_->resume();
    setCountingPluginAllocations(false);
    inFrame_ = false;
    frames_.back().pluginAllocations = pluginAllocationCount() - before;
    checkFrameHeap(frames_.back());
    if (fiber_->finished) problem("the script returned");
    world.endFrame();
    clock_ += frameStepMs;
    return frames_.back();
}

void SimHost::beginDetachedFrame() {
    frames_.emplace_back();
    frames_.back().startTick = clock_;
    inFrame_ = true;
    detachedStart_ = pluginAllocationCount();
    setCountingPluginAllocations(true);
}

const Frame& SimHost::endDetachedFrame() {
    setCountingPluginAllocations(false);
    inFrame_ = false;
    frames_.back().pluginAllocations = pluginAllocationCount() - detachedStart_;
    checkFrameHeap(frames_.back());
    return frames_.back();
}

// The script runs inside the game's frame: an allocation there can fail, and
// nothing the plugin could do about it would keep the host up.
void SimHost::checkFrameHeap(const Frame& frame) {
    if (frame.pluginAllocations != 0)
        problem("a frame allocated " + std::to_string(frame.pluginAllocations) + " heap blocks");
}

void SimHost::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

void SimHost::runFor(uint32_t ms) {
    const uint32_t start = clock_;
    while (clock_ - start < ms) runFrame();
}

void SimHost::onScriptRegister(void* module, void (*script)()) {
    hostCalls_.push_back({"scriptRegister", reinterpret_cast<uintptr_t>(script)});
    if (module != library_) problem("scriptRegister was given another module handle");
    script_ = script;
}

void SimHost::onScriptUnregister(void (*script)()) {
    hostCalls_.push_back({"scriptUnregister", reinterpret_cast<uintptr_t>(script)});
    if (script != script_) problem("scriptUnregister was given another script");
    script_ = nullptr;
}

void SimHost::onHandlerRegister(void* handler) {
    hostCalls_.push_back({"keyboardHandlerRegister", reinterpret_cast<uintptr_t>(handler)});
    handler_ = handler;
}

void SimHost::onHandlerUnregister(void* handler) {
    hostCalls_.push_back({"keyboardHandlerUnregister", reinterpret_cast<uintptr_t>(handler)});
    if (handler != handler_) problem("keyboardHandlerUnregister was given another handler");
    handler_ = nullptr;
}

void SimHost::onScriptWait(uint32_t ms) {
    if (!inFrame_ || fiber_ == nullptr || !fiber_->running) {
        problem("scriptWait called off the script fiber");
        return;
    }
    if (calls_.open()) problem("scriptWait inside an unfinished native call");
    frames_.back().waitArgument = ms;
    fiber_->yieldToHost();
}

std::vector<NativeCall>& SimHost::currentCalls() { return inFrame_ ? frames_.back().natives : outside_; }

void SimHost::onNativeInit(uint64_t hash) {
    calls_.init(hash, problems_);
    if (!inFrame_) problem("native called outside the script");
}

void SimHost::onNativePush(uint64_t slot) { calls_.push(slot, problems_); }

uint64_t* SimHost::onNativeCall() {
    NativeCall call = calls_.finish(world, problems_);
    resultSlot_ = call.result;
    currentCalls().push_back(std::move(call));
    return &resultSlot_;
}

std::string SimHost::resolve(const char* fileName) const {
    std::string name = fileName != nullptr ? fileName : "";
    if (!name.empty() && name[0] == '/') return name;
    if (name.rfind("./", 0) == 0) name = name.substr(2);
    return workDir_ + "/" + name;
}

uint32_t SimHost::onReadProfileInt(const char* section, const char* key, int32_t defaultValue,
                                   const char* fileName) {
    return profileReadInt(resolve(fileName).c_str(), section, key, defaultValue);
}

int32_t SimHost::onWriteProfileString(const char* section, const char* key, const char* value,
                                      const char* fileName) {
    return profileWriteString(resolve(fileName).c_str(), section, key, value) ? 1 : 0;
}

// The seam's simulated side: what the plugin's shared object binds its
// platform imports to.
extern "C" {

__attribute__((visibility("default"))) void scriptRegister(void* module, void (*script)()) {
    HostCallbackScope scope;
    host().onScriptRegister(module, script);
}
__attribute__((visibility("default"))) void scriptUnregister(void (*script)()) {
    HostCallbackScope scope;
    host().onScriptUnregister(script);
}
__attribute__((visibility("default"))) void keyboardHandlerRegister(
    void (*handler)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t)) {
    HostCallbackScope scope;
    host().onHandlerRegister(reinterpret_cast<void*>(handler));
}
__attribute__((visibility("default"))) void keyboardHandlerUnregister(
    void (*handler)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t)) {
    HostCallbackScope scope;
    host().onHandlerUnregister(reinterpret_cast<void*>(handler));
}
__attribute__((visibility("default"))) void scriptWait(uint32_t ms) {
    // Counting resumes when the host resumes the script.
    setCountingPluginAllocations(false);
    host().onScriptWait(ms);
    setCountingPluginAllocations(true);
}
__attribute__((visibility("default"))) void nativeInit(uint64_t hash) {
    HostCallbackScope scope;
    host().onNativeInit(hash);
}
__attribute__((visibility("default"))) void nativePush64(uint64_t slot) {
    HostCallbackScope scope;
    host().onNativePush(slot);
}
__attribute__((visibility("default"))) uint64_t* nativeCall() {
    HostCallbackScope scope;
    return host().onNativeCall();
}
__attribute__((visibility("default"))) uint32_t GetTickCount() { return host().onGetTickCount(); }
__attribute__((visibility("default"))) uint32_t GetPrivateProfileIntA(const char* section, const char* key,
                                                                      int32_t defaultValue, const char* fileName) {
    HostCallbackScope scope;
    return host().onReadProfileInt(section, key, defaultValue, fileName);
}
__attribute__((visibility("default"))) int32_t WritePrivateProfileStringA(const char* section, const char* key,
                                                                          const char* value, const char* fileName) {
    HostCallbackScope scope;
    return host().onWriteProfileString(section, key, value, fileName);
}

}  // extern "C"
