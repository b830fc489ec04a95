#include "sim/standin/standin_host.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "sim/standin/standin_abi.h"
#include "sim/standin/win32.h"
#include "sim/wide_text.h"

namespace {

// The one host every plugin call reaches through host(): set near the end of the constructor and
// cleared last in the destructor; the constructor refuses a second host while one is set.
StandinHost* activeHost = nullptr;
// The thread's own fiber from prepareThread, kept for the whole process: the script fiber switches
// back to it on every scriptWait that ends a frame and whenever the script returns.
void* hostFiber = nullptr;
// Counts the hosts made so far, so each gets a folder of its own under the scratch root: host1,
// host2, and so on.
uint32_t hostSerial = 0;

// A 64-bit game with a high-entropy address layout may leave nothing of the
// plugin below 4 GB; the stand-in takes that space first, so a pointer cut
// to 32 bits on its way to the host points nowhere.
constexpr uint64_t FourGigabytes = 0x100000000ull;
// Where nativeCall's answer is left for the plugin: a page of its own above 4 GB.
uint64_t* resultPage = nullptr;
// Where the world hands out the game's texts: a page above 4 GB, and after it
// a reserved one that faults, so a read past a text without its NUL shows.
constexpr size_t TextPageSize = 4096;
// The committed, writable first of two reserved pages; the second stays reserved and no-access.
char* textPage = nullptr;

bool belowFourGigabytes(const void* address) { return reinterpret_cast<uintptr_t>(address) < FourGigabytes; }

// Reserves, inaccessible, every free region below 4 GB that the allocation granularity allows.
void reserveBelowFourGigabytes() {
    // VirtualAlloc reserves only at multiples of this, so regions are rounded to it; starting one
    // step up leaves the lowest 64 KiB alone.
    constexpr uint64_t granularity = 0x10000;
    uint64_t address = granularity;
    while (address < FourGigabytes) {
        win32::MemoryInfo info{};
        // VirtualQuery answers 0 for an address it cannot describe, which ends the walk.
        if (VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof info) == 0) break;
        const uint64_t base = reinterpret_cast<uintptr_t>(info.baseAddress);
        const uint64_t end = base + info.regionSize;
        if (info.state == win32::MemFree) {
            // Rounds the free region's start up to the granularity, for example 0x12345000 to
            // 0x12350000, and cuts a region that runs past 4 GB at 4 GB.
            const uint64_t start = (base + granularity - 1) & ~(granularity - 1);
            const uint64_t stop = end < FourGigabytes ? end : FourGigabytes;
            // A free region that rounding leaves empty, smaller than one granule, is skipped.
            if (stop > start)
                VirtualAlloc(reinterpret_cast<void*>(start), stop - start, win32::MemReserve, win32::PageNoAccess);
        }
        // A region that does not reach past the queried address would make the walk repeat
        // forever, so it stops.
        if (end <= address) break;
        address = end;
    }
}

// What the host finds wrong with the bytes at an address the plugin gave:
// below 4 GB the plugin owns nothing here, and the host touches only
// committed, accessible memory, and writes only where it may write.
const char* wrongAddress(uint64_t address, size_t bytes, bool written) {
    // Rejected before any query, since reserveBelowFourGigabytes leaves no room for the plugin
    // there.
    if (address < FourGigabytes) return "is an address below 4 GB, where nothing of the plugin lies";
    // The range is end-exclusive; with bytes 0 the loop never runs and the address passes.
    const uint64_t end = address + bytes;
    // Walks region by region: each VirtualQuery describes a run of pages sharing one state and
    // protection, so the next query starts where that run ends; 100 bytes across two regions take
    // two queries.
    for (uint64_t at = address; at < end;) {
        win32::MemoryInfo info{};
        if (VirtualQuery(reinterpret_cast<const void*>(static_cast<uintptr_t>(at)), &info, sizeof info) == 0 ||
            info.state != win32::MemCommit || (info.protect & (win32::PageNoAccess | win32::PageGuard)) != 0)
            return "points at no memory the host may touch";
        // Checked on every region the range touches, so one read-only page in the middle fails the
        // whole write.
        if (written && (info.protect & win32::PageWritable) == 0) return "points at memory the host may not write";
        at = reinterpret_cast<uintptr_t>(info.baseAddress) + info.regionSize;
    }
    // A null answer means nothing is wrong; the core gets this function through checkAddressesWith
    // in the constructor.
    return nullptr;
}

// Reached from every hook and callback; with no host it prints and flushes stderr first, so the
// message survives the trap.
StandinHost& host() {
    if (activeHost == nullptr) {
        std::fprintf(stderr, "stand-in host: the plugin called the host while none was active\n");
        std::fflush(stderr);
        __builtin_trap();
    }
    return *activeHost;
}

// What the plugin's GetTickCount import is pointed at.
extern "C" uint32_t __stdcall standinGetTickCount() { return host().onGetTickCount(); }

// The plugin's own imports of the profile functions, called on before the call is recorded.
uint32_t(__stdcall* pluginReadProfileInt)(const char*, const char*, int32_t, const char*) = nullptr;
// Like pluginReadProfileInt, filled by patchImports with the slot's value before the slot was
// pointed at the recorder.
int32_t(__stdcall* pluginWriteProfileString)(const char*, const char*, const char*, const char*) = nullptr;

