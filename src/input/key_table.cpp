#include "src/input/key_table.h"

#include "src/platform/host_api.h"

// Latest event per key code 0..254; zero until the key's first event.
KeyTable keyTable;

constexpr auto relaxed = std::memory_order_relaxed;

void onKeyboardEvent(uint32_t key, uint16_t, uint8_t, int32_t, int32_t altHeld, int32_t wasDown, int32_t released) {
    if (key >= KeySlotCount) return;
    KeyRecord& record = keyTable[key];
    record.stamp.store(GetTickCount(), relaxed);
    record.altHeld.store(altHeld, relaxed);
    record.wasDown.store(wasDown, relaxed);
    record.released.store(released, relaxed);
}

// Ages are elapsed times in unsigned 32-bit arithmetic, so they stay right
// when the tick counter wraps between the event and the query.
static bool youngerThan(uint32_t now, uint32_t stamp, uint32_t windowMs) { return now - stamp < windowMs; }

bool isKeyHeld(uint32_t key) {
    // Menu keys come from the settings file: a code with no slot is a button with no key.
    if (key >= KeySlotCount) return false;
    const uint32_t now = GetTickCount();
    const KeyRecord& record = keyTable[key];
    const uint32_t stamp = record.stamp.load(relaxed);
    if (!youngerThan(now, stamp, HeldWindowMs) || record.released.load(relaxed) != 0) return false;
    // An untouched or taken record (all zero) is never a held key, whatever the clock says.
    return stamp != 0 || record.altHeld.load(relaxed) != 0 || record.wasDown.load(relaxed) != 0;
}

bool takeKeyRelease(uint32_t key) {
    if (key >= KeySlotCount) return false;
    const uint32_t now = GetTickCount();
    const KeyRecord& record = keyTable[key];
    const uint32_t stamp = record.stamp.load(relaxed);
    if (!youngerThan(now, stamp, ReleaseWindowMs) || record.released.load(relaxed) == 0) return false;
    clearKey(key);
    return true;
}

void clearKey(uint32_t key) {
    KeyRecord& record = keyTable[key];
    record.stamp.store(0, relaxed);
    record.altHeld.store(0, relaxed);
    record.wasDown.store(0, relaxed);
    record.released.store(0, relaxed);
}
