// The simulated host at work: the plugin mapped with dlopen, afresh for each
// load; its script on a ucontext fiber, the sanitizers told of every switch
// between the two stacks; the profile calls answered by the INI layer in the
// host's own working folder, the file calls by real files there; and the
// seam functions the plugin's platform imports bind to, each routed to the
// active host.
#include "sim/sim_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sim/alloc_counter.h"
#include "sim/profile/profile_ini.h"
#include "sim/wide_text.h"

#if defined(__SANITIZE_ADDRESS__)
// Set under GCC's address-sanitizer macro. Every fiber switch below then brackets swapcontext with
// the sanitizer's start and finish calls, so it knows which stack is live and does not treat the
// script's stack as stray memory.
#define BRASSFIT_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang's route to the same flag, found through __has_feature rather than a predefined macro.
#define BRASSFIT_ASAN_FIBERS 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
// Set under GCC's thread-sanitizer macro; it turns on the fiber bookkeeping inside Fiber.
#define BRASSFIT_TSAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Clang's spelling of the same detection.
#define BRASSFIT_TSAN_FIBERS 1
#endif
#endif

#if defined(BRASSFIT_TSAN_FIBERS)
// ThreadSanitizer's fiber calls: each switch tells it whose stack and
// history the thread runs on now, and orders what came before the switch.
extern "C" void* __tsan_get_current_fiber();
// One fiber is made for the script's stack when a Fiber is built, and it is destroyed in Fiber's
// destructor.
extern "C" void* __tsan_create_fiber(unsigned flags);
extern "C" void __tsan_destroy_fiber(void* fiber);
// Called just before each swapcontext, so the sanitizer's running fiber matches the stack being
// entered.
extern "C" void __tsan_switch_to_fiber(void* fiber, unsigned flags);
#endif

#if defined(BRASSFIT_ASAN_FIBERS)
// Before a switch, this saves the leaving stack's fake stack into the first argument, or drops it
// when that argument is null because the stack is left for good. It also names the bottom and size
// of the stack being entered.
extern "C" void __sanitizer_start_switch_fiber(void** fakeStackSave, const void* bottom, size_t size);
// After a switch, this restores the fake stack saved when this stack was left. When asked, it
// reports the bottom and size of the stack just left.
extern "C" void __sanitizer_finish_switch_fiber(void* fakeStackSave, const void** bottomOld, size_t* sizeOld);
#endif

