/*
 * The simulated world answers the plugin's native calls one at a time. answer() turns away calls
 * the host would not act on, passes the rest through the text decoder, then switches on the
 * native's hash to read or change the held weapon, its components, tints and colours, the
 * controls, labels and shop records, and packs the result. hold() decides which components the
 * held weapon takes and which slot each fills, and give() and remove() keep at most one attached
 * component per slot. TextPage hands label text out the way the game does, and each call scribbles
 * over the last hand-out, so a pointer kept past its call reads '#'.
 */
#include "sim/world.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "sim/game_data.h"
#include "sim/game_labels.h"

namespace {

// The value's 32 bits go in the low half without sign extension, under the chosen high bits:
// packInt(-1, 0) is 0x00000000FFFFFFFF.
uint64_t packInt(int32_t value, uint32_t high) {
    return (static_cast<uint64_t>(high) << 32) | static_cast<uint32_t>(value);
}

// The float's bit pattern, not its converted value, fills the low half: 1.0f gives 0x3F800000.
uint64_t packFloat(float value, uint32_t high) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (static_cast<uint64_t>(high) << 32) | bits;
}

// The slot holds, as an integer, an address the plugin passed.
void* addressOf(const NativeCall& call, size_t slot) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(call.slots[slot]));
}

namespace native = vocab::native;

}  // namespace

// An empty list means the call is well formed. An unknown native or a wrong argument count stops
// the check with one problem, as the argument kinds cannot be paired with slots; otherwise one
// argument can add more than one problem.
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
        if ((kind == ArgKind::Text || kind == ArgKind::OutInt || kind == ArgKind::Record) && call.slots[i] == 0)
            problems.push_back(call.name() + " argument " + std::to_string(i) + " is a null address");
    }
    return problems;
}

// A language outside 0..LanguageCount-1 falls back to the texts at index 0, so -1 and 13 both read
// American; a key listed twice keeps its last text.
std::map<std::string, GameText> gameLabels(int32_t language) {
    const bool known = language >= 0 && static_cast<size_t>(language) < vocab::LanguageCount;
    std::map<std::string, GameText> labels;
    for (const GameLabelTexts& label : gameLabelTexts()) labels[label.key].text = label.texts[known ? language : 0];
    return labels;
}

// A null label hands out address 0. With no page buffer the text is copied into own_, and its
// address stays good until the next scribble. On a page the text is placed flush against the
// page's end: with size_ 16 and "Grip" terminated, room is 15, the text fills bytes 11..14 and
// byte 15 is the NUL; unterminated, room is 16 and "Grip" fills bytes 12..15 with no NUL. Text
// longer than room keeps only its first room bytes.
uint64_t TextPage::handOut(const GameText& label) {
    if (label.null) return 0;
    if (bytes_ == nullptr) {
        own_ = label.text;
        return reinterpret_cast<uintptr_t>(own_.c_str());
    }
    // The text's last byte, or its NUL, is the page's last.
    const size_t room = label.unterminated ? size_ : size_ - 1;
    handedOutSize_ = label.text.size() < room ? label.text.size() : room;
    handedOut_ = bytes_ + room - handedOutSize_;
    std::memcpy(handedOut_, label.text.data(), handedOutSize_);
    if (!label.unterminated) bytes_[room] = '\0';
    return reinterpret_cast<uintptr_t>(handedOut_);
}

// Keeps the length of each earlier hand-out but fills it with '#', so a plugin reading a label
// pointer after a later call gets no label text.
void TextPage::scribble() {
    if (handedOut_ != nullptr) std::memset(handedOut_, '#', handedOutSize_);
    handedOut_ = nullptr;
    own_.assign(own_.size(), '#');
}

// A weapon listed twice keeps its last count.
std::map<uint32_t, int32_t> dataTintCounts() {
    std::map<uint32_t, int32_t> counts;
    for (const WeaponTints& tints : weaponTints()) counts[tints.weapon] = tints.count;
    return counts;
}

std::map<uint32_t, int32_t> dataColourCounts() {
    std::map<uint32_t, int32_t> counts;
    for (const LiveryColourPart& part : liveryColourParts()) counts[part.hash] = part.colours;
    return counts;
}

