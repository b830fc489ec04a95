/*
 * Turns each log event into lines built from log_file's parts and closed by logLineEnd.
 * logSessionStart and logSessionEnd open a LogEvent of their own, so their lines reach the file
 * when they return; the other functions open none and rely on a LogEvent the caller holds, outside
 * which log_file drops every part.
 */
#include "src/core/log_events.h"

#include "src/attachments/extra_components.h"
#include "src/attachments/found_components.h"
#include "src/core/log_file.h"
#include "src/input/settings.h"

namespace {

// One count the host answered, and how many of them the plugin asks when it bounds them.
void logCount(int32_t answered, int32_t asked, const char* what) {
    // For example, answered 300 and asked 256 give "the host counts 300 shop weapons, 256 asked";
    // with both at 40 the line stops after "shop weapons".
    logText("the host counts ");
    logNumber(answered);
    logText(what);
    if (asked == answered) return;
    logText(", ");
    logNumber(asked);
    logText(" asked");
}

}  // namespace

void logSessionStart() {
    // Its destructor ends the event after the last logLineEnd, so all these lines go to the file
    // in one write.
    const LogEvent event;
    logText("Brassfit " BRASSFIT_VERSION);
    logLineEnd();
    // One line per setting, such as "setting [Log] File=1", in the order settingValue indexes
    // them.
    for (size_t index = 0; index < SettingKeyCount; ++index) {
        const SettingValue setting = settingValue(index);
        logText("setting [");
        logText(setting.section);
        logText("] ");
        logText(setting.key);
        logText("=");
        logNumber(setting.value);
        logLineEnd();
    }
    logText("extra hashes");
    for (size_t kind = 0; kind < AttachmentKindCount; ++kind) {
        // All kinds share one line: a space before the first, a comma before each later one.
        logText(kind == 0 ? " " : ", ");
        logText(kindKeyStem(static_cast<AttachmentKind>(kind)));
        logText(" ");
        logNumber(static_cast<int64_t>(extraComponents[kind].count));
    }
    logLineEnd();
}

void logSessionEnd() {
    const LogEvent event;
    logText("unload");
    logLineEnd();
}

void logToggle(AttachmentKind kind, uint32_t weapon) {
    logText("toggle ");
    logText(kindKeyStem(kind));
    logText(" on weapon ");
    logHash(weapon);
    logLineEnd();
}

void logAsked(uint32_t hash, bool takes, bool on) {
    logText("  ask ");
    logHash(hash);
    // "on" is printed only when the weapon takes the hash, since it is not asked otherwise.
    logText(takes ? (on ? ": takes yes, on yes" : ": takes yes, on no") : ": takes no");
    logLineEnd();
}

void logSwitched(uint32_t hash, bool given) {
    logText(given ? "  give " : "  remove ");
    logHash(hash);
    logLineEnd();
}

void logLanguage(int32_t answered, bool taken) {
    logText("  language ");
    logNumber(answered);
    // Without the note, a line shows the id exactly as the host answered it.
    if (!taken) logText(", an id the game does not have: 0");
    logLineEnd();
}

void logMessage(const char* text) {
    logText("  message ");
    // The bound only stops the read at the message's NUL or LogBound bytes; a line too long for
    // the buffer is dropped by log_file.
    logGameText(text, LogBound);
    logLineEnd();
}

void logLookup(uint32_t weapon, int32_t weaponCount, int32_t asked) {
    logText("lookup weapon ");
    logHash(weapon);
    logText(": ");
    logCount(weaponCount, asked, " shop weapons");
    logLineEnd();
}

void logShopIndex(int32_t index, int32_t componentCount, int32_t asked) {
    // Any negative index, not just -1, is reported as absent.
    if (index < 0) {
        logText("  not in the shop data");
    } else {
        logText("  at index ");
        logNumber(index);
        logText(": ");
        logCount(componentCount, asked, " components");
    }
    logLineEnd();
}

void logShopRecord(int32_t component, uint32_t hash, const char* labelKey, const char* kind, const char* why) {
    logText("  component ");
    logNumber(component);
    if (labelKey == nullptr) {
        logText(": no record");
    } else {
        logText(": ");
        logHash(hash);
        logText(" ");
        logGameText(labelKey, LabelKeySize);
        // A kept record is followed by its kind name, a skipped one by the reason; kind decides
        // which.
        logText(kind != nullptr ? " kept, " : " skipped, ");
        logText(kind != nullptr ? kind : why);
    }
    logLineEnd();
}

void logRefusedWrite(const char* section, const char* key, const char* value, const char* fileName) {
    logText("write [");
    logText(section);
    logText("] ");
    logText(key);
    logText("=\"");
    logText(value);
    logText("\" to ");
    logText(fileName);
    logText(" answered 0");
    logLineEnd();
}
