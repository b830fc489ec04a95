// The one status message, centred on screen for 2500 ms after each post.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/core/fixed_text.h"

constexpr uint32_t StatusLifetimeMs = 2500;

// The most of a component's name a message takes from the game's text, in bytes.
constexpr size_t LongestComponentName = 47;
// The longest message, in any language: what one text component of the host
// is known to carry. A named form's own words have what the longest name leaves.
constexpr size_t LongestStatus = 99;
using StatusText = FixedText<LongestStatus>;

extern StatusText statusText;
extern uint32_t statusPostedAt;
extern bool statusShowing;

// Replaces the message and restarts its time.
void showStatus(StatusText text);
// Draws the message on this frame if its time is not up.
void drawStatus();