// Attached parts, accepted parts and colours start over for each weapon; the livery slots in
// slotOf persist across weapons.
void World::hold(uint32_t held) {
    weapon = held;
    accepted.clear();
    attached.clear();
    componentColours.clear();
    for (const LiveryPart& part : liveriesOf(held)) {
        accepted.insert(part.hash);
        slotOf[part.hash] = part.slide ? LiverySlideSlot : LiveryBodySlot;
    }
    // The muzzle and barrel slots are the held weapon's alone: an earlier
    // Mk II's go, so the silencers of a weapon without muzzle parts replace
    // nothing, as before.
    for (auto slot = slotOf.begin(); slot != slotOf.end();) {
        if (slot->second == MuzzleSlot || slot->second == BarrelSlot) slot = slotOf.erase(slot);
        else ++slot;
    }
    bool muzzles = false;
    for (const UpgradePart& part : upgradesOf(held)) {
        accepted.insert(part.hash);
        slotOf[part.hash] = part.barrel ? BarrelSlot : MuzzleSlot;
        muzzles = muzzles || !part.barrel;
    }
    // Only a weapon with a muzzle part puts the silencers in its muzzle slot, so that giving a
    // silencer takes a brake off; the loop above has just removed any earlier muzzle slot entries,
    // the silencers included.
    if (muzzles) {
        for (uint32_t silencer : vocab::SilencerHashes) slotOf[silencer] = MuzzleSlot;
        for (const vocab::NamedComponent& named : vocab::NamedComponents)
            if (named.kind == vocab::Silencer) slotOf[named.hash] = MuzzleSlot;
    }
    // The weapon's own barrel, when it has one, is on from the start and fills the barrel slot, so
    // giving the heavy barrel replaces it.
    ownBarrel = defaultBarrelOf(held);
    if (ownBarrel != 0) {
        accepted.insert(ownBarrel);
        slotOf[ownBarrel] = BarrelSlot;
        attached.insert(ownBarrel);
    }
}

// The same two tests that checkCall makes first: a known native given exactly its number of
// arguments.
bool hostActsOn(const NativeCall& call) { return call.info != nullptr && call.slots.size() == call.info->args.size(); }

// Every attached part in the new part's slot goes, with its colour; a part with no slot replaces
// nothing. Giving a part already on resets its colour to 0.
void World::give(uint32_t component) {
    const auto slot = slotOf.find(component);
    if (slot != slotOf.end()) {
        for (auto on = attached.begin(); on != attached.end();) {
            const auto other = slotOf.find(*on);
            if (other != slotOf.end() && other->second == slot->second) {
                componentColours.erase(*on);
                on = attached.erase(on);
            } else {
                ++on;
            }
        }
    }
    attached.insert(component);
    componentColours[component] = 0;
}

// A part that is not on changes nothing. Taking off a barrel other than the own barrel puts the
// own barrel back when ownBarrelComesBack is set; taking off the own barrel leaves the slot empty.
void World::remove(uint32_t component) {
    if (attached.erase(component) == 0) return;
    componentColours.erase(component);
    const auto slot = slotOf.find(component);
    if (ownBarrelComesBack && ownBarrel != 0 && component != ownBarrel && slot != slotOf.end() &&
        slot->second == BarrelSlot)
        give(ownBarrel);
}