// A null text is recorded as an empty string.
std::string textOf(const char* text) { return text != nullptr ? text : ""; }

uint32_t __stdcall recordedReadProfileInt(const char* section, const char* key, int32_t defaultValue,
                                          const char* fileName) {
    // The real call runs first; its answer goes back unchanged, after the call is recorded.
    const uint32_t value = pluginReadProfileInt(section, key, defaultValue, fileName);
    host().core().settingsCall({false, textOf(section), textOf(key), "", defaultValue, textOf(fileName)});
    return value;
}

// A write the host makes fail is not passed on: run as root, Wine writes even
// a read-only file, so only the hook can refuse it the way Windows would.
int32_t __stdcall recordedWriteProfileString(const char* section, const char* key, const char* value,
                                             const char* fileName) {
    // While writes are made to fail, the original is never called and 0 is answered, but the call
    // is recorded all the same.
    const int32_t written = host().settingsWritesFail() ? 0 : pluginWriteProfileString(section, key, value, fileName);
    host().core().settingsCall({true, textOf(section), textOf(key), textOf(value), 0, textOf(fileName)});
    return written;
}

// The plugin's own imports of the file functions, called on after the host's checks.
void*(__stdcall* pluginCreateFile)(const char*, uint32_t, uint32_t, void*, uint32_t, uint32_t, void*) = nullptr;
// These six, like the profile pair, are filled by patchImports with the plugin's original imports
// and called after the host's checks.
void*(__stdcall* pluginCreateFileW)(const char16_t*, uint32_t, uint32_t, void*, uint32_t, uint32_t, void*) = nullptr;
int(__stdcall* pluginCreateDirectoryW)(const char16_t*, void*) = nullptr;
uint32_t(__stdcall* pluginGetEnvironmentVariableW)(const char16_t*, char16_t*, uint32_t) = nullptr;
int(__stdcall* pluginWriteFile)(void*, const void*, uint32_t, uint32_t*, void*) = nullptr;
int(__stdcall* pluginCloseHandle)(void*) = nullptr;

// A handle as the integer the record keeps.
uint64_t valueOf(void* handle) { return reinterpret_cast<uintptr_t>(handle); }

// A folder the game may not write is refused here, as the settings write is:
// run as root, Wine would write it.
bool refusedWrite(uint32_t access, uint32_t disposition) {
    // A write is an open for GENERIC_WRITE, or a disposition that empties or replaces the file
    // even when opened only to read; OPEN_EXISTING with GENERIC_READ is none.
    const bool writes = (access & win32::GenericWrite) != 0 || disposition == win32::CreateAlways ||
                        disposition == win32::TruncateExisting;
    // Refused only while folderWritable is cleared; each caller also asks inGameFolder, so other
    // folders stay writable.
    return writes && !host().folderWritable();
}

void* __stdcall recordedCreateFile(const char* fileName, uint32_t access, uint32_t share, void* security,
                                   uint32_t disposition, uint32_t flags, void* templateFile) {
    // With &&, inGameFolder runs only for a call that would write while the folder is closed.
    const bool refused = refusedWrite(access, disposition) && host().inGameFolder(wide::fromUtf8(textOf(fileName)));
    // A refused open never reaches Windows: INVALID_HANDLE_VALUE with access denied, as the real
    // system answers.
    void* const handle = refused
                             ? win32::invalidHandle()
                             : pluginCreateFile(fileName, access, share, security, disposition, flags, templateFile);
    // Recording makes calls of its own: the plugin reads the error its call left.
    const uint32_t error = refused ? win32::ErrorAccessDenied : GetLastError();
    // The record carries the handle answered, invalid or not, next to every argument as given.
    host().core().fileCall(FileCall::created(false, textOf(fileName), access, share, security, disposition, flags,
                                             templateFile, valueOf(handle)));
    // Puts back the error captured before recording, since the recorder's own calls may change it.
    SetLastError(error);
    return handle;
}

void* __stdcall recordedCreateFileW(const char16_t* fileName, uint32_t access, uint32_t share, void* security,
                                    uint32_t disposition, uint32_t flags, void* templateFile) {
    // A null name is taken as empty for the refusal test and the record; the original still gets
    // the pointer as given.
    const std::u16string name = fileName != nullptr ? fileName : u"";
    const bool refused = refusedWrite(access, disposition) && host().inGameFolder(name);
    void* const handle = refused
                             ? win32::invalidHandle()
                             : pluginCreateFileW(fileName, access, share, security, disposition, flags, templateFile);
    const uint32_t error = refused ? win32::ErrorAccessDenied : GetLastError();
    // Recorded as UTF-8, with true marking the wide variant.
    host().core().fileCall(FileCall::created(true, wide::toUtf8(name), access, share, security, disposition, flags,
                                             templateFile, valueOf(handle)));
    SetLastError(error);
    return handle;
}

