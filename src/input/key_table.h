// The latest keyboard event of every virtual-key code below 255, written by
// the host's keyboard handler and polled by the script.
#pragma once

#include <stdint.h>

#include "src/core/compiler.h"

// One key's latest event. The handler may run on another thread than the
// script, so every field is a whole-word atomic (relaxed: no order between
// fields is relied on). A record of all zeros is a key with no event yet, or
// one whose release was taken.
struct KeyRecord {
    RelaxedAtomic<uint32_t> stamp;    // GetTickCount when the event arrived
    RelaxedAtomic<int32_t> altHeld;   // host's Alt flag; kept, never consulted
    RelaxedAtomic<int32_t> wasDown;   // host's already-down flag; kept, never consulted
    RelaxedAtomic<int32_t> released;  // non-zero when the key went up
};

constexpr uint32_t KeySlotCount = 255;
constexpr uint32_t HeldWindowMs = 5000;
constexpr uint32_t ReleaseWindowMs = 100;

using KeyTable = KeyRecord[KeySlotCount];
extern KeyTable keyTable;

// The handler registered with ScriptHookV.
void onKeyboardEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                     int32_t wasDown, int32_t released);

// Down and under 5000 ms old. Any key; 255 or more is never held.
bool isKeyHeld(uint32_t key);
// Released under 100 ms ago; clears the record when it answers true. Any key.
bool takeKeyRelease(uint32_t key);
// Zeros one record. key must be below 255.
void clearKey(uint32_t key);
