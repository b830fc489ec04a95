// The one status message, centred on screen for 2500 ms after each post.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/core/fixed_text.h"

constexpr uint32_t StatusLifetimeMs = 2500;

// The most of a component's name a message takes from the game's text, in bytes.
constexpr size_t LongestComponentName = 47;
// The longest message of the toggles: the longest name and " Attached" (the
// kinds' own messages, "No Extended Magazine For This Weapon" at most, are shorter).
constexpr size_t LongestStatus = LongestComponentName + sizeof(" Attached") - 1;
using StatusText = FixedText<LongestStatus>;

extern StatusText statusText;
extern uint32_t statusPostedAt;
extern bool statusShowing;

// Replaces the message and restarts its time.
void showStatus(StatusText text);
// Draws the message on this frame if its time is not up.
void drawStatus();
