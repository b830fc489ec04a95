// What the script loop and the menu share: the navigation sound and the end
// of every frame, wherever the frame was drawn.
#pragma once

// The navigation sound, played on opening the menu and on each menu action.
void menuBeep();
// Toggles the silencer when its hotkey is enabled and was just released.
void serveSilencerHotkey();
// The end of every frame, in the script loop and in the menu: the status
// message, the silencer hotkey, then scriptWait(0).
void finishFrame();
