// One native call as the plugin made it, one call of it to the settings
// file, one to a file of its own (the log), and one frame's record of them:
// what both hosts log, the world answers and the frame reader reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/native_table.h"

// One native call as the plugin made it.
struct NativeCall {
    uint64_t hash = 0;
    std::vector<uint64_t> slots;       // each 64-bit argument slot, as pushed
    std::vector<std::string> texts;    // per slot: the bytes behind a text argument, else empty
    uint64_t result = 0;               // the result slot as the host left it
    const NativeInfo* info = nullptr;  // nullptr for an unknown hash

    std::string name() const;
    int32_t intArg(size_t i) const;
    uint32_t uintArg(size_t i) const;
    float floatArg(size_t i) const;
    uint32_t floatBits(size_t i) const;
    // One readable line: name(arg, arg, ...), floats as values with their bits.
    std::string describe() const;
};

// One call the plugin made to the profile functions of the settings file.
struct SettingsCall {
    bool write = false;  // WritePrivateProfileStringA; otherwise GetPrivateProfileIntA
    std::string section;
    std::string key;
    std::string value;         // what a write stores
    int32_t defaultValue = 0;  // what a read was given to answer for a missing key
    std::string fileName;
    size_t nativesBefore = 0;  // natives of the frame made before it

    std::string name() const { return write ? "WritePrivateProfileStringA" : "GetPrivateProfileIntA"; }
    // As a settings-calls expectation writes it: NAME "SECTION" "KEY" "VALUE"|DEFAULT "FILE".
    std::string describe() const;
    bool operator==(const SettingsCall& other) const {
        return write == other.write && section == other.section && key == other.key &&
               (write ? value == other.value : defaultValue == other.defaultValue) && fileName == other.fileName;
    }
};

// One call the plugin made to the file functions (and to the environment and
// the folders, which lead to its files), with the host's answer.
struct FileCall {
    enum class Kind { Create, Write, Close, Environment, Directory } kind = Kind::Create;
    bool wide = false;     // CreateFileW, not CreateFileA
    std::string fileName;  // CreateFile's or CreateDirectoryW's, UTF-8; GetEnvironmentVariableW's variable
    uint32_t access = 0, share = 0, disposition = 0, flags = 0;
    bool security = false, templateFile = false;  // CreateFile or CreateDirectoryW given either, non-null
    uint64_t handle = 0;                          // CreateFile's answer; WriteFile's and CloseHandle's argument
    uint32_t count = 0;                           // the bytes WriteFile was given
    uint32_t written = 0;                         // the bytes it wrote
    uint32_t size = 0;                            // GetEnvironmentVariableW's buffer, in UTF-16 code units
    int32_t result = 0;                           // what every call but CreateFile answered
    size_t nativesBefore = 0;                     // natives of the frame made before it

    // CreateFile's answer for a file it could not make.
    static constexpr uint64_t InvalidHandle = ~0ull;
    // A CreateFileA or CreateFileW (fileName in UTF-8) as the plugin made it, with the handle the host answered.
    static FileCall created(bool wide, const std::string& fileName, uint32_t access, uint32_t share,
                            const void* security, uint32_t disposition, uint32_t flags, const void* templateFile,
                            uint64_t handle);
    std::string name() const;
    // As a file-calls expectation writes it: CreateFileA "NAME" ACCESS SHARE DISPOSITION FLAGS (CreateFileW
    // alike), WriteFile COUNT WRITTEN RESULT, CloseHandle RESULT, GetEnvironmentVariableW "NAME" SIZE RESULT,
    // CreateDirectoryW "PATH" RESULT.
    std::string describe() const;
};

struct Frame {
    std::vector<NativeCall> natives;
    std::vector<SettingsCall> settingsCalls;
    std::vector<FileCall> fileCalls;
    uint32_t startTick = 0;          // clock when the frame was resumed
    int64_t waitArgument = -1;       // what the frame's scriptWait was given
    uint64_t pluginAllocations = 0;  // heap allocations made by plugin code in the frame
};
