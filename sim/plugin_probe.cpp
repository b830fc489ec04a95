// Built into the simulated plugin only, never into the DLL: C entry points
// through which tests look at the plugin's state and call single operations.
#include <cstdio>
#include <cstring>

#include "sim/vocabulary.h"
#include "src/attachments/added_components.h"
#include "src/attachments/catalogue.h"
#include "src/attachments/kinds.h"
#include "src/attachments/livery_colour.h"
#include "src/attachments/messages.h"
#include "src/attachments/snapshot.h"
#include "src/attachments/tint.h"
#include "src/attachments/toggle.h"
#include "src/attachments/walk.h"
#include "src/core/memory.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/menu/menu_controller.h"
#include "src/menu/menu_rows.h"
#include "src/screen/menu_line.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"
#include "src/words/texts.h"

#define PROBE extern "C" __attribute__((visibility("default")))

static_assert(vocab::AllKindCount == AttachmentKindCount, "the tests' vocabulary counts the plugin's kinds");

PROBE int32_t probeHighlightedPlace() { return highlightedPlace; }
PROBE void probeSetHighlightedPlace(int32_t place) { highlightedPlace = place; }

PROBE void probeKeyRecord(uint32_t key, uint32_t out[4]) {
    out[0] = keyTable[key].stamp.load();
    out[1] = static_cast<uint32_t>(keyTable[key].altHeld.load());
    out[2] = static_cast<uint32_t>(keyTable[key].wasDown.load());
    out[3] = static_cast<uint32_t>(keyTable[key].released.load());
}
PROBE bool probeIsKeyHeld(uint32_t key) { return isKeyHeld(key); }
PROBE bool probeTakeKeyRelease(uint32_t key) { return takeKeyRelease(key); }

PROBE uint32_t probeMenuHotkey() { return settings.menuHotkey; }
PROBE uint32_t probeSilencerHotkey() { return settings.silencerHotkey; }
PROBE bool probeSilencerToggleEnabled() { return settings.silencerToggleEnabled; }
// Every setting in the order loadSettings reads them; booleans as 0 or 1.
PROBE void probeSettingValues(uint32_t out[SettingKeyCount]) {
    const uint32_t values[SettingKeyCount] = {settings.silencerToggleEnabled,
                                              settings.menuHotkey,
                                              settings.silencerHotkey,
                                              settings.menuKeys.select,
                                              settings.menuKeys.back,
                                              settings.menuKeys.up,
                                              settings.menuKeys.down,
                                              settings.scaleWithScreen,
                                              settings.gamepad.enabled,
                                              settings.gamepad.openHold,
                                              settings.gamepad.openPress,
                                              settings.onePerKind,
                                              settings.noFitMessage,
                                              settings.cycle,
                                              settings.componentNames,
                                              settings.notSavedMessage,
                                              settings.gameLanguage,
                                              settings.discoverComponents,
                                              settings.logFile,
                                              settings.finish,
                                              settings.marksRight,
                                              settings.upgrades,
                                              settings.dimNoFit};
    std::memcpy(out, values, sizeof values);
}

// Every kind's flag from the last snapshot, by kind (AttachmentKindCount of them).
PROBE void probeAttachmentFlags(bool out[AttachmentKindCount]) { std::memcpy(out, kindOn, sizeof kindOn); }
PROBE void probeSetAttachmentFlags(const bool in[AttachmentKindCount]) { std::memcpy(kindOn, in, sizeof kindOn); }

PROBE bool probeLiveryOn() { return kindOn[kindIndex(AttachmentKind::Livery)]; }
// The muzzle's and the barrel's flags from the last snapshot, with [Menu] Upgrades.
PROBE bool probeMuzzleOn() { return kindOn[kindIndex(AttachmentKind::Muzzle)]; }
PROBE bool probeBarrelOn() { return kindOn[kindIndex(AttachmentKind::Barrel)]; }
// The livery colour row's select, and its mark from the last snapshot into out
// (size bytes, NUL-terminated; empty where the row shows the off mark).
PROBE void probeStepLiveryColour() { stepLiveryColour(); }
PROBE void probeLiveryColourMark(char* out, size_t size) { std::snprintf(out, size, "%s", liveryColourMark().c_str()); }
// The tint row's select, and its mark from the last snapshot into out (size bytes, NUL-terminated).
PROBE void probeStepTint() { stepTint(); }
PROBE void probeTintMark(char* out, size_t size) { std::snprintf(out, size, "%s", tintMark().c_str()); }

PROBE const char* probeStatusText() { return statusText.c_str(); }
// Runtime text is cut at the status text's capacity, as any text would be.
PROBE void probeShowStatus(const char* text) { showStatus(StatusText::truncated(text)); }
PROBE void probeDrawStatus() { drawStatus(); }

PROBE void probeToggleAttachment(int32_t kind) { toggleAttachment(static_cast<AttachmentKind>(kind)); }
// A select of the menu row (of the whole table, shown or not), as the menu makes it.
PROBE void probeSelectRow(int32_t row) { selectRow(row); }
PROBE void probeRefreshAttachmentFlags() { refreshAttachmentFlags(); }

