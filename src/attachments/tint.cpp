#include "src/attachments/tint.h"

#include "src/attachments/component_name.h"
#include "src/attachments/messages.h"
#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/input/settings.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

namespace {

// The weapon counted last.
uint32_t countedWeapon = 0;
// Whether any weapon was counted since load.
bool anyCounted = false;
// The count the game answered for it; 0 for the unarmed hand, which is not asked.
int32_t answeredCount = 0;
// Its tints as the plugin takes them: 0 for none (a count of 1 or less), at most MostTints.
int32_t tintCount = 0;
// The tint it wore at the last snapshot, as the game answered.
int32_t wornTint = 0;

void countTints(uint32_t weapon) {
    if (anyCounted && weapon == countedWeapon) return;
    anyCounted = true;
    countedWeapon = weapon;
    answeredCount = weapon == UnarmedHand ? 0 : weaponTintCount(weapon);
    tintCount = answeredCount <= 1 ? 0 : answeredCount > MostTints ? MostTints : answeredCount;
}

bool inRange(int32_t index) { return index >= 0 && index < tintCount; }

using TintLabelKey = NumberedLabelKey;

// The key of the label that names tint index, by the count it goes with:
// empty where the game has none (index 32 of 33, another count).
TintLabelKey tintLabelKey(int32_t index) {
    const LabelKey stem = tintCount == 8                   ? LabelKey::WM_TINT
                          : tintCount == 33 && index <= 31 ? LabelKey::WCT_TINT_
                          : tintCount == 7                 ? LabelKey::RWT_TINT
                                                           : LabelKey::None;
    return stem != LabelKey::None ? numberedLabelKey(stem, static_cast<uint32_t>(index)) : TintLabelKey();
}

// A select's lines: the weapon, its count (and how many of it the plugin
// takes), the tint it wore and the one put on, then the label asked.
void logTintCount(uint32_t weapon) {
    logText("tint on weapon ");
    logHash(weapon);
    if (weapon == UnarmedHand) {
        logText(": the unarmed hand");
        return;
    }
    logText(": the host counts ");
    logNumber(answeredCount);
    if (tintCount != 0 && tintCount != answeredCount) {
        logText(", ");
        logNumber(tintCount);
        logText(" taken");
    }
}

void logNoTints(uint32_t weapon) {
    logTintCount(weapon);
    logText(", no tints");
    logLineEnd();
}

void logTintStep(uint32_t weapon, int32_t from, int32_t to) {
    logTintCount(weapon);
    logText(", index ");
    logNumber(from);
    logText(" to ");
    logNumber(to);
    logLineEnd();
}

void logTintLabel(const TintLabelKey& key) {
    if (key.size() == 0) {
        logText("  no label for this tint");
    } else {
        logText("  label ");
        logGameText(key.c_str(), key.size());
    }
    logLineEnd();
}

}  // namespace

void refreshTint(int32_t character, uint32_t weapon) {
    countTints(weapon);
    wornTint = tintCount != 0 ? pedWeaponTintIndex(character, weapon) : 0;
}

bool tintFits() { return tintCount != 0; }

TintMark tintMark() { return tintCount != 0 ? countedMark(wornTint, tintCount) : TintMark(); }

void stepTint() {
    // The select's lines, the language and the message go to the log together.
    const LogEvent event;
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    countTints(weapon);
    if (tintCount == 0) {
        logNoTints(weapon);
        if (settings.noFitMessage) {
            followGameLanguage();
            showStatus(noTintsMessage(textLanguage));
        }
        return;
    }
    const int32_t from = pedWeaponTintIndex(character, weapon);
    const int32_t to = inRange(from) && from + 1 < tintCount ? from + 1 : 0;
    setPedWeaponTintIndex(character, weapon, to);
    logTintStep(weapon, from, to);
    followGameLanguage();
    const TintLabelKey key = tintLabelKey(to);
    logTintLabel(key);
    showFinishName(key.c_str(), TextId::TintNumbered, to + 1);
}
