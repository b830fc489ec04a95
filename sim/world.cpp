#include "world.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

uint64_t packInt(int32_t value, uint32_t high) {
    return (static_cast<uint64_t>(high) << 32) | static_cast<uint32_t>(value);
}

uint64_t packFloat(float value, uint32_t high) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (static_cast<uint64_t>(high) << 32) | bits;
}

// The pad group whose controls the world reports.
constexpr int32_t ControllerPadGroup = 2;

}  // namespace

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
            case ArgKind::Text:
                out += "\"" + texts[i] + "\"";
                break;
            case ArgKind::OutInt:
                out += "&out";
                break;
        }
    }
    return out + ")";
}

std::vector<std::string> checkCall(const NativeCall& call) {
    std::vector<std::string> problems;
    if (call.info == nullptr) {
        problems.push_back("call of " + call.name());
        return problems;
    }
    if (call.slots.size() != call.info->args.size()) {
        problems.push_back(call.name() + " given " + std::to_string(call.slots.size()) + " arguments, takes " +
                           std::to_string(call.info->args.size()));
        return problems;
    }
    for (size_t i = 0; i < call.slots.size(); ++i) {
        const ArgKind kind = call.info->args[i];
        if ((kind == ArgKind::Int || kind == ArgKind::Float) && (call.slots[i] >> 32) != 0)
            problems.push_back(call.name() + " argument " + std::to_string(i) + " has a non-zero high half");
        if (kind == ArgKind::Float && !std::isfinite(call.floatArg(i)))
            problems.push_back(call.name() + " argument " + std::to_string(i) + " is not finite");
        if ((kind == ArgKind::Text || kind == ArgKind::OutInt) && call.slots[i] == 0)
            problems.push_back(call.name() + " argument " + std::to_string(i) + " is a null address");
    }
    return problems;
}

void World::answer(NativeCall& call) {
    const std::string name = call.info != nullptr ? call.info->name : "";
    const uint32_t high = resultHighBits;
    uint64_t result = packInt(0, high);
    if (call.info == nullptr || call.slots.size() != call.info->args.size()) {
        call.result = result;
        return;
    }
    if (name == "playerPed") {
        result = packInt(player, high);
    } else if (name == "heldWeapon") {
        result = packInt(call.intArg(0) == player ? static_cast<int32_t>(weapon) : 0, high);
    } else if (name == "weaponTakesComponent") {
        result = packInt(call.uintArg(0) == weapon && accepted.count(call.uintArg(1)) != 0, high);
    } else if (name == "hasComponent") {
        result = packInt(call.intArg(0) == player && call.uintArg(1) == weapon && attached.count(call.uintArg(2)) != 0,
                         high);
    } else if (name == "giveComponent") {
        if (call.intArg(0) == player && call.uintArg(1) == weapon && accepted.count(call.uintArg(2)) != 0)
            attached.insert(call.uintArg(2));
    } else if (name == "removeComponent") {
        if (call.intArg(0) == player && call.uintArg(1) == weapon) attached.erase(call.uintArg(2));
    } else if (name == "screenSize") {
        std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(call.slots[0])), &screenWidth, 4);
        std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(call.slots[1])), &screenHeight, 4);
    } else if (name == "textFont") {
        pending.font = call.intArg(0);
    } else if (name == "textScale") {
        pending.scale = call.floatArg(1);
    } else if (name == "textColour") {
        for (int i = 0; i < 4; ++i) pending.colour[i] = call.intArg(i);
    } else if (name == "textWrap") {
        pending.wrapStart = call.floatArg(0);
        pending.wrapEnd = call.floatArg(1);
    } else if (name == "textCentre") {
        pending.centred = call.intArg(0) != 0;
    } else if (name == "textOutline") {
        pending.outline = call.intArg(0) != 0;
        for (int i = 0; i < 4; ++i) pending.outlineColour[i] = call.intArg(i + 1);
    } else if (name == "textBegin" || name == "textMeasureBegin") {
        pending.text.clear();
    } else if (name == "textAddString") {
        pending.text += call.texts[0];
    } else if (name == "textDrawAt") {
        pending = TextState();
    } else if (name == "textMeasureLines") {
        const int32_t lines = measureLines ? measureLines(pending, call.floatArg(0), call.floatArg(1)) : textLines;
        pending = TextState();
        result = packInt(lines, high);
    } else if (name == "lastInputWasKeyboard") {
        result = packInt(call.intArg(0) != ControllerPadGroup || lastInputKeyboard, high);
    } else if (name == "controlHeld") {
        result = packInt(call.intArg(0) == ControllerPadGroup && controlsHeld.count(call.intArg(1)) != 0, high);
    } else if (name == "controlJustPressed") {
        result =
            packInt(call.intArg(0) == ControllerPadGroup && controlsJustPressed.count(call.intArg(1)) != 0, high);
    } else if (name == "textLineHeight") {
        result = packFloat(lineHeightOf ? lineHeightOf(call.floatArg(0), call.intArg(1)) : lineHeight, high);
    }
    call.result = result;
}
