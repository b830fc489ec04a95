// The one status message, centred on screen for 2500 ms after each post.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t StatusLifetimeMs = 2500;

extern std::string statusText;
extern uint32_t statusPostedAt;
extern bool statusShowing;

// Replaces the message and restarts its time.
void showStatus(std::string text);
// Draws the message on this frame if its time is not up.
void drawStatus();
