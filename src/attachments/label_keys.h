// The keys of the game's text labels the plugin names things by, each once,
// in one block made at compile time (as the texts are): a source holds a
// key as a one-byte LabelKey, and asks its text here. Beside them, the
// stems the shop data's rules match and the numbered keys (tints, camo
// colours) are made from. A key the shop data gave at run time is a copy of
// the record's bytes (added_components.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class LabelKey : uint8_t {
    // Silencers, magazines, grips, flashlights, scopes.
    WCT_SUPP,
    WCT_CLIP2,
    WCT_CLIP_DRM,
    WCT_CLIP_BOX,
    WCT_GRIP,
    WCT_FLASH,
    WCT_HOLO,
    WCT_SCOPE_MAC,
    WCT_SCOPE_MED,
    WCT_SCOPE_SML,
    WCT_SCOPE_LRG,
    WCT_SCOPE_MAX,
    WCT_SCOPE_MAC2,
    WCT_SCOPE_MED2,
    WCT_SCOPE_SML2,
    WCT_SCOPE_PI,
    WCT_SCOPE_LRG2,
    WCT_SCOPE_NV,
    WCT_SCOPE_TH,
    // Luxury finishes, then camos.
    WCT_VAR_GOLD,
    WCT_VAR_METAL,
    WCT_VAR_STUD,
    WCT_VAR_SIL,
    WCT_VAR_WEED,
    WCT_VAR_ETCHM,
    WCT_VAR_BONE,
    WCT_VAR_WOOD,
    WCT_VAR_RAY18,
    WCT_CAMO_1,
    WCT_CAMO_2,
    WCT_CAMO_3,
    WCT_CAMO_4,
    WCT_CAMO_5,
    WCT_CAMO_6,
    WCT_CAMO_7,
    WCT_CAMO_8,
    WCT_CAMO_9,
    WCT_CAMO_10,
    WCT_CAMO_IND,
    // Muzzle parts, and the heavy barrel.
    WCT_COMP,
    WCT_MUZZ,
    WCT_MUZZ1,
    WCT_MUZZ2,
    WCT_MUZZ3,
    WCT_MUZZ4,
    WCT_MUZZ5,
    WCT_MUZZ6,
    WCT_MUZZ7,
    WCT_MUZZ8,
    WCT_MUZZ9,
    WCT_BARR2,
    // The Mk II upgrade itself, which the shop data lists beside its parts.
    WCT_VAR_GUN,
    // Stems: the beginnings the shop data's rules match, and the numbered keys' stems.
    WCT_SCOPE_,
    WCT_CAMO,
    WCT_VAR,
    WCT_BARR,
    WM_TINT,
    WCT_TINT_,
    RWT_TINT,
    WCT_C_TINT_,
    // No key: a hash the plugin knows no name of.
    None,
};

constexpr size_t LabelKeyCount = static_cast<size_t>(LabelKey::None);

// The key's NUL-terminated text; nullptr for None.
const char* labelKeyText(LabelKey key);
