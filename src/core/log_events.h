// What Brassfit.log says, event by event (log_file.h makes the lines and
// writes them). Each function writes one line into the event being made;
// with the log off, or outside an event, it does nothing.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/catalogue.h"

// At load, an event of its own: "Brassfit <version>", every key as the
// plugin holds it, and how many extra hashes each kind took.
void logSessionStart();
// At unload, an event of its own: the session ended.
void logSessionEnd();

// A toggle: the kind and the held weapon, each hash asked with its answers
// (on is asked only of a hash the weapon takes), each give and remove.
void logToggle(AttachmentKind kind, uint32_t weapon);
void logAsked(uint32_t hash, bool takes, bool on);
void logSwitched(uint32_t hash, bool given);

// The game's language, in the event that asks it: the id the game answered,
// and whether the texts took it (an id the game does not have gives 0).
void logLanguage(int32_t answered, bool taken);

// A status message as it is posted.
void logMessage(const char* text);

// A shop-data lookup: the weapon and the count of weapons the host answered
// (asked is how many the plugin looks at), then where the weapon is and the
// count of its components, then each of those records.
void logLookup(uint32_t weapon, int32_t weaponCount, int32_t asked);
// index -1: the weapon is not in the shop data.
void logShopIndex(int32_t index, int32_t componentCount, int32_t asked);
// A record read: kept (kind is its kind) or skipped for why; labelKey
// nullptr: the host did not fill the record.
void logShopRecord(int32_t component, uint32_t hash, const char* labelKey, const char* kind, const char* why);

// A write of the settings file that answered 0.
void logRefusedWrite(const char* section, const char* key, const char* value, const char* fileName);
