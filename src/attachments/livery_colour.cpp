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

// Why the last look found no camo to colour, in the order the reasons are
// weighed and as ColourRefusal names them; Colours when it found one.
enum class ColourState { WeaponTakesNone, NoLivery, LiveryTakesNone, Colours };
static_assert(static_cast<int>(ColourState::LiveryTakesNone) == static_cast<int>(ColourRefusal::Livery),
              "a state without a camo is its refusal");

// What the last snapshot found.
ColourState colourState = ColourState::WeaponTakesNone;
// The body of the camo on, when it takes a colour.
uint32_t colouredCamo = 0;
// Its slide; 0 for a camo without one.
uint32_t colouredSlide = 0;
// The colour the game answered for the camo at the last snapshot.
int32_t wornColour = 0;

bool inRange(int32_t colour) { return colour >= 0 && colour < LiveryColours; }

void logColourWeapon(uint32_t weapon) {
    logText("colour on weapon ");
    logHash(weapon);
}

void logNoColour(uint32_t weapon) {
    constexpr const char* reasons[] = {": its camos take no colour", ": no livery on",
                                       ": the livery on takes no colour"};
    logColourWeapon(weapon);
    logText(reasons[static_cast<int>(colourState)]);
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

// The walk's index of the livery worn; the walk's length for none. Past
// the weapon's own, a hash is asked whether the weapon takes it first, and
// none has a slide.
size_t wornLivery(int32_t character, uint32_t weapon) {
    const size_t own = ownLength(AttachmentKind::Livery);
    const size_t length = walkLength(AttachmentKind::Livery);
    for (size_t i = 0; i < length; ++i) {
        const uint32_t component = walkHash(AttachmentKind::Livery, i);
        if (i >= own && weaponTakesComponent(weapon, component) == 0) continue;
        if (hasComponent(character, weapon, component) != 0) return i;
        const uint32_t slide = walkPartner(AttachmentKind::Livery, i);
        if (slide != 0 && hasComponent(character, weapon, slide) != 0) return i;
    }
    return length;
}

// What the livery worn at walk index `worn` allows; the camo and its slide when it takes a colour.
void findColouredCamo(size_t worn) {
    colouredCamo = 0;
    colouredSlide = 0;
    if (!weaponTakesLiveryColours()) {
        colourState = ColourState::WeaponTakesNone;
        return;
    }
    if (worn >= walkLength(AttachmentKind::Livery)) {
        colourState = ColourState::NoLivery;
        return;
    }
    if (worn >= ownLength(AttachmentKind::Livery) || !weaponLiveryTakesColour(worn)) {
        colourState = ColourState::LiveryTakesNone;
        return;
    }
    colourState = ColourState::Colours;
    colouredCamo = walkHash(AttachmentKind::Livery, worn);
    colouredSlide = walkPartner(AttachmentKind::Livery, worn);
}

}  // namespace

bool refreshLiveryColour(int32_t character, uint32_t weapon) {
    const size_t worn = wornLivery(character, weapon);
    findColouredCamo(worn);
    if (colourState == ColourState::Colours) wornColour = pedWeaponComponentTintIndex(character, weapon, colouredCamo);
    return worn != walkLength(AttachmentKind::Livery);
}

ColourMark liveryColourMark() {
    return colourState == ColourState::Colours ? countedMark(wornColour, LiveryColours) : ColourMark();
}

void stepLiveryColour() {
    // The select's lines, the language and the message go to the log together.
    const LogEvent event;
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    // Asked afresh, as the tint is: the weapon in hand may have changed since the snapshot.
    followHeldWeapon(weapon);
    findColouredCamo(wornLivery(character, weapon));
    if (colourState != ColourState::Colours) {
        logNoColour(weapon);
        if (!settings.noFitMessage) return;
        followGameLanguage();
        showStatus(noColourMessage(textLanguage, static_cast<ColourRefusal>(colourState)));
        return;
    }
    const int32_t from = pedWeaponComponentTintIndex(character, weapon, colouredCamo);
    const int32_t to = inRange(from) && from + 1 < LiveryColours ? from + 1 : 0;
    setPedWeaponComponentTintIndex(character, weapon, colouredCamo, to);
    const bool slideToo = colouredSlide != 0 && hasComponent(character, weapon, colouredSlide) != 0;
    if (slideToo) setPedWeaponComponentTintIndex(character, weapon, colouredSlide, to);
    logColourStep(weapon, from, to, slideToo);
    followGameLanguage();
    const NumberedLabelKey key = numberedLabelKey("WCT_C_TINT_", static_cast<uint32_t>(to));
    logColourLabel(key);
    showFinishName(key.c_str(), TextId::ColorNumbered, to + 1);
}