int __stdcall recordedCreateDirectoryW(const char16_t* path, void* security) {
    // A folder record keeps the name, whether a security descriptor was given, and the result.
    FileCall call;
    call.kind = FileCall::Kind::Directory;
    call.fileName = wide::toUtf8(path);
    call.security = security != nullptr;
    // The same refusal as CreateFile, but any folder made in the game folder counts as a write.
    const bool refused = !host().folderWritable() && host().inGameFolder(path != nullptr ? path : u"");
    call.result = refused ? 0 : pluginCreateDirectoryW(path, security);
    // Access denied for a refused call, otherwise whatever the real call left.
    const uint32_t error = refused ? win32::ErrorAccessDenied : GetLastError();
    host().core().fileCall(call);
    SetLastError(error);
    return call.result;
}

uint32_t __stdcall recordedGetEnvironmentVariableW(const char16_t* name, char16_t* buffer, uint32_t size) {
    // Passed straight through: the environment is this process's own, which setLocalAppData
    // arranges.
    const uint32_t answer = pluginGetEnvironmentVariableW(name, buffer, size);
    const uint32_t error = GetLastError();
    FileCall call;
    call.kind = FileCall::Kind::Environment;
    call.fileName = wide::toUtf8(name);
    // The buffer size is recorded with the answer, since an answer at or above size means the
    // value did not fit and is the length it needs.
    call.size = size;
    call.result = static_cast<int32_t>(answer);
    host().core().fileCall(call);
    SetLastError(error);
    return answer;
}

// A disk with room for so many bytes more: the write that crosses it writes what fits, those after it fail.
int __stdcall recordedWriteFile(void* file, const void* bytes, uint32_t count, uint32_t* written, void* overlapped) {
    FileCall call;
    call.kind = FileCall::Kind::Write;
    call.handle = valueOf(file);
    call.count = count;
    // Cleared first, so a write the core refuses reports 0 bytes written.
    if (written != nullptr) *written = 0;
    // The core checks the handle is one it knows as open for writing, and is told whether the
    // caller gave a count pointer or an OVERLAPPED.
    if (host().core().fileWriteAllowed(call.handle, written != nullptr || overlapped != nullptr)) {
        std::optional<uint64_t>& free = host().diskFree();
        // With diskFree 10 and count 25, fits is 10: 10 bytes are written, diskFree drops to 0 and
        // the call succeeds; a later write of 5 has fits 0, is never passed on, and fails.
        const uint32_t fits = free && *free < count ? static_cast<uint32_t>(*free) : count;
        // A write of 0 bytes is still passed on even when the disk is full, so it is not made to
        // fail.
        const int wrote = fits > 0 || count == 0 ? pluginWriteFile(file, bytes, fits, &call.written, overlapped) : 0;
        // Takes away what Windows reports written, not what was offered.
        if (free) *free -= call.written;
        // Succeeds only when the real call did and at least one byte went, or nothing was asked.
        call.result = wrote != 0 && (call.written > 0 || count == 0) ? 1 : 0;
        if (written != nullptr) *written = call.written;
    }
    // Every write is recorded, the refused ones as well.
    host().core().fileCall(call);
    return call.result;
}

int __stdcall recordedCloseHandle(void* file) {
    FileCall call;
    call.kind = FileCall::Kind::Close;
    call.handle = valueOf(file);
    // Only a handle the core knows as open is closed for real; the core is told which function
    // asks.
    if (host().core().fileHandleOpen("CloseHandle", call.handle)) call.result = pluginCloseHandle(file);
    host().core().fileCall(call);
    return call.result;
}

// The profile, file, folder and environment functions the plugin may import from KERNEL32, each recorded.
struct ProfileHook {
    // The KERNEL32 export name, the recorder that replaces it, and the pointer that keeps the
    // plugin's original.
    const char* name;
    void* recorded;
    void** original;
};
// Matched only against imports from KERNEL32.dll, whatever the case of that name; patchImports
// saves each slot's value into its original before redirecting it.
const ProfileHook profileHooks[] = {
    {"GetPrivateProfileIntA", reinterpret_cast<void*>(&recordedReadProfileInt),
     reinterpret_cast<void**>(&pluginReadProfileInt)},
    {"WritePrivateProfileStringA", reinterpret_cast<void*>(&recordedWriteProfileString),
     reinterpret_cast<void**>(&pluginWriteProfileString)},
    {"CreateFileA", reinterpret_cast<void*>(&recordedCreateFile), reinterpret_cast<void**>(&pluginCreateFile)},
    {"CreateFileW", reinterpret_cast<void*>(&recordedCreateFileW), reinterpret_cast<void**>(&pluginCreateFileW)},
    {"CreateDirectoryW", reinterpret_cast<void*>(&recordedCreateDirectoryW),
     reinterpret_cast<void**>(&pluginCreateDirectoryW)},
    {"GetEnvironmentVariableW", reinterpret_cast<void*>(&recordedGetEnvironmentVariableW),
     reinterpret_cast<void**>(&pluginGetEnvironmentVariableW)},
    {"WriteFile", reinterpret_cast<void*>(&recordedWriteFile), reinterpret_cast<void**>(&pluginWriteFile)},
    {"CloseHandle", reinterpret_cast<void*>(&recordedCloseHandle), reinterpret_cast<void**>(&pluginCloseHandle)},
};