namespace {

// The host whose plugin is loaded; the exported seam functions route to it.
SimHost* activeHost = nullptr;

// Each script fiber gets 512 KiB, 524288 bytes, held in a vector that goes away when the Fiber is
// deleted on unload or in the host's destructor.
constexpr size_t ScriptStackBytes = 512 * 1024;

// Texts the game hands out lie above 4 GB, so an address cut to 32 bits on
// its way to the plugin points elsewhere.
constexpr uint64_t FourGigabytes = 0x100000000ull;

// The world's text page and the guard page after it, mapped once for the
// process and used by one host after another: mapped and unmapped with each
// host, it would leave a hole where the next mapping of the plugin could
// land, and the fuzz targets need the plugin mapped where it was.
char* textPages(size_t pageSize) {
    // This is a function-local static, so the lambda runs only on the first call that completes. A
    // later pageSize is ignored and every host gets the same two pages. If the lambda throws, the
    // static stays unset and the next call tries again.
    static char* const pages = [pageSize] {
        // Asked for at 12 GB: the kernel maps far higher by itself, but a tool
        // that keeps its own map (valgrind) may go below 4 GB unless asked.
        void* mapped = mmap(reinterpret_cast<void*>(3 * FourGigabytes), 2 * pageSize, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap signals failure with MAP_FAILED, not null.
        if (mapped == MAP_FAILED) throw std::runtime_error("cannot map the world's text page");
        char* bytes = static_cast<char*>(mapped);
        // Reading past a text that has no NUL faults at once.
        if (reinterpret_cast<uintptr_t>(mapped) < FourGigabytes ||
            mprotect(bytes + pageSize, pageSize, PROT_NONE) != 0) {
            // The address is only a hint, so the kernel may place the pages anywhere. A mapping
            // below 4 GB, or one whose guard cannot be set, is given back before throwing.
            munmap(mapped, 2 * pageSize);
            throw std::runtime_error("cannot place the world's text page above 4 GB with a guard after it");
        }
        // The first page is the readable text page; the second, at bytes + pageSize, is the guard.
        return bytes;
    }();
    return pages;
}

// Every seam function reaches the host through here. A call while no host exists, before
// construction or after the destructor, prints a message and aborts the process instead of
// throwing.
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
    // The script side's context. runFrame sets it up with getcontext and makecontext, and each
    // yieldToHost saves it again.
    ucontext_t script{};
    // Where the host was when it last resumed the script. resume fills it, and yieldToHost and
    // start return to it.
    ucontext_t host{};
    // The script's stack. The context points into this vector's data, so it must never be resized
    // while the fiber exists.
    std::vector<char> stack = std::vector<char>(ScriptStackBytes);
    // The registered script, called once from start on the new stack.
    void (*entry)() = nullptr;
    // Set once the script function returns; runFrame then throws instead of resuming.
    bool finished = false;
    // ASan fake-stack handles, one saved by each side's start call and handed back to the finish
    // call when that side runs again.
    void* hostFakeStack = nullptr;
    void* scriptFakeStack = nullptr;
    // The host stack's bounds as ASan reported them on entering the script; every switch back to
    // the host names them.
    const void* hostStackBottom = nullptr;
    size_t hostStackSize = 0;
#if defined(BRASSFIT_TSAN_FIBERS)
    // Created with the Fiber and destroyed in its destructor.
    void* tsanScript = __tsan_create_fiber(0);
    // The fiber the host thread was on at the last resume. resume takes it again each time, since
    // it is the thread's current fiber rather than one made here.
    void* tsanHost = nullptr;
    ~Fiber() { __tsan_destroy_fiber(tsanScript); }
#endif

    // makecontext passes only int arguments, so the Fiber's 64-bit address arrives in two halves
    // and is joined here. For 0x00007f1234567890, high is 0x00007f12 and low is 0x34567890. Each
    // half goes through uint32_t first, so a negative int cannot sign-extend into the other half.
    static void start(int high, int low) {
        Fiber* fiber = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(static_cast<uint32_t>(high)) << 32) |
                                                static_cast<uint32_t>(low));
#if defined(BRASSFIT_ASAN_FIBERS)
        // The first code on the new stack. It completes the switch begun in resume and records the
        // host stack's bounds for later switches back.
        __sanitizer_finish_switch_fiber(nullptr, &fiber->hostStackBottom, &fiber->hostStackSize);
#endif
        // Runs on the fiber's stack. Each scriptWait inside it yields to the host and later
        // carries on from that point.
        fiber->entry();
        // A script is not supposed to return; note it and go back for good.
        fiber->finished = true;
#if defined(BRASSFIT_ASAN_FIBERS)
        // A null fake-stack save tells ASan this stack is left for good.
        __sanitizer_start_switch_fiber(nullptr, fiber->hostStackBottom, fiber->hostStackSize);
#endif
#if defined(BRASSFIT_TSAN_FIBERS)
        __tsan_switch_to_fiber(fiber->tsanHost, 0);
#endif
        // setcontext rather than swapcontext, since nothing on this stack runs again. uc_link is
        // null, so falling off the end of start would end the thread.
        setcontext(&fiber->host);
    }

    // The host side: enters the script and returns when the script next yields or finishes.
    void resume() {
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(&hostFakeStack, stack.data(), stack.size());
#endif
#if defined(BRASSFIT_TSAN_FIBERS)
        // Taken on each resume, since the host may be running on whatever fiber the thread is on
        // now.
        tsanHost = __tsan_get_current_fiber();
        __tsan_switch_to_fiber(tsanScript, 0);
#endif
        // Saves the host's context in host and runs the script until it swaps back.
        swapcontext(&host, &script);
#if defined(BRASSFIT_ASAN_FIBERS)
        // Back on the host stack, this restores the host's fake stack; the script stack's bounds
        // are not needed here.
        __sanitizer_finish_switch_fiber(hostFakeStack, nullptr, nullptr);
#endif
    }

    // The script side, reached from scriptWait. It parks the script and returns from the host's
    // resume, and carries on here when resume swaps in again.
    void yieldToHost() {
#if defined(BRASSFIT_ASAN_FIBERS)
        __sanitizer_start_switch_fiber(&scriptFakeStack, hostStackBottom, hostStackSize);
#endif
#if defined(BRASSFIT_TSAN_FIBERS)
        __tsan_switch_to_fiber(tsanHost, 0);
#endif
        swapcontext(&script, &host);
#if defined(BRASSFIT_ASAN_FIBERS)
        // The host may resume from a different frame next time, so its stack bounds are taken anew
        // on every return.
        __sanitizer_finish_switch_fiber(scriptFakeStack, &hostStackBottom, &hostStackSize);
#endif
    }
};

