// Which kinds of attachment the held weapon carries, for the menu's marks.
#pragma once

// What the last snapshot found on the held weapon; one addressable byte each,
// because the menu rows point at them one by one.
extern bool silencerOn;
extern bool magazineOn;
extern bool gripOn;
extern bool flashlightOn;
extern bool scopeOn;
// Any livery found on the held weapon at the last snapshot, with [Menu] Finish.
extern bool liveryOn;
// Any muzzle part and any barrel of the walk, with [Menu] Upgrades.
extern bool muzzleOn;
extern bool barrelOn;

// Asks the host afresh and writes the attachment flags; with [Menu] Finish
// also the livery's, the tint the weapon wears and its camo's colour; with
// [Menu] Upgrades the muzzle's and the barrel's.
void refreshAttachmentFlags();