void World::answer(NativeCall& call) {
    const uint32_t high = resultHighBits;
    uint64_t result = packInt(0, high);
    // Scribbling comes first, so earlier label text is spoiled whatever this call is, even one the
    // host turns away.
    textPage.scribble();
    if (!hostActsOn(call)) {
        call.result = result;
        return;
    }
    // Following before the switch lets TextMeasureLines below measure the command this very call
    // ends; a turned-away call never reaches the decoder and leaves the pending text as it was.
    const TextCommand* ended = pending.follow(call);
    switch (call.hash) {
        case native::PlayerPed: result = packInt(player, high); break;
        case native::HeldWeapon:
            result = packInt(call.intArg(0) == player ? static_cast<int32_t>(weapon) : 0, high);
            break;
        case native::WeaponTakesComponent:
            result = packInt(call.uintArg(0) == weapon && accepted.count(call.uintArg(1)) != 0, high);
            break;
        case native::HasComponent:
            result = packInt(
                call.intArg(0) == player && call.uintArg(1) == weapon && attached.count(call.uintArg(2)) != 0, high);
            break;
        case native::GiveComponent:
            if (call.intArg(0) == player && call.uintArg(1) == weapon && accepted.count(call.uintArg(2)) != 0)
                give(call.uintArg(2));
            break;
        case native::RemoveComponent:
            if (call.intArg(0) == player && call.uintArg(1) == weapon) remove(call.uintArg(2));
            break;
        case native::WeaponTintCount: {
            const auto count = tintCounts.find(call.uintArg(0));
            result = packInt(count != tintCounts.end() ? count->second : 0, high);
            break;
        }
        case native::PedWeaponTintIndex:
            // Any ped but the player reads -1.
            result = packInt(call.intArg(0) == player ? tints[call.uintArg(1)] : -1, high);
            break;
        case native::SetPedWeaponTintIndex: {
            const auto count = tintCounts.find(call.uintArg(1));
            const int32_t index = call.intArg(2);
            // An index outside 0..count-1 is ignored: a weapon with 8 tints takes 0..7, and 8
            // changes nothing.
            if (call.intArg(0) == player && count != tintCounts.end() && index >= 0 && index < count->second)
                tints[call.uintArg(1)] = index;
            break;
        }
        case native::PedWeaponComponentTintIndex: {
            const bool on =
                call.intArg(0) == player && call.uintArg(1) == weapon && attached.count(call.uintArg(2)) != 0;
            const auto colour = componentColours.find(call.uintArg(2));
            // -1 when the part is not on the player's held weapon, else its colour, 0 if none was
            // set.
            result = packInt(!on ? -1 : colour != componentColours.end() ? colour->second : 0, high);
            break;
        }
        case native::SetPedWeaponComponentTintIndex: {
            const auto count = colourCounts.find(call.uintArg(2));
            const int32_t index = call.intArg(3);
            if (call.intArg(0) == player && call.uintArg(1) == weapon && attached.count(call.uintArg(2)) != 0 &&
                count != colourCounts.end() && index >= 0 && index < count->second)
                componentColours[call.uintArg(2)] = index;
            break;
        }
        case native::ScreenSize:
            // Four bytes each go to the addresses the plugin passed.
            std::memcpy(addressOf(call, 0), &screenWidth, 4);
            std::memcpy(addressOf(call, 1), &screenHeight, 4);
            break;
        case native::TextMeasureLines:
            // A measuring hook, when set, answers from the ended text and its position; without
            // one every text has textLines lines.
            result = packInt(measureLines ? measureLines(*ended, call.floatArg(0), call.floatArg(1)) : textLines, high);
            break;
        case native::TextLineHeight:
            result = packFloat(lineHeightOf ? lineHeightOf(call.floatArg(0), call.intArg(1)) : lineHeight, high);
            break;
        case native::LastInputWasKeyboard:
            // Any group other than ReadPadGroup always reports keyboard input.
            result = packInt(call.intArg(0) != vocab::ReadPadGroup || lastInputKeyboard, high);
            break;
        case native::ControlHeld:
            result = packInt(call.intArg(0) == vocab::ReadPadGroup && controlsHeld.count(call.intArg(1)) != 0, high);
            break;
        case native::ControlJustPressed:
            result =
                packInt(call.intArg(0) == vocab::ReadPadGroup && controlsJustPressed.count(call.intArg(1)) != 0, high);
            break;
        case native::LabelExists: result = packInt(labels.count(call.texts[0]) != 0, high); break;
        case native::LabelText: {
            // A label the game lacks reads as the game's own placeholder.
            static const GameText missing{"NULL"};
            const auto label = labels.find(call.texts[0]);
            result = textPage.handOut(label != labels.end() ? label->second : missing);
            break;
        }
        case native::DlcWeaponCount: result = packInt(shop.weaponCountAnswer(), high); break;
        case native::DlcWeaponData:
            // The shop writes the record at the plugin's address, as many bytes as the native's
            // record takes.
            result = packInt(shop.fillWeapon(call.intArg(0), addressOf(call, 1), call.info->recordBytes), high);
            break;
        case native::GameLanguage: result = packInt(language, high); break;
        case native::DlcComponentCount: result = packInt(shop.componentCountAnswer(call.intArg(0)), high); break;
        case native::DlcComponentData:
            result = packInt(
                shop.fillComponent(call.intArg(0), call.intArg(1), addressOf(call, 2), call.info->recordBytes), high);
            break;
        default: break;
    }
    call.result = result;
}
