#include "native_table.h"

namespace {
using A = ArgKind;
using R = ResultKind;
}  // namespace

const std::vector<NativeInfo>& nativeTable() {
    static const std::vector<NativeInfo> table = {
        {"playerPed", 0xD80958FC74E988A6ull, {}, R::Int},
        {"heldWeapon", 0x0A6DB4965674D243ull, {A::Int}, R::Int},
        {"weaponTakesComponent", 0x5CEE3DF569CECAB0ull, {A::Int, A::Int}, R::Int},
        {"hasComponent", 0xC593212475FAE340ull, {A::Int, A::Int, A::Int}, R::Int},
        {"giveComponent", 0xD966D51AA5B28BB9ull, {A::Int, A::Int, A::Int}, R::None},
        {"removeComponent", 0x1E8BE90C74FB4C09ull, {A::Int, A::Int, A::Int}, R::None},
        {"playFrontendSound", 0x67C540AA08E4A6F5ull, {A::Int, A::Text, A::Text, A::Int}, R::None},
        {"screenSize", 0x888D57E407E63624ull, {A::OutInt, A::OutInt}, R::None},
        {"textFont", 0x66E0276CC5F6B9DAull, {A::Int}, R::None},
        {"textScale", 0x07C837F9A01C34C9ull, {A::Float, A::Float}, R::None},
        {"textColour", 0xBE6B23FFA53FB442ull, {A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textWrap", 0x63145D9C883A1A70ull, {A::Float, A::Float}, R::None},
        {"textCentre", 0xC02F4DBFB51D988Bull, {A::Int}, R::None},
        {"textShadow", 0x465C84BC39F1C351ull, {A::Int, A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textOutline", 0x441603240D202FA6ull, {A::Int, A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textBegin", 0x25FBB336DF1804CBull, {A::Text}, R::None},
        {"textAddString", 0x6C188BE134E074AAull, {A::Text}, R::None},
        {"textDrawAt", 0xCD015E5BB0D96A57ull, {A::Float, A::Float}, R::None},
        {"textMeasureBegin", 0x521FB041D93DD0E4ull, {A::Text}, R::None},
        {"textMeasureLines", 0x9040DFB09BE75706ull, {A::Float, A::Float}, R::Int},
        {"textLineHeight", 0xDB88A37483346780ull, {A::Float, A::Int}, R::Float},
        {"drawRect", 0x3A618A217E5154F0ull,
         {A::Float, A::Float, A::Float, A::Float, A::Int, A::Int, A::Int, A::Int}, R::None},
        {"lastInputWasKeyboard", 0xA571D46727E2B718ull, {A::Int}, R::Int},
        {"controlHeld", 0xE2587F8CBBD87B1Dull, {A::Int, A::Int}, R::Int},
        {"controlJustPressed", 0x91AEF906BCA88877ull, {A::Int, A::Int}, R::Int},
        {"disableControlThisFrame", 0xFE99B66D079CF6BCull, {A::Int, A::Int, A::Int}, R::None},
    };
    return table;
}

const NativeInfo* findNative(uint64_t hash) {
    for (const NativeInfo& info : nativeTable())
        if (info.hash == hash) return &info;
    return nullptr;
}

const NativeInfo* findNativeByName(const std::string& name) {
    for (const NativeInfo& info : nativeTable())
        if (name == info.name) return &info;
    return nullptr;
}
