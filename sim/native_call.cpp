/*
 * Turns the records of native, settings and file calls into the one-line text the hosts log and
 * the expectations compare against, and reads a native's raw 64-bit argument slots back as the
 * ints and floats the plugin pushed. A native's name and the kind of each argument come from its
 * table entry, so a call with an unknown hash is named by its hash and all its arguments print as
 * ints. Text in settings and file records goes through the lexer's escaping, so a logged line
 * reads back as a quoted string.
 */
#include "sim/native_call.h"

#include <cstdio>
#include <cstring>

#include "sim/lexer.h"

std::string NativeCall::name() const {
    if (info != nullptr) return info->name;
    char buffer[40];
    // The buffer holds "unknown:0x", sixteen hex digits and the terminator; hash
    // 0x1122334455667788 prints as unknown:0x1122334455667788.
    std::snprintf(buffer, sizeof buffer, "unknown:0x%016llX", static_cast<unsigned long long>(hash));
    return buffer;
}

// Only the low 32 bits of a slot count: slot 0x00000000FFFFFFFF reads as -1. slots.at throws
// std::out_of_range for an index past the pushed slots.
int32_t NativeCall::intArg(size_t i) const { return static_cast<int32_t>(static_cast<uint32_t>(slots.at(i))); }

uint32_t NativeCall::uintArg(size_t i) const { return static_cast<uint32_t>(slots.at(i)); }

uint32_t NativeCall::floatBits(size_t i) const { return static_cast<uint32_t>(slots.at(i)); }

// memcpy reads the low 32 bits as a float without breaking aliasing rules; bits 0x3F800000 give
// 1.0f.
float NativeCall::floatArg(size_t i) const {
    const uint32_t bits = floatBits(i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string NativeCall::describe() const {
    std::string out = name() + "(";
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) out += ", ";
        char buffer[64];
        // Slots past the entry's argument list, or of an unknown native, print as ints.
        const ArgKind kind = info != nullptr && i < info->args.size() ? info->args[i] : ArgKind::Int;
        switch (kind) {
            case ArgKind::Int:
                std::snprintf(buffer, sizeof buffer, "%d", intArg(i));
                out += buffer;
                break;
            case ArgKind::Float:
                // Nine significant digits are enough for a printed float to read back as the same
                // float.
                std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(floatArg(i)));
                out += buffer;
                break;
            // texts is indexed by slot, so it must have one entry for each slot here.
            case ArgKind::Text: out += "\"" + texts[i] + "\""; break;
            case ArgKind::OutInt: out += "&out"; break;
            case ArgKind::Record: out += "&record"; break;
        }
    }
    return out + ")";
}

std::string SettingsCall::describe() const {
    auto quoted = [](const std::string& text) { return "\"" + lexer::escaped(text) + "\""; };
    // A read shows its default, a write its value: a read of [Liar] Mode with default 0 gives
    // GetPrivateProfileIntA "Liar" "Mode" 0 "./Brassfit.ini".
    return name() + " " + quoted(section) + " " + quoted(key) + " " +
           (write ? quoted(value) : std::to_string(defaultValue)) + " " + quoted(fileName);
}

FileCall FileCall::created(bool wide, const std::string& fileName, uint32_t access, uint32_t share,
                           const void* security, uint32_t disposition, uint32_t flags, const void* templateFile,
                           uint64_t handle) {
    FileCall call;
    call.kind = Kind::Create;
    call.wide = wide;
    call.fileName = fileName;
    call.access = access;
    call.share = share;
    call.disposition = disposition;
    call.flags = flags;
    // Only whether a security or template pointer was given is kept, not the pointer.
    call.security = security != nullptr;
    call.templateFile = templateFile != nullptr;
    call.handle = handle;
    return call;
}

std::string FileCall::name() const {
    switch (kind) {
        case Kind::Create: return wide ? "CreateFileW" : "CreateFileA";
        case Kind::Write: return "WriteFile";
        case Kind::Close: return "CloseHandle";
        case Kind::Environment: return "GetEnvironmentVariableW";
        case Kind::Directory: return "CreateDirectoryW";
    }
    return "?";
}

std::string FileCall::describe() const {
    char buffer[96];
    switch (kind) {
        case Kind::Create:
            // Access prints as eight hex digits, share and disposition in decimal, flags in hex.
            std::snprintf(buffer, sizeof buffer, " 0x%08X %u %u 0x%X%s%s", access, share, disposition, flags,
                          security ? " security" : "", templateFile ? " template" : "");
            return name() + " \"" + lexer::escaped(fileName) + "\"" + buffer;
        // Write and Close leave the switch and get the bare name prefixed below: a one-byte write
        // that wrote 1 and answered 1 reads WriteFile 1 1 1.
        case Kind::Write: std::snprintf(buffer, sizeof buffer, " %u %u %d", count, written, result); break;
        case Kind::Close: std::snprintf(buffer, sizeof buffer, " %d", result); break;
        case Kind::Environment:
            std::snprintf(buffer, sizeof buffer, " %u %d", size, result);
            return name() + " \"" + lexer::escaped(fileName) + "\"" + buffer;
        case Kind::Directory:
            std::snprintf(buffer, sizeof buffer, " %d%s", result, security ? " security" : "");
            return name() + " \"" + lexer::escaped(fileName) + "\"" + buffer;
    }
    return name() + buffer;
}