PROBE void probeDrawMenuLine(const char* text, float width, float margin, float top, float indent, bool active,
                             bool title) {
    drawMenuLine(MenuText::truncated(text), nullptr, width, margin, top, indent, active, title, false);
}
// Writes the label into out (size bytes, NUL-terminated); a null mark means no flag.
PROBE void probeFormatMenuLabel(const char* caption, const char* mark, char* out, size_t size) {
    const MenuText label = formatMenuLabel(caption, mark);
    std::strncpy(out, label.c_str(), size - 1);
    out[size - 1] = '\0';
}
PROBE size_t probeScreenColumns(const char* text) { return screenColumns(text); }
// The ranges screenColumns counts two columns wide, WideRangeCount of them.
PROBE const CodeRange* probeWideCharacters() { return WideCharacters; }

// The texts as the plugin makes them in a language, each into out (size
// bytes, NUL-terminated). event: 0 attached, 1 removed, 2 nothing fits.
PROBE void probeKindMessage(int32_t language, int32_t kind, int32_t event, char* out, size_t size) {
    const StatusText message =
        kindMessage(static_cast<Language>(language), static_cast<AttachmentKind>(kind), static_cast<KindEvent>(event));
    std::snprintf(out, size, "%s", message.c_str());
}
PROBE void probeNamedMessage(int32_t language, bool attached, const char* name, char* out, size_t size) {
    std::snprintf(out, size, "%s", namedMessage(static_cast<Language>(language), attached, name).c_str());
}
PROBE void probeNotSavedMessage(int32_t language, char* out, size_t size) {
    std::snprintf(out, size, "%s", textIn(static_cast<Language>(language), TextId::SettingNotSaved));
}
PROBE void probeTintNumberMessage(int32_t language, int32_t number, char* out, size_t size) {
    std::snprintf(out, size, "%s",
                  numberedMessage(static_cast<Language>(language), TextId::TintNumbered, number).c_str());
}
PROBE void probeColourNumberMessage(int32_t language, int32_t number, char* out, size_t size) {
    std::snprintf(out, size, "%s",
                  numberedMessage(static_cast<Language>(language), TextId::ColorNumbered, number).c_str());
}
PROBE void probeNoTintsMessage(int32_t language, char* out, size_t size) {
    std::snprintf(out, size, "%s", noTintsMessage(static_cast<Language>(language)).c_str());
}
// why: 0 the weapon takes no colour, 1 no livery on, 2 the livery on takes none.
PROBE void probeNoColourMessage(int32_t language, int32_t why, char* out, size_t size) {
    std::snprintf(out, size, "%s",
                  noColourMessage(static_cast<Language>(language), static_cast<ColourFit>(why)).c_str());
}
// Row's label with its flag set to on, as the menu draws it in the language;
// the tint's and the livery colour's rows, which have no flag, with the mark
// of the last snapshot.
PROBE void probeRowLabel(int32_t language, int32_t row, bool on, char* out, size_t size) {
    const Language before = textLanguage;
    bool* const flag = rowFlag(row);
    const bool state = flag != nullptr && *flag;
    textLanguage = static_cast<Language>(language);
    if (flag != nullptr) *flag = on;
    std::snprintf(out, size, "%s", rowLabel(row).c_str());
    if (flag != nullptr) *flag = state;
    textLanguage = before;
}
PROBE int32_t probeTextLanguage() { return static_cast<int32_t>(textLanguage); }

PROBE uint32_t probeCatalogueHash(int32_t kind, size_t index) {
    return componentGroup(static_cast<AttachmentKind>(kind)).components[index].hash;
}
PROBE size_t probeCatalogueCount(int32_t kind) { return componentGroup(static_cast<AttachmentKind>(kind)).count; }
// The kind's hashes from [Components] into out (room for 32); answers how many.
PROBE size_t probeExtraComponents(int32_t kind, uint32_t out[32]) {
    const ExtraComponents& extras = extraComponents[kind];
    std::memcpy(out, extras.hashes, extras.count * sizeof extras.hashes[0]);
    return extras.count;
}

namespace {

// The walk the probes below read, built anew by each from the weapon followed last.
Walk probedWalk;

const Walk& walkOf(int32_t kind) {
    buildWalk(static_cast<AttachmentKind>(kind), probedWalk);
    return probedWalk;
}

}  // namespace

// The kind's whole walk, as toggles and the snapshot walk it: its length, and
// each entry's hash, label key (nullptr: none known) and partner (0: none).
PROBE size_t probeWalkLength(int32_t kind) { return walkOf(kind).length; }
PROBE uint32_t probeWalkHash(int32_t kind, size_t index) { return walkOf(kind).entries[index].hash; }
PROBE const char* probeWalkLabelKey(int32_t kind, size_t index) { return walkOf(kind).entries[index].labelKey; }
PROBE uint32_t probeWalkPartner(int32_t kind, size_t index) { return walkOf(kind).entries[index].partner; }
// What comes back when the kind's walk has a hash come off (a Mk II weapon's own barrel); 0 for none.
PROBE uint32_t probeWalkComesBack(int32_t kind) {
    const OwnSource* own = kindRow(static_cast<AttachmentKind>(kind)).own;
    return own != nullptr && own->comesBack != nullptr ? own->comesBack(static_cast<AttachmentKind>(kind)) : 0;
}
// The kind's hashes from the shop data into out (room for 32); answers how many.
PROBE size_t probeFoundComponents(int32_t kind, uint32_t out[32]) {
    const FoundComponents& found = foundComponents[kind];
    std::memcpy(out, found.hashes, found.count * sizeof found.hashes[0]);
    return found.count;
}

PROBE void* probeCopyBytes(void* to, const void* from, size_t count) { return copyBytes(to, from, count); }
PROBE void* probeFillBytes(void* to, int value, size_t count) { return fillBytes(to, value, count); }
