#include "src/attachments/toggle.h"

#include "src/attachments/component_name.h"
#include "src/attachments/kinds.h"
#include "src/attachments/messages.h"
#include "src/attachments/walk.h"
#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/input/settings.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

namespace {

// A toggle's lines: the kind and the held weapon, each hash asked with its
// answers (on is asked only of a hash the weapon takes), each give and remove.
void logToggle(AttachmentKind kind, uint32_t weapon) {
    logText("toggle ");
    logText(kindRow(kind).keyStem);
    logText(" on weapon ");
    logHash(weapon);
    logLineEnd();
}

void logAsked(uint32_t hash, bool takes, bool on) {
    logText("  ask ");
    logHash(hash);
    logText(takes ? (on ? ": takes yes, on yes" : ": takes yes, on no") : ": takes no");
    logLineEnd();
}

// A partner is asked only when its hash is not on.
void logPartnerAsked(uint32_t partner, bool on) {
    logText("  ask ");
    logHash(partner);
    logText(on ? " with it: on yes" : " with it: on no");
    logLineEnd();
}

// The weapon's own part that comes back after a removal (a Mk II's barrel).
void logComesBackAsked(uint32_t comesBack, bool on) {
    logText("  ask ");
    logHash(comesBack);
    logText(on ? " of its own: on yes" : " of its own: on no");
    logLineEnd();
}

void logSwitched(uint32_t hash, bool given) {
    logText(given ? "  give " : "  remove ");
    logHash(hash);
    logLineEnd();
}

// The walk of the kind being toggled, kept here rather than on the script's stack.
Walk walk;

// The message after the walk's entry at index went on (or came off), in the
// language followed first: with [Messages] Names, the game's name for it,
// asked right after the switch; the kind's own words when there is no name
// to be had.
void postSwitched(size_t index, bool attached) {
    followGameLanguage();
    const char* labelKey = settings.componentNames ? walk.entries[index].labelKey : nullptr;
    const ComponentName name = labelKey != nullptr ? gameComponentName(labelKey) : ComponentName();
    if (name.size() == 0) {
        showStatus(kindMessage(textLanguage, walk.kind, attached ? KindEvent::Attached : KindEvent::Removed));
        return;
    }
    showStatus(namedMessage(textLanguage, attached, name.c_str()));
}

void giveEntry(size_t index, int32_t character, uint32_t weapon) {
    const WalkEntry& entry = walk.entries[index];
    giveComponent(character, weapon, entry.hash);
    logSwitched(entry.hash, true);
    // The partner goes on only where the game says the weapon takes it, as every give does.
    if (entry.partner != 0 && weaponTakesComponent(weapon, entry.partner) != 0) {
        giveComponent(character, weapon, entry.partner);
        logSwitched(entry.partner, true);
    }
    postSwitched(index, true);
}

// What comes back after a removal is asked only then, and given only when it is not on.
void giveBackWhatComesBack(const WalkEntry& entry, int32_t character, uint32_t weapon) {
    if (entry.comesBack == 0) return;
    const bool on = hasComponent(character, weapon, entry.comesBack) != 0;
    logComesBackAsked(entry.comesBack, on);
    if (on) return;
    giveComponent(character, weapon, entry.comesBack);
    logSwitched(entry.comesBack, true);
}

void removeEntry(size_t index, int32_t character, uint32_t weapon) {
    const WalkEntry& entry = walk.entries[index];
    removeComponent(character, weapon, entry.hash);
    logSwitched(entry.hash, false);
    if (entry.partner != 0) {
        removeComponent(character, weapon, entry.partner);
        logSwitched(entry.partner, false);
    }
    giveBackWhatComesBack(entry, character, weapon);
    postSwitched(index, false);
}

// Every hash switched on its own state; the walk never stops early. Answers
// whether the weapon took any hash of the kind.
bool switchEachHash(int32_t character, uint32_t weapon) {
    bool anyAccepted = false;
    for (size_t i = 0; i < walk.length; ++i) {
        const uint32_t component = walk.entries[i].hash;
        if (weaponTakesComponent(weapon, component) == 0) {
            logAsked(component, false, false);
            continue;
        }
        anyAccepted = true;
        const bool on = hasComponent(character, weapon, component) != 0;
        logAsked(component, true, on);
        if (on) removeEntry(i, character, weapon);
        else giveEntry(i, character, weapon);
    }
    return anyAccepted;
}

// What the whole walk answered, asked before anything changes, since on the
// host a give replaces whatever shares its slot.
struct WalkAnswers {
    size_t length;
    bool accepted[LongestWalk];
    bool on[LongestWalk];
    size_t firstAccepted;  // length when the weapon takes none
    size_t lastOn;         // length when none is on
};

void askWholeWalk(int32_t character, uint32_t weapon, WalkAnswers& answers) {
    answers.length = walk.length;
    answers.firstAccepted = answers.length;
    answers.lastOn = answers.length;
    for (size_t i = 0; i < answers.length; ++i) {
        const uint32_t component = walk.entries[i].hash;
        answers.accepted[i] = weaponTakesComponent(weapon, component) != 0;
        const bool on = answers.accepted[i] && hasComponent(character, weapon, component) != 0;
        logAsked(component, answers.accepted[i], on);
        const uint32_t partner = walk.entries[i].partner;
        answers.on[i] = on;
        if (answers.accepted[i] && !on && partner != 0) {
            answers.on[i] = hasComponent(character, weapon, partner) != 0;
            logPartnerAsked(partner, answers.on[i]);
        }
        if (answers.accepted[i] && answers.firstAccepted == answers.length) answers.firstAccepted = i;
        if (answers.on[i]) answers.lastOn = i;
    }
}

// Every accepted hash that is on comes off, in walk order.
void removeEveryOn(const WalkAnswers& answers, int32_t character, uint32_t weapon) {
    for (size_t i = 0; i < answers.length; ++i)
        if (answers.on[i]) removeEntry(i, character, weapon);
}

// Whatever of the kind is on comes off; if nothing is on, only the first
// accepted hash goes on.
bool switchKindAsOne(int32_t character, uint32_t weapon) {
    WalkAnswers answers;
    askWholeWalk(character, weapon, answers);
    if (answers.lastOn != answers.length) removeEveryOn(answers, character, weapon);
    else if (answers.firstAccepted != answers.length) giveEntry(answers.firstAccepted, character, weapon);
    return answers.firstAccepted != answers.length;
}

// One step along the accepted hashes: none → the first → the next → ... →
// the last → none. With several on, all come off and the step goes on from
// the last of them.
bool stepThroughKind(int32_t character, uint32_t weapon) {
    WalkAnswers answers;
    askWholeWalk(character, weapon, answers);
    size_t next = answers.firstAccepted;
    if (answers.lastOn != answers.length) {
        removeEveryOn(answers, character, weapon);
        next = answers.lastOn + 1;
        while (next < answers.length && !answers.accepted[next]) ++next;
    }
    if (next != answers.length) giveEntry(next, character, weapon);
    return answers.firstAccepted != answers.length;
}

}  // namespace

void toggleAttachment(AttachmentKind kind) {
    // The lookup a new weapon brings and the toggle go to the log together.
    const LogEvent event;
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    followHeldWeapon(weapon);
    buildWalk(kind, walk);
    logToggle(kind, weapon);
    const bool anyAccepted = kindSteps(kind)       ? stepThroughKind(character, weapon)
                             : settings.onePerKind ? switchKindAsOne(character, weapon)
                                                   : switchEachHash(character, weapon);
    // Without the word a toggle on a weapon that takes nothing of the kind
    // looks to the player exactly like a plugin that does not work.
    if (!anyAccepted && settings.noFitMessage) {
        followGameLanguage();
        showStatus(kindMessage(textLanguage, kind, KindEvent::NoFit));
    }
}