// Heap calls the plugin made through its own imports (its own code and any
// runtime linked into it), counted whether or not a host is active.
uint64_t pluginHeapAllocations = 0;
// Totals for the process, read by ImportCounter::total, never reset here.
uint64_t pluginHeapFrees = 0;

// The plugin's own import of each heap function, called on after counting.
void* (*pluginMalloc)(size_t) = nullptr;
// Filled by patchImports from the first slot found for each name.
void* (*pluginCalloc)(size_t, size_t) = nullptr;
void* (*pluginRealloc)(void*, size_t) = nullptr;
void (*pluginFree)(void*) = nullptr;
void*(__stdcall* pluginHeapAlloc)(void*, uint32_t, size_t) = nullptr;
void*(__stdcall* pluginHeapReAlloc)(void*, uint32_t, void*, size_t) = nullptr;
int(__stdcall* pluginHeapFree)(void*, uint32_t, void*) = nullptr;

// Each counter counts before calling on, whatever the call then answers.
void* countedMalloc(size_t size) {
    ++pluginHeapAllocations;
    return pluginMalloc(size);
}
void* countedCalloc(size_t count, size_t size) {
    ++pluginHeapAllocations;
    return pluginCalloc(count, size);
}
// Each realloc counts as one allocation, whatever its size or block.
void* countedRealloc(void* block, size_t size) {
    ++pluginHeapAllocations;
    return pluginRealloc(block, size);
}
// Each free counts, a free of null included.
void countedFree(void* block) {
    ++pluginHeapFrees;
    pluginFree(block);
}
void* __stdcall countedHeapAlloc(void* heap, uint32_t flags, size_t size) {
    ++pluginHeapAllocations;
    return pluginHeapAlloc(heap, flags, size);
}
void* __stdcall countedHeapReAlloc(void* heap, uint32_t flags, void* block, size_t size) {
    ++pluginHeapAllocations;
    return pluginHeapReAlloc(heap, flags, block, size);
}
// As with free, a HeapFree counts before the real call, whether or not it succeeds.
int __stdcall countedHeapFree(void* heap, uint32_t flags, void* block) {
    ++pluginHeapFrees;
    return pluginHeapFree(heap, flags, block);
}

// Every heap function a plugin may import, whichever DLL it takes it from.
struct HeapHook {
    // The name matched in any DLL's imports, the counter that replaces it, and the pointer that
    // keeps the original.
    const char* name;
    void* counted;
    void** original;
};
// Unlike the profile hooks, these match by function name only, so a heap function taken from any
// runtime DLL is counted.
const HeapHook heapHooks[] = {
    {"malloc", reinterpret_cast<void*>(&countedMalloc), reinterpret_cast<void**>(&pluginMalloc)},
    {"calloc", reinterpret_cast<void*>(&countedCalloc), reinterpret_cast<void**>(&pluginCalloc)},
    {"realloc", reinterpret_cast<void*>(&countedRealloc), reinterpret_cast<void**>(&pluginRealloc)},
    {"free", reinterpret_cast<void*>(&countedFree), reinterpret_cast<void**>(&pluginFree)},
    {"HeapAlloc", reinterpret_cast<void*>(&countedHeapAlloc), reinterpret_cast<void**>(&pluginHeapAlloc)},
    {"HeapReAlloc", reinterpret_cast<void*>(&countedHeapReAlloc), reinterpret_cast<void**>(&pluginHeapReAlloc)},
    {"HeapFree", reinterpret_cast<void*>(&countedHeapFree), reinterpret_cast<void**>(&pluginHeapFree)},
};

// Entries follow StandinCallbacks' field order; the capture-free lambdas convert to plain function
// pointers, and each goes through host(), so a call with no active host traps.
const StandinCallbacks callbacks = {
    [](void* module, void (*script)()) { host().core().scriptRegister(module, script); },
    [](void (*script)()) { host().core().scriptUnregister(script); },
    [](void* handler) { host().core().keyboardHandlerRegister(handler); },
    [](void* handler) { host().core().keyboardHandlerUnregister(handler); },
    [](uint32_t ms) { host().onScriptWait(ms); },
    [](uint64_t hash) { host().core().nativeInit(hash); },
    [](uint64_t slot) { host().core().nativePush(slot); },
    []() { return host().core().nativeCall(); },
    []() { host().onImportsBound(); },
};

