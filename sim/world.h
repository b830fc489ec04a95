// The small game world both simulated hosts answer natives from. Free of any OS interface so
// that the native host and the Windows stand-in host share it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/native_call.h"
#include "sim/native_table.h"
#include "sim/shop_data.h"
#include "sim/text_commands.h"
#include "sim/vocabulary.h"

// What the game holds under one text label, as labelText hands it out.
struct GameText {
    std::string text;           // UTF-8, in whatever language the game is set to
    bool null = false;          // labelText answers 0 instead of an address
    bool unterminated = false;  // no NUL after the text: readable memory ends with its last byte
};

// The game's text labels of the components' and finishes' names in the
// language of that id (sim/data/component_names.tsv, finish_names.tsv), in
// English for an id the game does not have.
std::map<std::string, GameText> gameLabels(int32_t language);

// Where labelText hands the game's texts out: the host's page, above 4 GB,
// with no readable byte after it. Each text ends at the page's end and is
// scribbled over at the next call, since the game promises it no longer.
// Without a page the texts come from a string of its own. The page is the
// placing host's: a world copied from another has none, and one assigned
// from another keeps its own.
class TextPage {
public:
    TextPage() = default;
    TextPage(const TextPage&) {}
    TextPage& operator=(const TextPage&) { return *this; }

    void place(char* bytes, size_t size) {
        bytes_ = bytes;
        size_ = size;
    }
    // The address of the text, placed where the plugin may read it now; 0 for a null one.
    uint64_t handOut(const GameText& label);
    // Overwrites the text handed out last, if any.
    void scribble();

private:
    char* bytes_ = nullptr;
    size_t size_ = 0;
    char* handedOut_ = nullptr;  // the last text's bytes in the page
    size_t handedOutSize_ = 0;   // and how many, its NUL not counted
    std::string own_;            // the text handed out without a page
};

// The slots hold() puts a weapon's livery bodies and slides in, and a Mk II
// weapon's muzzle parts, which share theirs with every silencer (a brake sits
// where the silencer does), and its barrels, its own and the heavy one.
inline constexpr uint32_t LiveryBodySlot = 1000, LiverySlideSlot = 1001;
inline constexpr uint32_t MuzzleSlot = 1002, BarrelSlot = 1003;

// The tint counts of the game's data, by weapon.
std::map<uint32_t, int32_t> dataTintCounts();
// The colour counts of the game's data (livery_colours.tsv), by camo component.
std::map<uint32_t, int32_t> dataColourCounts();

struct World {
    int32_t player = 0x2A01;
    uint32_t weapon = vocab::DefaultWeapon;
    std::set<uint32_t> accepted;  // components the held weapon takes
    std::set<uint32_t> attached;  // components on the held weapon
    // Components that share a slot on the weapon, by slot number: as on the
    // host, a give takes the slot's other components off. A component with
    // no slot here replaces nothing.
    std::map<uint32_t, uint32_t> slotOf;
    // Each weapon's tint count as the host answers it: the game's data
    // (sim/data/tints.tsv) unless told otherwise, 0 for a weapon it lacks.
    std::map<uint32_t, int32_t> tintCounts = dataTintCounts();
    // The tint each of the player's weapons wears: 0 until one is set. The
    // host takes a set only inside the weapon's count; another character's
    // weapons answer -1.
    std::map<uint32_t, int32_t> tints;
    // How many colours the host takes for each camo component: the game's
    // data (sim/data/livery_colours.tsv) unless told otherwise, none for any
    // other component.
    std::map<uint32_t, int32_t> colourCounts = dataColourCounts();
    // The colour of each component on the held weapon, as the host answers
    // it: a give sets 0, and a component that comes off forgets its colour
    // (one put on without a give wears 0). The host takes a set only inside
    // the component's count; a component not on, another character or
    // another weapon answers -1. Any value set here is answered as it is.
    std::map<uint32_t, int32_t> componentColours;
    // The held weapon's own barrel, which comes back on when the heavy one
    // comes off; 0 but after hold() of a weapon that has one.
    uint32_t ownBarrel = 0;
    // Whether the host puts the own barrel back itself, as the game's data
    // says it does; a host that leaves the gun bare shows whether the plugin
    // gives it back.
    bool ownBarrelComesBack = true;
    int32_t screenWidth = 1920;
    int32_t screenHeight = 1080;
    int32_t textLines = 1;
    float lineHeight = 0.0287f;
    // Optional text metrics (e.g. a renderer's); when unset the constants above answer.
    std::function<int32_t(const TextCommand&, float x, float y)> measureLines;
    std::function<float(float scale, int32_t font)> lineHeightOf;
    // The controller, as the control natives report it for pad group 2 (the
    // one the plugin reads); every other group reads as keyboard, nothing held.
    bool lastInputKeyboard = true;
    std::set<int32_t> controlsHeld;
    std::set<int32_t> controlsJustPressed;  // cleared when a frame ends: "just" is one frame
    // Fills the high half of every result slot so a reader of more than the low 32 bits shows up.
    uint32_t resultHighBits = 0xA5A5A5A5u;
    // What the language native answers: 0 american .. 12 chinesesimp.
    int32_t language = 0;
    // The game's text labels by key; labelExists answers 0 for a key not here.
    std::map<std::string, GameText> labels = gameLabels(0);
    TextPage textPage;
    // The game's shop data of add-on weapons; empty unless told otherwise.
    ShopData shop;

    // Answers one call: fills out-parameters, updates the world, sets call.result.
    void answer(NativeCall& call);
    // Sets the game's language, its component names with it.
    void setLanguage(int32_t id) {
        language = id;
        labels = gameLabels(id);
    }
    // Puts the component on, taking off what shares its slot.
    void give(uint32_t component);
    // Takes the component off; the heavy barrel's going puts the own one back.
    void remove(uint32_t component);
    // Puts the weapon in the player's hand as the game's data has it: it
    // takes its liveries (sim/data/liveries.tsv), the bodies sharing one
    // slot and the slides another, none of them on; a Mk II weapon its
    // muzzle parts (sim/data/upgrades.tsv), in one slot with every silencer
    // the tests know of, and its heavy barrel, in one slot with its own
    // barrel, which it takes too and which alone is on (the gun shop never
    // offers that one). Nothing else: no data file says which silencer a
    // weapon takes, so a test accepts that one itself.
    void hold(uint32_t weapon);
    // What the host does when a frame is over.
    void endFrame() { controlsJustPressed.clear(); }

    TextDecoder pending;  // the text command being built, followed call by call
};

// Whether the host acts on the call at all: a native it knows, given all
// its arguments (checkCall may still find fault with their values).
bool hostActsOn(const NativeCall& call);

// Problems the host saw: unknown hashes, wrong argument counts, non-finite floats.
std::vector<std::string> checkCall(const NativeCall& call);
