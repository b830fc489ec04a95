// The few Windows functions the stand-in needs, declared here rather than
// through the platform headers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win32 {

// Windows' file-time layout as SetFileTime takes it: one 64-bit count split into two 32-bit
// halves, the low half first.
struct FileTime {
    uint32_t low;
    uint32_t high;
};

using FiberStart = void(__stdcall*)(void*);

// What VirtualQuery tells of the region an address lies in (the 64-bit layout).
struct MemoryInfo {
    // The layout must match what the system writes, because VirtualQuery is handed this struct and
    // its size.
    void* baseAddress;
    void* allocationBase;
    uint32_t allocationProtect;
    // The two bytes here are followed by padding, which puts regionSize on its eight-byte
    // boundary, as in the system's layout.
    uint16_t partitionId;
    size_t regionSize;
    // One of MemCommit, MemReserve or MemFree below.
    uint32_t state;
    // The page protection, tested against the Page values below; PageGuard is a bit added to
    // another value, so it is checked with a mask.
    uint32_t protect;
    uint32_t type;
};

// What the system tells an unhandled-exception filter (the leading fields).
struct ExceptionRecord {
    uint32_t code;
    uint32_t flags;
    // The record this one is chained to, when one exception arose while another was handled.
    ExceptionRecord* next;
    void* address;
    // How many leading entries of information hold values.
    uint32_t parameterCount;
    // For AccessViolation, entry 0 is zero on a read and entry 1 is the address touched; main
    // reads both only when parameterCount is at least 2.
    uintptr_t information[15];
};
struct ExceptionPointers {
    ExceptionRecord* record;
    void* context;
};
using ExceptionFilter = int32_t(__stdcall*)(ExceptionPointers*);
// The code main singles out to name the faulting address.
constexpr uint32_t AccessViolation = 0xC0000005u;

constexpr uint32_t MemCommit = 0x1000;
constexpr uint32_t MemReserve = 0x2000;
constexpr uint32_t MemFree = 0x10000;
constexpr uint32_t PageNoAccess = 0x01;
constexpr uint32_t PageGuard = 0x100;

constexpr uint32_t PageReadWrite = 0x04;
// Read-write, write-copy, and both with execute.
constexpr uint32_t PageWritable = 0x04 | 0x08 | 0x40 | 0x80;
// Access that lets SetFileTime change a file's times without opening it for writing.
constexpr uint32_t FileWriteAttributes = 0x100;
constexpr uint32_t GenericRead = 0x80000000u;
constexpr uint32_t GenericWrite = 0x40000000u;
constexpr uint32_t ShareRead = 0x1;
constexpr uint32_t ShareWrite = 0x2;
constexpr uint32_t CreateAlways = 2;
// Opens only a file that already exists and empties it; the call fails when there is none.
constexpr uint32_t TruncateExisting = 5;
constexpr uint32_t FileAttributeDirectory = 0x10;
// What GetLastError gives when another handle holds the file without sharing it.
constexpr uint32_t ErrorSharingViolation = 32;
// Shares read, write and delete together.
constexpr uint32_t ShareAll = 0x7;
constexpr uint32_t OpenExisting = 3;
constexpr uint32_t FileAttributeNormal = 0x80;
// What GetFileAttributes returns when it fails, for example when the path does not exist.
constexpr uint32_t InvalidAttributes = 0xFFFFFFFFu;
constexpr uint32_t ErrorAccessDenied = 5;
// CreateFile's failure value, all bits set rather than null, so a handle must be compared against
// this.
inline void* invalidHandle() { return reinterpret_cast<void*>(~uintptr_t(0)); }

}  // namespace win32

extern "C" {
// Declared dllimport with C linkage, so each call goes through the program's import table.
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* name);
__declspec(dllimport) int __stdcall FreeLibrary(void* module);
__declspec(dllimport) void* __stdcall GetModuleHandleA(const char* name);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
__declspec(dllimport) uint32_t __stdcall GetModuleFileNameA(void* module, char* buffer, uint32_t size);
__declspec(dllimport) void* __stdcall VirtualAlloc(void* address, size_t size, uint32_t type, uint32_t protect);
__declspec(dllimport) size_t __stdcall VirtualQuery(const void* address, win32::MemoryInfo* info, size_t size);
// Returns the filter it replaces.
__declspec(dllimport) win32::ExceptionFilter __stdcall SetUnhandledExceptionFilter(win32::ExceptionFilter filter);
__declspec(dllimport) int __stdcall VirtualProtect(void* address, size_t size, uint32_t protect, uint32_t* old);
// Must run on a thread before that thread can switch to a fiber made by CreateFiber.
__declspec(dllimport) void* __stdcall ConvertThreadToFiber(void* parameter);
__declspec(dllimport) void* __stdcall CreateFiber(size_t stackSize, win32::FiberStart start, void* parameter);
__declspec(dllimport) void __stdcall SwitchToFiber(void* fiber);
__declspec(dllimport) void __stdcall DeleteFiber(void* fiber);
__declspec(dllimport) int __stdcall SetCurrentDirectoryA(const char* path);
__declspec(dllimport) uint32_t __stdcall GetTempPathA(uint32_t size, char* buffer);
__declspec(dllimport) uint32_t __stdcall GetFullPathNameA(const char* name, uint32_t size, char* buffer, char** file);
__declspec(dllimport) int __stdcall CreateDirectoryA(const char* path, void* security);
__declspec(dllimport) int __stdcall RemoveDirectoryA(const char* path);
__declspec(dllimport) int __stdcall DeleteFileA(const char* path);
__declspec(dllimport) uint32_t __stdcall GetFileAttributesA(const char* path);
__declspec(dllimport) void* __stdcall CreateFileA(const char* path, uint32_t access, uint32_t share, void* security,
                                                  uint32_t disposition, uint32_t flags, void* templateFile);
__declspec(dllimport) int __stdcall SetFileTime(void* file, const win32::FileTime* created,
                                                const win32::FileTime* accessed, const win32::FileTime* written);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* bytes, uint32_t count, uint32_t* written,
                                              void* overlapped);
__declspec(dllimport) int __stdcall ReadFile(void* file, void* bytes, uint32_t count, uint32_t* read, void* overlapped);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
// Meaningful only right after the failing call, before another call can overwrite it.
__declspec(dllimport) uint32_t __stdcall GetLastError();
__declspec(dllimport) void __stdcall SetLastError(uint32_t error);
// The wide calls, for names in any script; UTF-16 as sim/wide_text.h makes it.
__declspec(dllimport) void* __stdcall CreateFileW(const char16_t* path, uint32_t access, uint32_t share, void* security,
                                                  uint32_t disposition, uint32_t flags, void* templateFile);
__declspec(dllimport) int __stdcall CreateDirectoryW(const char16_t* path, void* security);
__declspec(dllimport) int __stdcall RemoveDirectoryW(const char16_t* path);
__declspec(dllimport) int __stdcall DeleteFileW(const char16_t* path);
__declspec(dllimport) uint32_t __stdcall GetFileAttributesW(const char16_t* path);
__declspec(dllimport) uint32_t
    __stdcall GetFullPathNameW(const char16_t* name, uint32_t size, char16_t* buffer, char16_t** file);
// Returns 0 when the variable is unset, and the length it needs, counting the terminator, when the
// buffer is too small.
__declspec(dllimport) uint32_t __stdcall GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, uint32_t size);
__declspec(dllimport) int __stdcall SetEnvironmentVariableW(const char16_t* name, const char16_t* value);
__declspec(dllimport) uint32_t __stdcall GetCurrentProcessId();
// C runtime.
int _setmode(int fd, int mode);
}
