#include "src/input/key_table.h"

#include "src/platform/host_api.h"

// Latest event per key code 0..254; zero until the key's first event.
KeyTable keyTable;

void onKeyboardEvent(uint32_t key, uint16_t, uint8_t, int32_t, int32_t altHeld, int32_t wasDown, int32_t released) {
    if (key >= KeySlotCount) return;
    KeyRecord& record = keyTable[key];
    record.stamp.store(GetTickCount());
    record.altHeld.store(altHeld);
    record.wasDown.store(wasDown);
    record.released.store(released);
}

// Ages are elapsed times in unsigned 32-bit arithmetic, so they stay right
// when the tick counter wraps between the event and the query.
static bool youngerThan(uint32_t now, uint32_t stamp, uint32_t windowMs) { return now - stamp < windowMs; }

bool isKeyHeld(uint32_t key) {
    // Menu keys come from the settings file: a code with no slot is a button with no key.
    if (key >= KeySlotCount) return false;
    const uint32_t now = GetTickCount();
    const KeyRecord& record = keyTable[key];
    const uint32_t stamp = record.stamp.load();
    if (!youngerThan(now, stamp, HeldWindowMs) || record.released.load() != 0) return false;
    // An untouched or taken record (all zero) is never a held key, whatever the clock says.
    return stamp != 0 || record.altHeld.load() != 0 || record.wasDown.load() != 0;
}

bool takeKeyRelease(uint32_t key) {
    if (key >= KeySlotCount) return false;
    const uint32_t now = GetTickCount();
    const KeyRecord& record = keyTable[key];
    const uint32_t stamp = record.stamp.load();
    if (!youngerThan(now, stamp, ReleaseWindowMs) || record.released.load() == 0) return false;
    clearKey(key);
    return true;
}

void clearKey(uint32_t key) {
    KeyRecord& record = keyTable[key];
    record.stamp.store(0);
    record.altHeld.store(0);
    record.wasDown.store(0);
    record.released.store(0);
}
