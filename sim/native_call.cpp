#include "sim/native_call.h"

#include <cstdio>
#include <cstring>

#include "sim/lexer.h"

std::string NativeCall::name() const {
    if (info != nullptr) return info->name;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "unknown:0x%016llX", static_cast<unsigned long long>(hash));
    return buffer;
}

int32_t NativeCall::intArg(size_t i) const { return static_cast<int32_t>(static_cast<uint32_t>(slots.at(i))); }

uint32_t NativeCall::uintArg(size_t i) const { return static_cast<uint32_t>(slots.at(i)); }

uint32_t NativeCall::floatBits(size_t i) const { return static_cast<uint32_t>(slots.at(i)); }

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
        const ArgKind kind = info != nullptr && i < info->args.size() ? info->args[i] : ArgKind::Int;
        switch (kind) {
            case ArgKind::Int:
                std::snprintf(buffer, sizeof buffer, "%d", intArg(i));
                out += buffer;
                break;
            case ArgKind::Float:
                std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(floatArg(i)));
                out += buffer;
                break;
            case ArgKind::Text: out += "\"" + texts[i] + "\""; break;
            case ArgKind::OutInt: out += "&out"; break;
            case ArgKind::Record: out += "&record"; break;
        }
    }
    return out + ")";
}

std::string SettingsCall::describe() const {
    auto quoted = [](const std::string& text) { return "\"" + lexer::escaped(text) + "\""; };
    return name() + " " + quoted(section) + " " + quoted(key) + " " +
           (write ? quoted(value) : std::to_string(defaultValue)) + " " + quoted(fileName);
}
