/*
 * Holds the one table of natives both hosts know: for each, its name, hash, the kind of every
 * argument in push order, the kind of its result, and for a record native the size of its record.
 * The hosts and the frame reader find an entry by hash or by name, and a call's argument count and
 * kinds are judged against what its entry lists. A hash or name found nowhere in the table is
 * answered with nullptr.
 */
#include "sim/native_table.h"

#include "sim/vocabulary.h"

namespace {
using A = ArgKind;
using R = ResultKind;
namespace native = vocab::native;
}  // namespace

const std::vector<NativeInfo>& nativeTable() {
    // A function-local static is built once on first use, so pointers the lookups hand out stay
    // valid to the end of the program. Each argument list fixes the count a call must push:
    // drawRect takes nine (four floats, five ints), so pushing eight is a mismatch; textDrawAt
    // takes three, gameLanguage none. Record natives give the record size last, e.g.
    // dlcWeaponData's Int index then its Record address, sized by vocab::WeaponRecordBytes.
    static const std::vector<NativeInfo> table = {
        {"playerPed", native::PlayerPed, {}, R::Int},
        {"heldWeapon", native::HeldWeapon, {A::Int}, R::Int},
        {"weaponTakesComponent", native::WeaponTakesComponent, {A::Int, A::Int}, R::Int},
        {"hasComponent", native::HasComponent, {A::Int, A::Int, A::Int}, R::Int},
        {"giveComponent", native::GiveComponent, {A::Int, A::Int, A::Int}, R::None},
        {"removeComponent", native::RemoveComponent, {A::Int, A::Int, A::Int}, R::None},
        {"playFrontendSound", native::PlayFrontendSound, {A::Int, A::Text, A::Text, A::Int}, R::None},
        {"screenSize", native::ScreenSize, {A::OutInt, A::OutInt}, R::None},
        {"textFont", native::TextFont, {A::Int}, R::None},
        {"textScale", native::TextScale, {A::Float, A::Float}, R::None},
        {"textColour", native::TextColour, {A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textWrap", native::TextWrap, {A::Float, A::Float}, R::None},
        {"textJustification", native::TextJustification, {A::Int}, R::None},
        {"textCentre", native::TextCentre, {A::Int}, R::None},
        {"textShadow", native::TextShadow, {A::Int, A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textOutline", native::TextOutline, {A::Int, A::Int, A::Int, A::Int, A::Int}, R::None},
        {"textOutlineOn", native::TextOutlineOn, {}, R::None},
        {"textBegin", native::TextBegin, {A::Text}, R::None},
        {"textAddString", native::TextAddString, {A::Text}, R::None},
        {"textDrawAt", native::TextDrawAt, {A::Float, A::Float, A::Int}, R::None},
        {"textMeasureBegin", native::TextMeasureBegin, {A::Text}, R::None},
        {"textMeasureLines", native::TextMeasureLines, {A::Float, A::Float}, R::Int},
        {"textLineHeight", native::TextLineHeight, {A::Float, A::Int}, R::Float},
        {"drawRect",
         native::DrawRect,
         {A::Float, A::Float, A::Float, A::Float, A::Int, A::Int, A::Int, A::Int, A::Int},
         R::None},
        {"lastInputWasKeyboard", native::LastInputWasKeyboard, {A::Int}, R::Int},
        {"controlHeld", native::ControlHeld, {A::Int, A::Int}, R::Int},
        {"controlJustPressed", native::ControlJustPressed, {A::Int, A::Int}, R::Int},
        {"disableControlThisFrame", native::DisableControlThisFrame, {A::Int, A::Int, A::Int}, R::None},
        {"labelExists", native::LabelExists, {A::Text}, R::Int},
        {"labelText", native::LabelText, {A::Text}, R::Address},
        {"dlcWeaponCount", native::DlcWeaponCount, {}, R::Int},
        {"dlcWeaponData", native::DlcWeaponData, {A::Int, A::Record}, R::Int, vocab::WeaponRecordBytes},
        {"dlcComponentCount", native::DlcComponentCount, {A::Int}, R::Int},
        {"dlcComponentData",
         native::DlcComponentData,
         {A::Int, A::Int, A::Record},
         R::Int,
         vocab::ComponentRecordBytes},
        {"gameLanguage", native::GameLanguage, {}, R::Int},
        {"weaponTintCount", native::WeaponTintCount, {A::Int}, R::Int},
        {"pedWeaponTintIndex", native::PedWeaponTintIndex, {A::Int, A::Int}, R::Int},
        {"setPedWeaponTintIndex", native::SetPedWeaponTintIndex, {A::Int, A::Int, A::Int}, R::None},
        {"pedWeaponComponentTintIndex", native::PedWeaponComponentTintIndex, {A::Int, A::Int, A::Int}, R::Int},
        {"setPedWeaponComponentTintIndex",
         native::SetPedWeaponComponentTintIndex,
         {A::Int, A::Int, A::Int, A::Int},
         R::None},
    };
    return table;
}

// A linear scan that returns the first entry with this hash; nullptr for an unknown hash, which
// NativeCall::name then prints as unknown:0x followed by the hash.
const NativeInfo* findNative(uint64_t hash) {
    for (const NativeInfo& info : nativeTable())
        if (info.hash == hash) return &info;
    return nullptr;
}

// An exact, case-sensitive match on the entry's name: "textFont" is found and "TextFont" is not.
const NativeInfo* findNativeByName(const std::string& name) {
    for (const NativeInfo& info : nativeTable())
        if (name == info.name) return &info;
    return nullptr;
}
