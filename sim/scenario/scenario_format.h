// The parsed form of a scenario file: one Step per command line (or calls
// block), as the parser makes them and the executor runs them. The format
// itself is described in tests/scenarios/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/lexer.h"
#include "sim/scenario/scenario.h"

namespace scenario {

// Every scenario starts with this clock and frame step.
constexpr uint32_t DefaultClock = 100000;
constexpr uint32_t DefaultStep = 16;

// clang-format off
enum class Kind {
    Weapon, Player, Screen, TextLines, LineHeight, Accept, Attach, Detach, Slot,
    Settings, FrameStep, Clock, Advance, Load, Unload, Key, Frames, Run, Mark, Input, ControlPress,
    ControlRelease, ShopWeapon, ShopComponent, ShopCount,
    SettingsWrite, LogFile, Folder, DiskFree, AppData,
    ExpectFrame, ExpectAttached, ExpectFile, ExpectSettings, ExpectProblem, ExpectStartUp,
    ExpectLog, ExpectLogHas, ExpectLogLines,
    Label, Language, Hold, TintCount, Tint, ExpectTint, Colour, ExpectColour,
};
// clang-format on

// Which frames a frame expectation looks at.
enum class Which { Last, First, Every, Any, No, Index, Mark };

// What a frame expectation checks in each of them.
enum class Check {
    NoNatives,
    Call,
    NoCall,
    Count,
    Calls,
    Sequence,
    Status,
    Menu,
    Row,
    Active,
    SettingsCalls,
    FileCalls
};

// One argument of a call pattern.
struct ArgPattern {
    // Out: any address, &out or &record.
    enum class Type { Any, Int, Float, Text, Out } type = Type::Any;
    uint32_t bits = 0;  // Int: the 32-bit value; Float: the IEEE bits
    std::string text;
};

// NAME or NAME(ARG, ...), with the argument kinds the native takes.
struct CallPattern {
    std::string source;
    const NativeInfo* info = nullptr;
    bool anyArguments = false;
    std::vector<ArgPattern> args;
};

struct Step {
    Kind kind = Kind::Load;
    int line = 0;
    std::string source;
    std::vector<uint32_t> numbers;
    float real = 0.0f;
    bool none = false;
    std::string bytes;
    std::string name;
    // Frame expectations.
    Which which = Which::Last;
    uint32_t index = 0;
    Check check = Check::NoNatives;
    std::vector<CallPattern> calls;
    std::vector<SettingsCall> settingsCalls;
    // A file-calls block: each call's words as FileCall::describe writes them, "_" for any one word.
    std::vector<std::vector<lexer::Token>> fileCalls;
    // menu open 1 / closed 0; row on 1 / off 0 / hidden -1; status: none when `none`;
    // app-data a folder 0 / exactly 1 / none 2; a log expectation about the game's folder 0 / the app data's 1
    int state = 0;
    // A label: its text (bytes), or none (the game lacks it), or answered as 0, or without its NUL.
    enum class LabelAnswer { Text, Missing, Null, Unterminated } label = LabelAnswer::Text;
    // Settings expectation.
    SettingsValues settings;
    // Start-up expectation: function names, a run of one name written once.
    std::vector<std::string> names;
};

}  // namespace scenario