// Reads a value of type T at a byte offset through memcpy, so PE header fields need no alignment.
template <typename T>
T at(const uint8_t* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// ASCII-only case folding; the loop stops at the shorter name and the final test is true only when
// both reached their NUL together, so "kernel32.dll" matches "KERNEL32.dll" but "KERNEL32" does
// not.
bool sameNameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

// GetFullPathNameA answers the length without the NUL when it fits and the size needed when it
// does not, so 0 and anything of 1024 or more both count as failure.
std::string fullPath(const std::string& path) {
    char buffer[1024];
    const uint32_t length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    if (length == 0 || length >= sizeof buffer) throw std::runtime_error("cannot resolve " + path);
    return std::string(buffer, length);
}

// The part after the last slash or backslash: "C:\\x\\plugin.dll" gives "plugin.dll"; a name with
// neither is answered whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Found by the stand-in ScriptHookV.dll in the program's exports.
extern "C" __declspec(dllexport) const StandinCallbacks* standinCallbacks() { return &callbacks; }

// The pages are placed once per process, guarded by resultPage; reserving low memory first makes
// each later VirtualAlloc(nullptr, ...) land above 4 GB, or the check after it throws.
void StandinHost::prepareThread() {
    if (resultPage == nullptr) {
        reserveBelowFourGigabytes();
        resultPage = static_cast<uint64_t*>(
            VirtualAlloc(nullptr, 4096, win32::MemCommit | win32::MemReserve, win32::PageReadWrite));
        if (resultPage == nullptr || belowFourGigabytes(resultPage))
            throw std::runtime_error("cannot place the native result above 4 GB");
        // Two pages are reserved but only the first committed, so a read past its end faults on
        // the second.
        void* pages = VirtualAlloc(nullptr, 2 * TextPageSize, win32::MemReserve, win32::PageNoAccess);
        textPage = static_cast<char*>(
            pages != nullptr ? VirtualAlloc(pages, TextPageSize, win32::MemCommit, win32::PageReadWrite) : nullptr);
        if (textPage == nullptr || belowFourGigabytes(textPage))
            throw std::runtime_error("cannot place the world's text page above 4 GB");
    }
    // The thread becomes a fiber only once; later calls keep the fiber made the first time.
    if (hostFiber == nullptr) hostFiber = ConvertThreadToFiber(nullptr);
    if (hostFiber == nullptr) throw std::runtime_error("cannot make the host thread a fiber");
}

// The plugin path is made absolute before the current folder changes below, so loading later still
// finds it.
StandinHost::StandinHost(std::string pluginPath, const std::string& scratchRoot) : pluginPath_(fullPath(pluginPath)) {
    if (activeHost != nullptr) throw std::logic_error("one stand-in host at a time");
    // CreateFiber and SwitchToFiber in runFrame need the host thread to be a fiber already, hence
    // prepareThread first.
    if (hostFiber == nullptr) throw std::logic_error("the host thread is not a fiber yet");
    // A new folder per host, so one host's settings and log never meet the next one's.
    workDir_ = fullPath(scratchRoot) + "\\host" + std::to_string(++hostSerial);
    if (CreateDirectoryA(workDir_.c_str(), nullptr) == 0)
        throw std::runtime_error("cannot make " + workDir_ + " (error " + std::to_string(GetLastError()) + ")");
    // The plugin's relative names such as "./Brassfit.ini" resolve in the current folder, which
    // this makes the host's own.
    if (SetCurrentDirectoryA(workDir_.c_str()) == 0) throw std::runtime_error("cannot enter " + workDir_);
    // The core and the world are handed the pages placed by prepareThread, and the core the
    // address check used on the plugin's pointers.
    core_.placeResultSlot(resultPage);
    world_.textPage.place(textPage, TextPageSize);
    core_.checkAddressesWith(&wrongAddress);
    // From here on the plugin's calls reach this host.
    activeHost = this;
    // The users' folder sits beside the work folder, with "-users" added to its name.
    usersDir_ = wide::fromUtf8(workDir_ + "-users");
    // LOCALAPPDATA starts out naming a freshly made folder inside the users' folder.
    setLocalAppData(AppData::Folder, "Player\\AppData\\Local");
}

// Missing removes the variable; Folder puts text under the users' folder and makes every folder on
// the way; any other kind sets text as given.
void StandinHost::setLocalAppData(AppData how, const std::string& text) {
    const std::u16string name = u"LOCALAPPDATA";
    if (how == AppData::Missing) {
        if (SetEnvironmentVariableW(name.c_str(), nullptr) == 0)
            throw std::runtime_error("cannot remove LOCALAPPDATA (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    std::u16string value = wide::fromUtf8(text);
    if (how == AppData::Folder) {
        value = usersDir_ + u"\\" + value;
        // Each folder on the way, as the system keeps a user's.
        for (size_t at = usersDir_.size();; at = value.find(u'\\', at + 1)) {
            const std::u16string folder = value.substr(0, at);
            if (CreateDirectoryW(folder.c_str(), nullptr) != 0) madeFolders_.push_back(folder);
            if (at == std::u16string::npos) break;
        }
        if ((GetFileAttributesW(value.c_str()) & win32::FileAttributeDirectory) == 0)
            throw std::runtime_error("cannot make the folder " + wide::toUtf8(value));
    }
    if (SetEnvironmentVariableW(name.c_str(), value.c_str()) == 0)
        throw std::runtime_error("cannot set LOCALAPPDATA (error " + std::to_string(GetLastError()) + ")");
}

// The name is resolved against the current folder, which is the work folder, then its start
// compared with the work folder and a backslash, case ignored and a slash allowed for a backslash.
// "./Brassfit.log" is inside; the work folder itself, with no trailing backslash, is shorter and
// so outside; a name that cannot be resolved within 1024 characters is outside.
bool StandinHost::inGameFolder(const std::u16string& name) const {
    char16_t full[1024];
    const uint32_t length = GetFullPathNameW(name.c_str(), 1024, full, nullptr);
    if (length == 0 || length >= 1024) return false;
    const std::u16string folder = wide::fromUtf8(workDir_ + "\\");
    if (length < folder.size()) return false;
    // Names match whatever their case, as the system matches them.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (size_t at = 0; at < folder.size(); ++at)
        if (lower(full[at]) != lower(folder[at]) && !(full[at] == u'/' && folder[at] == u'\\')) return false;
    return true;
}

// Reads LOCALAPPDATA from this process's environment, the one the plugin also sees; when it is
// unset or 1024 characters or longer, there is no log to read.
std::optional<std::string> StandinHost::readFallbackLog() {
    char16_t value[1024];
    const uint32_t length = GetEnvironmentVariableW(u"LOCALAPPDATA", value, 1024);
    if (length == 0 || length >= 1024) return std::nullopt;
    return readShared(std::u16string(value, length) + u"\\Brassfit\\Brassfit.log");
}

// Cleanup undoes what the plugin and host may have made: the settings, a log file or log folder,
// the fallback log under each made folder (deepest first), then the work folder; a RemoveDirectory
// of a folder still holding anything just fails.
StandinHost::~StandinHost() {
    if (loaded()) {
        try {
            // Errors are swallowed, since a destructor may not throw.
            unload();
        } catch (...) {
        }
    }
    if (fiber_ != nullptr) DeleteFiber(fiber_);
    if (heldLog_ != nullptr) CloseHandle(heldLog_);
    DeleteFileA(settingsPath().c_str());
    DeleteFileA(logPath().c_str());
    RemoveDirectoryA(logPath().c_str());
    for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder) {
        DeleteFileW((*folder + u"\\Brassfit\\Brassfit.log").c_str());
        RemoveDirectoryW((*folder + u"\\Brassfit").c_str());
        RemoveDirectoryW(folder->c_str());
    }
    // The work folder is left for its parent first, since a process's current folder cannot be
    // removed.
    SetCurrentDirectoryA((workDir_ + "\\..").c_str());
    RemoveDirectoryA(workDir_.c_str());
    // Cleared last, so the plugin can reach the host throughout unload.
    activeHost = nullptr;
}

// With no bytes the settings file is removed, so the plugin's next read meets no file.
void StandinHost::writeSettings(const std::optional<std::string>& bytes) {
    const std::string path = settingsPath();
    if (!bytes) {
        DeleteFileA(path.c_str());
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    std::fclose(file);
    if (!written) throw std::runtime_error("cannot write " + path);
    // The profile calls keep a parsed copy of a file for as long as its write
    // time stays the same; give every version of the file a time of its own
    // (early 2001, one second apart) so the next read sees these bytes.
    void* handle = CreateFileA(path.c_str(), win32::FileWriteAttributes, win32::ShareAll, nullptr, win32::OpenExisting,
                               win32::FileAttributeNormal, nullptr);
    if (handle == win32::invalidHandle()) throw std::runtime_error("cannot stamp " + path);
    // FILETIME counts 100-nanosecond units, so 10,000,000 is one second: the third write gets the
    // base plus 30,000,000.
    const uint64_t ticks = 126227808000000000ull + 10000000ull * ++settingsWrites_;
    // FILETIME keeps the low 32 bits first and the high 32 bits second.
    const win32::FileTime stamp = {static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
    const int stamped = SetFileTime(handle, nullptr, nullptr, &stamp);
    CloseHandle(handle);
    if (stamped == 0) throw std::runtime_error("cannot stamp " + path);
}

std::optional<std::string> StandinHost::readLog() { return readShared(wide::fromUtf8(logPath())); }

// A missing path or a folder answers nullopt; a sharing violation gets its own message; any other
// failure to open throws with its error number.
std::optional<std::string> StandinHost::readShared(const std::u16string& widePath) const {
    const std::string path = wide::toUtf8(widePath);
    const uint32_t attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == win32::InvalidAttributes || (attributes & win32::FileAttributeDirectory) != 0)
        return std::nullopt;
    // As an editor opens it: to read, letting whoever writes it go on writing.
    void* file = CreateFileW(widePath.c_str(), win32::GenericRead, win32::ShareRead | win32::ShareWrite, nullptr,
                             win32::OpenExisting, win32::FileAttributeNormal, nullptr);
    if (file == win32::invalidHandle()) {
        const uint32_t error = GetLastError();
        if (error == win32::ErrorSharingViolation)
            throw std::runtime_error(
                "Brassfit.log cannot be read while the plugin holds it: it does not share reading");
        throw std::runtime_error("cannot read " + path + " (error " + std::to_string(error) + ")");
    }
    std::string bytes;
    char buffer[4096];
    uint32_t got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Whatever sits at the log path is cleared first: a held handle is closed, then a file or empty
// folder deleted; the place then decides what is put there.
void StandinHost::placeLog(LogPlace place, const std::string& bytes) {
    const std::string path = logPath();
    if (heldLog_ != nullptr) CloseHandle(heldLog_);
    heldLog_ = nullptr;
    DeleteFileA(path.c_str());
    RemoveDirectoryA(path.c_str());
    if (place == LogPlace::Folder && CreateDirectoryA(path.c_str(), nullptr) == 0)
        throw std::runtime_error("cannot make the folder " + path);
    if (place == LogPlace::Held) {
        // Opened with a share mode of 0, so any other open of the file, the plugin's included,
        // fails with a sharing violation.
        heldLog_ = CreateFileA(path.c_str(), win32::GenericRead | win32::GenericWrite, 0, nullptr, win32::CreateAlways,
                               win32::FileAttributeNormal, nullptr);
        // An invalid handle is turned into nullptr, so nullptr alone means nothing is held, as the
        // destructor and the start of this function test.
        if (heldLog_ == win32::invalidHandle()) heldLog_ = nullptr;
        if (heldLog_ == nullptr) throw std::runtime_error("cannot hold " + path);
        return;
    }
    // Only File writes bytes; any other place leaves the path empty.
    if (place != LogPlace::File) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!written) throw std::runtime_error("cannot write " + path);
}

std::optional<std::string> StandinHost::readSettings() {
    const std::string path = settingsPath();
    // No file answers nullopt; a file that exists but will not open throws instead.
    if (GetFileAttributesA(path.c_str()) == win32::InvalidAttributes) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot read " + path);
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void StandinHost::load() {
    if (loaded()) throw std::logic_error("plugin already loaded");
    core_.loading();
    importsPatched_ = false;
    // The loader calls DllMain(attach) inside LoadLibraryA.
    core_.dllMain(1, [&] {
        module_ = LoadLibraryA(pluginPath_.c_str());
        return module_ != nullptr ? 1 : 0;
    });
    if (module_ == nullptr)
        throw std::runtime_error("LoadLibraryA(" + pluginPath_ + ") failed, error " + std::to_string(GetLastError()));
    // Noted as problems rather than thrown, so the load still completes.
    if (belowFourGigabytes(module_)) problem("the plugin was mapped below 4 GB");
    if (!importsPatched_)
        problem("the stand-in ScriptHookV.dll did not start with the plugin, so its imports went unpatched");
    core_.attached(module_);
}

void StandinHost::unload() {
    if (!loaded()) return;
    // Set inside the lambda, so the FreeLibrary result outlives the core's dllMain call.
    int freed = 0;
    core_.dllMain(0, [&] { return freed = FreeLibrary(module_); });
    // Cleared even when FreeLibrary fails, so loaded() answers false afterwards.
    module_ = nullptr;
    if (freed == 0) problem("FreeLibrary failed");
    // Looked up by base name, as the loader lists modules, to tell whether something still holds
    // the plugin mapped.
    if (GetModuleHandleA(baseName(pluginPath_).c_str()) != nullptr)
        problem("the plugin stayed mapped after FreeLibrary");
    // The script is never resumed again; its stack goes with its fiber.
    if (fiber_ != nullptr) DeleteFiber(fiber_);
    // With the fiber and its script forgotten, the next runFrame after a reload makes a fresh
    // fiber for the new registration.
    fiber_ = nullptr;
    fiberScript_ = nullptr;
    scriptReturned_ = false;
}

// Calls visit(dll name, function name, import slot) for every import by name of the module.
template <typename Visit>
bool forEachImport(void* module, Visit visit) {
    const uint8_t* base = static_cast<const uint8_t*>(module);
    if (at<uint16_t>(base, 0) != 0x5A4D) return false;  // "MZ"
    // The offset of the PE header, read from 0x3C of the DOS header.
    const uint32_t nt = at<uint32_t>(base, 0x3C);
    if (at<uint32_t>(base, nt) != 0x00004550) return false;  // "PE\0\0"
    // The optional header follows the 4-byte signature and the 20-byte file header.
    const size_t optional = nt + 24;
    if (at<uint16_t>(base, optional) != 0x20B) return false;  // PE32+
    // Data directory 1 (imports) of a PE32+ optional header.
    const uint32_t importsRva = at<uint32_t>(base, optional + 112 + 8);
    if (importsRva == 0) return false;
    // Import descriptors are 20 bytes each, ended by a descriptor with neither a name nor a slot
    // table.
    for (size_t descriptor = importsRva;; descriptor += 20) {
        const uint32_t lookupRva = at<uint32_t>(base, descriptor);
        const uint32_t nameRva = at<uint32_t>(base, descriptor + 12);
        const uint32_t slotsRva = at<uint32_t>(base, descriptor + 16);
        if (nameRva == 0 && slotsRva == 0) return true;
        const char* dll = reinterpret_cast<const char*>(base + nameRva);
        // Without a lookup table the names are read from the slots themselves.
        const uint32_t namesRva = lookupRva != 0 ? lookupRva : slotsRva;
        for (size_t i = 0;; ++i) {
            const uint64_t entry = at<uint64_t>(base, namesRva + 8 * i);
            if (entry == 0) break;
            // The top bit marks an ordinal import, which has no name to match.
            if ((entry >> 63) != 0) continue;  // imported by ordinal
            // A name entry starts with a 2-byte hint, then the name.
            const char* name = reinterpret_cast<const char*>(base + static_cast<uint32_t>(entry) + 2);
            // Lookup entry i and slot i describe the same import, so the slot found for a name
            // sits at the same index.
            visit(dll, name, reinterpret_cast<uint64_t*>(const_cast<uint8_t*>(base) + slotsRva + 8 * i));
        }
    }
}

// Points one import slot at replacement; answers whether it took.
bool redirect(uint64_t* slot, const void* replacement) {
    // Slots may sit in read-only pages once bound: the page is made writable, written, set back to
    // its old protection, and the write read back to confirm it took.
    uint32_t old = 0;
    if (VirtualProtect(slot, sizeof *slot, win32::PageReadWrite, &old) == 0) return false;
    *slot = reinterpret_cast<uintptr_t>(replacement);
    uint32_t ignored = 0;
    VirtualProtect(slot, sizeof *slot, old, &ignored);
    return *slot == reinterpret_cast<uintptr_t>(replacement);
}

// Points the module's KERNEL32 GetTickCount import at the virtual clock, its
// profile and file imports at their recorders, and every heap import at its counter.
bool StandinHost::patchImports(void* module) {
    // GetTickCount must be found; heap and profile start true and are cleared by any hook that
    // fails.
    bool tick = false;
    bool heap = true;
    bool profile = true;
    const bool walked = forEachImport(module, [&](const char* dll, const char* name, uint64_t* slot) {
        if (sameNameIgnoringCase(dll, "KERNEL32.dll") && std::strcmp(name, "GetTickCount") == 0) {
            tick = redirect(slot, reinterpret_cast<const void*>(&standinGetTickCount));
            return;
        }
        for (const ProfileHook& hook : profileHooks) {
            if (!sameNameIgnoringCase(dll, "KERNEL32.dll") || std::strcmp(name, hook.name) != 0) continue;
            *hook.original = reinterpret_cast<void*>(static_cast<uintptr_t>(*slot));
            profile = redirect(slot, hook.recorded) && profile;
            return;
        }
        for (const HeapHook& hook : heapHooks) {
            if (std::strcmp(name, hook.name) != 0) continue;
            // The same function imported twice (from two DLLs) must lead to one original.
            const void* original = reinterpret_cast<const void*>(static_cast<uintptr_t>(*slot));
            // A second slot of the same name leading elsewhere marks the heap hooks failed; a slot
            // already pointing at the counter is left out, so the counter never becomes its own
            // original.
            if (*hook.original != nullptr && *hook.original != original && original != hook.counted) heap = false;
            if (original != hook.counted) *hook.original = const_cast<void*>(original);
            heap = redirect(slot, hook.counted) && heap;
        }
    });
    if (!walked || !tick) problem("the plugin's KERNEL32 GetTickCount import was not found and patched");
    if (!heap) problem("the plugin's heap imports could not be counted");
    if (!profile) problem("the plugin's profile or file imports could not be recorded");
    // Only the GetTickCount result is answered; heap and profile failures are just noted.
    return walked && tick;
}

void StandinHost::onImportsBound() {
    // The module being mapped: the loader lists it already.
    patchImports(GetModuleHandleA(baseName(pluginPath_).c_str()));
    importsPatched_ = true;
}

// The process-wide totals, counted whether or not a host was active.
HeapCount StandinHost::ImportCounter::total() const { return {pluginHeapAllocations, pluginHeapFrees}; }

void StandinHost::keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                           int32_t wasDown, int32_t released) {
    // The core chooses the registered handler and delivers the event at the current clock.
    core_.keyEvent([&](HostCore::KeyboardHandler handler) {
        handler(key, repeats, scanCode, extended, altHeld, wasDown, released);
    });
}

void __stdcall StandinHost::fiberStart(void* self) {
    StandinHost* host = static_cast<StandinHost*>(self);
    const char stackMark = 0;
    // A local's address shows where the fiber's stack lies.
    if (belowFourGigabytes(&stackMark)) host->problem("the script fiber's stack lies below 4 GB");
    host->fiberScript_();
    // A script is not supposed to return; note it and go back for good.
    for (;;) {
        host->scriptReturned_ = true;
        SwitchToFiber(hostFiber);
    }
}

Frame StandinHost::runFrame() {
    void (*script)() = core_.registeredScript();
    if (script == nullptr) throw std::logic_error("no script registered");
    // The fiber is made at the first frame with the script registered then; later registrations do
    // not change what it runs until unload clears it.
    if (fiber_ == nullptr) {
        fiberScript_ = script;
        fiber_ = CreateFiber(0, &StandinHost::fiberStart, this);
        if (fiber_ == nullptr) throw std::runtime_error("cannot make the script fiber");
    }
    if (scriptReturned_) throw std::logic_error("the script has returned");
    // The core runs the frame around the switch; the lambda answers whether the script returned
    // instead of waiting.
    Frame frame = core_.scriptFrame(clock_, [&] {
        SwitchToFiber(fiber_);
        return scriptReturned_;
    });
    // One frame at a time is all the executor asks for.
    core_.frames().clear();
    clock_ += frameStep_;
    return frame;
}

void StandinHost::onScriptWait(uint32_t ms) {
    // Only a wait the core says ends the frame gives control back; the script resumes here when
    // the next runFrame switches to its fiber.
    if (core_.scriptWait(ms)) SwitchToFiber(hostFiber);
}

// Problems the core has gathered since they were last taken.
std::vector<std::string> StandinHost::takeProblems() { return core_.freshProblems(); }
