#include "src/attachments/livery_colour.h"

#include "src/attachments/component_name.h"
#include "src/attachments/liveries.h"
#include "src/attachments/messages.h"
#include "src/attachments/walk.h"
#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/input/settings.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

namespace {

// What the last look found: a camo to colour, or why there is none.
ColourFit colourFit = ColourFit::WeaponTakesNone;
// The body of the camo on, when it takes a colour.
uint32_t colouredCamo = 0;
// Its slide; 0 for a camo without one.
uint32_t colouredSlide = 0;
// The colour the game answered for the camo at the last snapshot.
int32_t wornColour = 0;

bool inRange(int32_t colour) { return colour >= 0 && colour < LiveryColourCount; }

void logColourWeapon(uint32_t weapon) {
    logText("colour on weapon ");
    logHash(weapon);
}

void logNoColour(uint32_t weapon) {
    constexpr const char* reasons[] = {": its camos take no colour", ": no livery on",
                                       ": the livery on takes no colour"};
    logColourWeapon(weapon);
    logText(reasons[static_cast<int>(colourFit)]);
    logLineEnd();
}

void logColourStep(uint32_t weapon, int32_t from, int32_t to, bool slideToo) {
    logColourWeapon(weapon);
    logText(": camo ");
    logHash(colouredCamo);
    if (slideToo) {
        logText(" and slide ");
        logHash(colouredSlide);
    }
    logText(", colour ");
    logNumber(from);
    logText(" to ");
    logNumber(to);
    logLineEnd();
}

void logColourLabel(const NumberedLabelKey& key) {
    logText("  label ");
    logGameText(key.c_str(), key.size());
    logLineEnd();
}

// What the livery worn allows (worn: nullptr for none); the camo and its slide when it takes a colour.
void findColouredCamo(const WalkEntry* worn) {
    colouredCamo = 0;
    colouredSlide = 0;
    colourFit = !weaponTakesLiveryColours() ? ColourFit::WeaponTakesNone
                : worn == nullptr           ? ColourFit::NoLivery
                : !worn->takesColour        ? ColourFit::LiveryTakesNone
                                            : ColourFit::Takes;
    if (colourFit != ColourFit::Takes) return;
    colouredCamo = worn->hash;
    colouredSlide = worn->partner;
}

// The livery walk of a select, kept here rather than on the script's stack.
Walk liveryWalk;

}  // namespace

void refreshLiveryColour(int32_t character, uint32_t weapon, const WalkEntry* worn) {
    findColouredCamo(worn);
    if (colourFit == ColourFit::Takes) wornColour = pedWeaponComponentTintIndex(character, weapon, colouredCamo);
}

bool liveryColourFits() { return colourFit == ColourFit::Takes; }

ColourMark liveryColourMark() {
    return colourFit == ColourFit::Takes ? countedMark(wornColour, LiveryColourCount) : ColourMark();
}

void stepLiveryColour() {
    // The select's lines, the language and the message go to the log together.
    const LogEvent event;
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    // Asked afresh, as the tint is: the weapon in hand may have changed since the snapshot.
    followHeldWeapon(weapon);
    buildWalk(AttachmentKind::Livery, liveryWalk);
    const OnEntry worn = findOnEntry(liveryWalk, character, weapon);
    findColouredCamo(worn.on ? &liveryWalk.entries[worn.index] : nullptr);
    if (colourFit != ColourFit::Takes) {
        logNoColour(weapon);
        if (!settings.noFitMessage) return;
        followGameLanguage();
        showStatus(noColourMessage(textLanguage, colourFit));
        return;
    }
    const int32_t from = pedWeaponComponentTintIndex(character, weapon, colouredCamo);
    const int32_t to = inRange(from) && from + 1 < LiveryColourCount ? from + 1 : 0;
    setPedWeaponComponentTintIndex(character, weapon, colouredCamo, to);
    const bool slideToo = colouredSlide != 0 && hasComponent(character, weapon, colouredSlide) != 0;
    if (slideToo) setPedWeaponComponentTintIndex(character, weapon, colouredSlide, to);
    logColourStep(weapon, from, to, slideToo);
    followGameLanguage();
    const NumberedLabelKey key = numberedLabelKey(LabelKey::WCT_C_TINT_, static_cast<uint32_t>(to));
    logColourLabel(key);
    showFinishName(key.c_str(), TextId::ColorNumbered, to + 1);
}