// The environment variable wins over the build-time path, which wins over the bare file name. A
// bare name leaves dlopen to search the library path.
std::string SimHost::defaultPluginPath() {
    if (const char* path = std::getenv("BRASSFIT_SIM_PLUGIN")) return path;
#if defined(BRASSFIT_SIM_PLUGIN_PATH)
    return BRASSFIT_SIM_PLUGIN_PATH;
#else
    return "libbrassfit_sim.so";
#endif
}

// Only one host may exist at a time, since the seam functions reach it through the single
// activeHost pointer. The host lives in a fresh mkdtemp folder, whose game subfolder is where
// relative file names resolve.
SimHost::SimHost(std::string pluginPath) : pluginPath_(std::move(pluginPath)) {
    if (activeHost != nullptr) throw std::logic_error("one simulated host at a time");
    std::string pattern = (std::filesystem::temp_directory_path() / "brassfit-host-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the pattern is a mutable string passed through
    // data().
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the host's working directory");
    rootDir_ = pattern;
    workDir_ = rootDir_ + "/game";
    usersDir_ = rootDir_ + "/users";
    std::filesystem::create_directory(workDir_);
    std::filesystem::create_directories(defaultLocalAppData());
    // Seeded so the plugin's GetEnvironmentVariableW finds it; tests can change or erase the entry
    // through environment.
    environment["LOCALAPPDATA"] = defaultLocalAppData();
    textPageSize_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The pages are shared by every host; only placing the world's text page into them happens per
    // host.
    textPages_ = textPages(textPageSize_);
    world.textPage.place(textPages_, textPageSize_);
    // Set last, so a throw above never leaves activeHost pointing at a half-built host.
    activeHost = this;
}

SimHost::~SimHost() {
    // Unloads first, so DllMain's detach runs while the files and folders still exist. Descriptors
    // the plugin left open are closed after that.
    if (loaded()) unload();
    for (const auto& [handle, file] : openFiles_) close(file.descriptor);
    holdLog(false);
    delete fiber_;
    std::error_code ignored;
    // Owner permissions go back on the working folder so remove_all can delete inside it. Errors
    // are ignored so the destructor cannot throw.
    std::filesystem::permissions(workDir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(rootDir_, ignored);
    activeHost = nullptr;
}

void SimHost::writeSettings(const std::string& bytes) const {
    // Truncates and replaces the whole settings file; binary mode keeps the bytes exactly as
    // given.
    std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads the whole file. A missing file gives an empty string, because the stream fails and nothing
// is copied.
std::string SimHost::readSettings() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool SimHost::settingsExist() const { return std::filesystem::is_regular_file(settingsPath()); }

// The order matters here. The core hears that a load begins, the library is mapped with every
// symbol resolved at once, DllMain runs with reason 1, and only then does the core get the handle.
void SimHost::load() {
    if (loaded()) throw std::logic_error("plugin already loaded");
    core_.loading();
    // RTLD_LOCAL and a fresh mapping: the plugin's statics start at their load values.
    core_.outsideFrames([&] { library_ = dlopen(pluginPath_.c_str(), RTLD_NOW | RTLD_LOCAL); });
    // dlerror's text says why, such as a missing file or an unresolved import.
    if (library_ == nullptr) throw std::runtime_error(std::string("cannot load the plugin: ") + dlerror());
    callDllMain(1);
    core_.attached(library_);
}

// The reason is DllMain's: 1 on load, 0 on unload. core_.dllMain wraps the call and gets its
// result from the lambda.
int32_t SimHost::callDllMain(uint32_t reason) {
    using Entry = int32_t (*)(void*, uint32_t, void*);
    auto entry = reinterpret_cast<Entry>(symbol("DllMain"));
    if (entry == nullptr) throw std::runtime_error("the plugin has no DllMain");
    return core_.dllMain(reason, [&] { return entry(library_, reason, nullptr); });
}

void SimHost::unload() {
    if (!loaded()) return;
    // Detach runs while the library is still mapped and before the fiber goes.
    callDllMain(0);
    // The script is never resumed again; its stack goes with the fiber.
    delete fiber_;
    fiber_ = nullptr;
    // Unmapped only after the fiber is deleted, so no saved context still points into the plugin's
    // code.
    core_.outsideFrames([&] { dlclose(library_); });
    library_ = nullptr;
}

// Null when nothing is loaded or when the name is not exported.
void* SimHost::symbol(const char* name) const { return library_ != nullptr ? dlsym(library_, name) : nullptr; }

// Walks kinds 0 to 4, asking the plugin's probe exports for each kind's count and then each hash.
// The result lists all of kind 0's hashes first, and count is asked again on every loop test.
std::vector<uint32_t> SimHost::catalogueHashes() const {
    auto count = probe<size_t(int32_t)>("probeCatalogueCount");
    auto hash = probe<uint32_t(int32_t, size_t)>("probeCatalogueHash");
    std::vector<uint32_t> hashes;
    for (int32_t kind = 0; kind < 5; ++kind)
        for (size_t i = 0; i < count(kind); ++i) hashes.push_back(hash(kind, i));
    return hashes;
}

// Returned as numbers so callers compare addresses without holding the plugin's function pointers.
uint64_t SimHost::registeredScript() const { return reinterpret_cast<uintptr_t>(core_.registeredScript()); }
uint64_t SimHost::registeredHandler() const { return reinterpret_cast<uintptr_t>(core_.registeredHandler()); }

// The process-wide counters from alloc_counter. They count only while counting is on, which
// scriptWait turns off across each yield.
HeapCount SimHost::OperatorNewCounter::total() const { return {pluginAllocationCount(), pluginFreeCount()}; }
void SimHost::OperatorNewCounter::counting(bool on) { setCountingPluginAllocations(on); }

void SimHost::keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                       int32_t wasDown, int32_t released) {
    // core_.keyEvent decides whether a handler is registered to call; the arguments reach it
    // unchanged.
    core_.keyEvent([&](HostCore::KeyboardHandler handler) {
        handler(key, repeats, scanCode, extended, altHeld, wasDown, released);
    });
}

// The first call builds the fiber, whose context starts at Fiber::start on its own stack. Each
// call then resumes the script until it waits or returns. The clock advances one step afterward,
// so the frame sees the time before the step.
const Frame& SimHost::runFrame() {
    void (*script)() = core_.registeredScript();
    if (script == nullptr) throw std::logic_error("no script registered");
    if (fiber_ == nullptr) {
        fiber_ = new Fiber();
        fiber_->entry = script;
        // getcontext first gives makecontext a valid context to edit.
        getcontext(&fiber_->script);
        fiber_->script.uc_stack.ss_sp = fiber_->stack.data();
        fiber_->script.uc_stack.ss_size = fiber_->stack.size();
        fiber_->script.uc_link = nullptr;
        const uintptr_t address = reinterpret_cast<uintptr_t>(fiber_);
        // Fiber::start's two ints carry the Fiber's address, high half first; the cast gives the
        // signature makecontext takes.
        makecontext(&fiber_->script, reinterpret_cast<void (*)()>(&Fiber::start), 2, static_cast<int>(address >> 32),
                    static_cast<int>(address & 0xFFFFFFFFu));
    }
    // A script that has returned has no frame to resume into.
    if (fiber_->finished) throw std::logic_error("the script has returned");
    // The lambda tells scriptFrame whether the script finished during this frame.
    const Frame& frame = core_.scriptFrame(clock_, [&] {
        fiber_->resume();
        return fiber_->finished;
    });
    // Unsigned, so the clock wraps at 2^32 ms as GetTickCount does.
    clock_ += frameStepMs;
    return frame;
}

void SimHost::runFrames(int count) {
    // Each frame throws if the script has returned or none is registered.
    for (int i = 0; i < count; ++i) runFrame();
}

// Runs whole frames until at least ms have passed. With a step of 16 and ms of 40, that is three
// frames and 48 ms. The unsigned difference clock_ - start stays right across the clock's wrap.
void SimHost::runFor(uint32_t ms) {
    if (frameStepMs == 0 && ms > 0) throw std::logic_error("runFor with a frame step of 0 would never end");
    const uint32_t start = clock_;
    while (clock_ - start < ms) runFrame();
}

void SimHost::onScriptWait(uint32_t ms) {
    // Runs on the script's stack and yields only when core_.scriptWait answers true; otherwise it
    // returns to the script at once.
    if (core_.scriptWait(ms)) fiber_->yieldToHost();
}

// Backslashes become slashes, and an absolute path is kept as it is. A leading ./ is dropped, and
// anything else goes under the working folder, so "cfg\\a.ini" becomes workDir_ + "/cfg/a.ini".
std::string SimHost::resolve(const std::string& fileName) const {
    std::string name = fileName;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (!name.empty() && name[0] == '/') return name;
    if (name.rfind("./", 0) == 0) name = name.substr(2);
    return workDir_ + "/" + name;
}

namespace {

// A null text becomes empty, so the records and the paths never hold a null.
std::string textOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

uint32_t SimHost::onReadProfileInt(const char* section, const char* key, int32_t defaultValue, const char* fileName) {
    // The value comes from the real file first; the call is then recorded with its written flag
    // false and an empty value.
    const uint32_t value = profileReadInt(resolve(textOf(fileName)).c_str(), section, key, defaultValue);
    core_.settingsCall({false, textOf(section), textOf(key), "", defaultValue, textOf(fileName)});
    return value;
}

int32_t SimHost::onWriteProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    // Fails without touching the file when writes are set to fail or the folder is marked
    // unwritable; the call is recorded either way.
    const bool written = !settingsWritesFail && folderWritable &&
                         profileWriteString(resolve(textOf(fileName)).c_str(), section, key, value);
    core_.settingsCall({true, textOf(section), textOf(key), textOf(value), 0, textOf(fileName)});
    return written ? 1 : 0;
}

namespace {

// The Windows file functions' values the host reads.
constexpr uint32_t GenericRead = 0x80000000u, GenericWrite = 0x40000000u;
// The share-mode bits: another handle may read, or may write.
constexpr uint32_t ShareRead = 1, ShareWrite = 2;
// 3, opening an existing file, needs no flag of its own.
constexpr uint32_t CreateNew = 1, CreateAlways = 2, OpenAlways = 4, TruncateExisting = 5;
// What GetLastError answers after a file call, as Windows numbers it.
constexpr uint32_t ErrorFileNotFound = 2, ErrorPathNotFound = 3, ErrorAccessDenied = 5, ErrorSharingViolation = 32,
                   ErrorFileExists = 80, ErrorInvalidParameter = 87, ErrorAlreadyExists = 183,
                   ErrorEnvironmentVariableNotFound = 203;

// Handles are counters carried as pointer values and are never dereferenced.
void* handleOf(uint64_t value) { return reinterpret_cast<void*>(static_cast<uintptr_t>(value)); }
uint64_t valueOf(void* handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

void SimHost::holdLog(bool held) {
    // Any descriptor already held is closed first, so holding twice still keeps one, and passing
    // false just lets go.
    if (heldLog_ >= 0) close(heldLog_);
    heldLog_ = held ? open(logPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644) : -1;
    if (held && heldLog_ < 0) throw std::runtime_error("cannot hold " + logPath());
}

// The Windows share rule, checked against every open handle on the same path. Say one handle
// writes and shares only reading, and a new open asks to read sharing only reading. The last check
// fails, because the old handle writes and the new share mode does not allow writing.
bool SimHost::shareAllows(const std::string& path, uint32_t access, uint32_t share) const {
    // Another program's: open to read and write, letting no one else in.
    if (heldLog_ >= 0 && path == logPath()) return false;
    for (const auto& [handle, file] : openFiles_) {
        if (file.path != path) continue;
        // Each side must let the other do what it opens the file for.
        if ((access & GenericRead) != 0 && (file.share & ShareRead) == 0) return false;
        if ((access & GenericWrite) != 0 && (file.share & ShareWrite) == 0) return false;
        if ((file.access & GenericRead) != 0 && (share & ShareRead) == 0) return false;
        if ((file.access & GenericWrite) != 0 && (share & ShareWrite) == 0) return false;
    }
    return true;
}

std::optional<std::string> SimHost::readShared(const std::string& path) const {
    // A missing or irregular file gives nullopt. A reader that shares reading and writing must
    // still pass the check against every open handle.
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    // An editor opens it to read, letting whoever writes it go on writing.
    if (!shareAllows(path, GenericRead, ShareRead | ShareWrite))
        throw std::runtime_error("Brassfit.log cannot be read while the plugin holds it: it does not share reading");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Matches names without regard to case by folding only ASCII a to z. The first match in
// environment's order wins.
const std::string* SimHost::variable(const std::string& name) const {
    const auto folded = [](std::string text) {
        for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return text;
    };
    for (const auto& [key, value] : environment)
        if (folded(key) == folded(name)) return &value;
    return nullptr;
}

// Empty when LOCALAPPDATA is unset. Otherwise the path resolves like any file name, so a relative
// value lands under the working folder.
std::string SimHost::fallbackLogPath() const {
    const std::string* local = variable("LOCALAPPDATA");
    return local != nullptr ? resolve(*local + "/Brassfit/Brassfit.log") : std::string();
}

// The checks run in a fixed order, and lastError_ is set for each outcome. The call is recorded
// and its handle returned either way, with the invalid handle on failure.
void* SimHost::onCreateFile(bool wide, const std::string& fileName, uint32_t access, uint32_t share, void* security,
                            uint32_t disposition, uint32_t flags, void* templateFile) {
    FileCall call = FileCall::created(wide, fileName, access, share, security, disposition, flags, templateFile,
                                      FileCall::InvalidHandle);
    const std::string path = resolve(fileName);
    // Counts as writing when the access asks to write or the disposition empties the file.
    const bool writes = (access & GenericWrite) != 0 || disposition == CreateAlways || disposition == TruncateExisting;
    // Without either access bit, the file opens read-only.
    int mode = (access & GenericRead) != 0 && (access & GenericWrite) != 0 ? O_RDWR
               : (access & GenericWrite) != 0                              ? O_WRONLY
                                                                           : O_RDONLY;
    if (disposition == CreateNew) mode |= O_CREAT | O_EXCL;
    else if (disposition == CreateAlways) mode |= O_CREAT | O_TRUNC;
    else if (disposition == OpenAlways) mode |= O_CREAT;
    else if (disposition == TruncateExisting) mode |= O_TRUNC;
    // Only dispositions 1 to 5 are known; anything else is an invalid parameter.
    const bool known = disposition >= CreateNew && disposition <= TruncateExisting;
    // Why it fails, in the order Windows finds it: a folder where the file
    // should be is no file, and a missing folder on the way no path.
    if (!known) {
        lastError_ = ErrorInvalidParameter;
    } else if ((writes && !folderWritable && inWorkDir(path)) || std::filesystem::is_directory(path)) {
        lastError_ = ErrorAccessDenied;
    } else if (!std::filesystem::is_directory(std::filesystem::path(path).parent_path())) {
        lastError_ = ErrorPathNotFound;
    } else if (!shareAllows(path, access, share)) {
        lastError_ = ErrorSharingViolation;
    } else {
        // Taken before open, because O_CREAT would make the file exist.
        const bool existed = std::filesystem::exists(path);
        const int descriptor = open(path.c_str(), mode | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
            // Handles go up in steps of 4 and are never reused within one host.
            lastHandle_ += 4;
            call.handle = lastHandle_;
            // The entry that shareAllows checks and that onWriteFile and onCloseHandle look up.
            openFiles_[call.handle] = {descriptor, path, access, share};
            // Made anew or opened where a file was: the system says which.
            lastError_ = existed && (disposition == CreateAlways || disposition == OpenAlways) ? ErrorAlreadyExists : 0;
        } else {
            // EEXIST comes from CreateNew on an existing file and ENOENT from opening a missing
            // one. Any other errno counts as access denied.
            lastError_ = errno == EEXIST ? ErrorFileExists : errno == ENOENT ? ErrorFileNotFound : ErrorAccessDenied;
        }
    }
    core_.fileCall(call);
    return handleOf(call.handle);
}

// Checked in this order: a name already taken, a missing parent, then an unwritable folder or a
// failed mkdir. The result is set to 1 only when the folder is made.
int32_t SimHost::onCreateDirectory(const char16_t* pathName, void* security) {
    FileCall call;
    call.kind = FileCall::Kind::Directory;
    call.fileName = wide::toUtf8(pathName);
    call.security = security != nullptr;
    const std::string path = resolve(call.fileName);
    std::error_code ignored;
    // Whatever has the name, a file too, is there already.
    if (std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found)
        lastError_ = ErrorAlreadyExists;
    else if (!std::filesystem::is_directory(std::filesystem::path(path).parent_path())) lastError_ = ErrorPathNotFound;
    else if ((!folderWritable && inWorkDir(path)) || mkdir(path.c_str(), 0755) != 0) lastError_ = ErrorAccessDenied;
    else call.result = 1;
    core_.fileCall(call);
    return call.result;
}

// Sizes are in UTF-16 units. For a value "abcd", size 5 copies it with its NUL and answers 4. Size
// 4 writes four units with no NUL and answers 5.
uint32_t SimHost::onGetEnvironmentVariable(const char16_t* name, char16_t* buffer, uint32_t size) {
    FileCall call;
    call.kind = FileCall::Kind::Environment;
    call.fileName = wide::toUtf8(name);
    call.size = size;
    const std::string* value = variable(call.fileName);
    uint32_t answer = 0;
    if (value == nullptr) {
        lastError_ = ErrorEnvironmentVariableNotFound;
    } else {
        const std::u16string text = wide::fromUtf8(*value);
        const uint32_t length = static_cast<uint32_t>(text.size());
        if (length < size) {
            std::copy(text.begin(), text.end(), buffer);
            buffer[length] = u'\0';
            answer = length;
        } else {
            // Too small: the size it needs with its NUL, and the buffer's contents
            // undefined, here the value's start with no NUL.
            for (uint32_t at = 0; at < size; ++at) buffer[at] = text[at];
            answer = length + 1;
        }
    }
    call.result = static_cast<int32_t>(answer);
    core_.fileCall(call);
    return answer;
}

// *written is zeroed first, so a refused call leaves it at 0. core_.fileWriteAllowed decides from
// the handle and from whether written or overlapped was passed.
int32_t SimHost::onWriteFile(void* file, const void* bytes, uint32_t count, uint32_t* written, void* overlapped) {
    FileCall call;
    call.kind = FileCall::Kind::Write;
    call.handle = valueOf(file);
    call.count = count;
    if (written != nullptr) *written = 0;
    if (core_.fileWriteAllowed(call.handle, written != nullptr || overlapped != nullptr)) {
        // A set diskFree caps the write. With 3 bytes free and a count of 10, 3 bytes are written,
        // diskFree drops to 0 and the call succeeds. The next write of 10 writes nothing and
        // fails.
        const uint64_t fits = diskFree ? std::min<uint64_t>(*diskFree, count) : count;
        const ssize_t wrote = fits > 0 ? write(openFiles_.at(call.handle).descriptor, bytes, fits) : 0;
        call.written = wrote > 0 ? static_cast<uint32_t>(wrote) : 0;
        if (diskFree) *diskFree -= call.written;
        // A disk that filled up takes the bytes that fit; once none fit, the write fails.
        call.result = wrote >= 0 && (call.written > 0 || count == 0) ? 1 : 0;
        if (written != nullptr) *written = call.written;
    }
    core_.fileCall(call);
    return call.result;
}

int32_t SimHost::onCloseHandle(void* file) {
    FileCall call;
    call.kind = FileCall::Kind::Close;
    call.handle = valueOf(file);
    // Only a handle the core reports as open is closed and dropped from openFiles_.
    if (core_.fileHandleOpen("CloseHandle", call.handle)) {
        close(openFiles_.at(call.handle).descriptor);
        openFiles_.erase(call.handle);
        call.result = 1;
    }
    core_.fileCall(call);
    return call.result;
}

// The seam's simulated side: what the plugin's shared object binds its
// platform imports to.
extern "C" {

// Each seam entry opens a HostCallbackScope for its whole call and reaches the single active host.
// scriptWait, GetTickCount and GetLastError open no scope.
__attribute__((visibility("default"))) void scriptRegister(void* module, void (*script)()) {
    HostCallbackScope scope;
    host().core().scriptRegister(module, script);
}
__attribute__((visibility("default"))) void scriptUnregister(void (*script)()) {
    HostCallbackScope scope;
    host().core().scriptUnregister(script);
}
__attribute__((visibility("default"))) void keyboardHandlerRegister(void (*handler)(uint32_t, uint16_t, uint8_t,
                                                                                    int32_t, int32_t, int32_t,
                                                                                    int32_t)) {
    HostCallbackScope scope;
    host().core().keyboardHandlerRegister(reinterpret_cast<void*>(handler));
}
__attribute__((visibility("default"))) void keyboardHandlerUnregister(void (*handler)(uint32_t, uint16_t, uint8_t,
                                                                                      int32_t, int32_t, int32_t,
                                                                                      int32_t)) {
    HostCallbackScope scope;
    host().core().keyboardHandlerUnregister(reinterpret_cast<void*>(handler));
}
__attribute__((visibility("default"))) void scriptWait(uint32_t ms) {
    // Counting resumes when the host resumes the script.
    setCountingPluginAllocations(false);
    // Allocation counting is off only while control is with the host.
    host().onScriptWait(ms);
    setCountingPluginAllocations(true);
}
__attribute__((visibility("default"))) void nativeInit(uint64_t hash) {
    HostCallbackScope scope;
    // The hash goes to the core, which then takes the pushed slots and answers nativeCall with a
    // pointer it owns.
    host().core().nativeInit(hash);
}
__attribute__((visibility("default"))) void nativePush64(uint64_t slot) {
    HostCallbackScope scope;
    host().core().nativePush(slot);
}
__attribute__((visibility("default"))) uint64_t* nativeCall() {
    HostCallbackScope scope;
    return host().core().nativeCall();
}
// Only reads from the host, so no scope is opened.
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
__attribute__((visibility("default"))) void* CreateFileA(const char* fileName, uint32_t access, uint32_t share,
                                                         void* security, uint32_t disposition, uint32_t flags,
                                                         void* templateFile) {
    HostCallbackScope scope;
    // The A form passes the name as it is, with null becoming empty. The W form below converts
    // UTF-16 to UTF-8, and the wide flag records which form was used.
    return host().onCreateFile(false, textOf(fileName), access, share, security, disposition, flags, templateFile);
}
__attribute__((visibility("default"))) void* CreateFileW(const char16_t* fileName, uint32_t access, uint32_t share,
                                                         void* security, uint32_t disposition, uint32_t flags,
                                                         void* templateFile) {
    HostCallbackScope scope;
    return host().onCreateFile(true, wide::toUtf8(fileName), access, share, security, disposition, flags, templateFile);
}
__attribute__((visibility("default"))) int32_t CreateDirectoryW(const char16_t* path, void* security) {
    HostCallbackScope scope;
    return host().onCreateDirectory(path, security);
}
__attribute__((visibility("default"))) uint32_t GetEnvironmentVariableW(const char16_t* name, char16_t* buffer,
                                                                        uint32_t size) {
    HostCallbackScope scope;
    return host().onGetEnvironmentVariable(name, buffer, size);
}
// Answers whatever the last file, directory or environment call set in lastError_.
__attribute__((visibility("default"))) uint32_t GetLastError() { return host().lastError(); }
__attribute__((visibility("default"))) int32_t WriteFile(void* file, const void* bytes, uint32_t count,
                                                         uint32_t* written, void* overlapped) {
    HostCallbackScope scope;
    return host().onWriteFile(file, bytes, count, written, overlapped);
}
__attribute__((visibility("default"))) int32_t CloseHandle(void* file) {
    HostCallbackScope scope;
    return host().onCloseHandle(file);
}

}  // extern "C"
