/*
 * Builds one compile-time block holding the text of every LabelKey, and looks a key's text up by
 * its number. Each row pairs a key's number with its text. The static_asserts stop the build if a
 * key has no row or has two, or if a text is not plain. The block's size comes from the rows, and
 * the pool records where each text begins in it. labelKeyText returns a pointer into that block,
 * which lasts as long as the program.
 */
#include "src/attachments/label_keys.h"

#include "src/words/text_pool.h"

namespace {

// The leading 0 is the group index. It matches the pool's single group, which labelKeyText reads
// through at[0].
constexpr textpool::Row key(LabelKey id, const char* text) { return {0, static_cast<uint8_t>(id), text}; }

using K = LabelKey;

// clang-format off
constexpr textpool::Row keyRows[] = {
    key(K::WCT_SUPP, "WCT_SUPP"),             key(K::WCT_CLIP2, "WCT_CLIP2"),
    key(K::WCT_CLIP_DRM, "WCT_CLIP_DRM"),     key(K::WCT_CLIP_BOX, "WCT_CLIP_BOX"),
    key(K::WCT_GRIP, "WCT_GRIP"),             key(K::WCT_FLASH, "WCT_FLASH"),
    key(K::WCT_HOLO, "WCT_HOLO"),             key(K::WCT_SCOPE_MAC, "WCT_SCOPE_MAC"),
    key(K::WCT_SCOPE_MED, "WCT_SCOPE_MED"),   key(K::WCT_SCOPE_SML, "WCT_SCOPE_SML"),
    key(K::WCT_SCOPE_LRG, "WCT_SCOPE_LRG"),   key(K::WCT_SCOPE_MAX, "WCT_SCOPE_MAX"),
    key(K::WCT_SCOPE_MAC2, "WCT_SCOPE_MAC2"), key(K::WCT_SCOPE_MED2, "WCT_SCOPE_MED2"),
    key(K::WCT_SCOPE_SML2, "WCT_SCOPE_SML2"), key(K::WCT_SCOPE_PI, "WCT_SCOPE_PI"),
    key(K::WCT_SCOPE_LRG2, "WCT_SCOPE_LRG2"), key(K::WCT_SCOPE_NV, "WCT_SCOPE_NV"),
    key(K::WCT_SCOPE_TH, "WCT_SCOPE_TH"),
    key(K::WCT_VAR_GOLD, "WCT_VAR_GOLD"),     key(K::WCT_VAR_METAL, "WCT_VAR_METAL"),
    key(K::WCT_VAR_STUD, "WCT_VAR_STUD"),     key(K::WCT_VAR_SIL, "WCT_VAR_SIL"),
    key(K::WCT_VAR_WEED, "WCT_VAR_WEED"),     key(K::WCT_VAR_ETCHM, "WCT_VAR_ETCHM"),
    key(K::WCT_VAR_BONE, "WCT_VAR_BONE"),     key(K::WCT_VAR_WOOD, "WCT_VAR_WOOD"),
    key(K::WCT_VAR_RAY18, "WCT_VAR_RAY18"),
    key(K::WCT_CAMO_1, "WCT_CAMO_1"),         key(K::WCT_CAMO_2, "WCT_CAMO_2"),
    key(K::WCT_CAMO_3, "WCT_CAMO_3"),         key(K::WCT_CAMO_4, "WCT_CAMO_4"),
    key(K::WCT_CAMO_5, "WCT_CAMO_5"),         key(K::WCT_CAMO_6, "WCT_CAMO_6"),
    key(K::WCT_CAMO_7, "WCT_CAMO_7"),         key(K::WCT_CAMO_8, "WCT_CAMO_8"),
    key(K::WCT_CAMO_9, "WCT_CAMO_9"),         key(K::WCT_CAMO_10, "WCT_CAMO_10"),
    key(K::WCT_CAMO_IND, "WCT_CAMO_IND"),
    key(K::WCT_COMP, "WCT_COMP"),             key(K::WCT_MUZZ, "WCT_MUZZ"),
    key(K::WCT_MUZZ1, "WCT_MUZZ1"),           key(K::WCT_MUZZ2, "WCT_MUZZ2"),
    key(K::WCT_MUZZ3, "WCT_MUZZ3"),           key(K::WCT_MUZZ4, "WCT_MUZZ4"),
    key(K::WCT_MUZZ5, "WCT_MUZZ5"),           key(K::WCT_MUZZ6, "WCT_MUZZ6"),
    key(K::WCT_MUZZ7, "WCT_MUZZ7"),           key(K::WCT_MUZZ8, "WCT_MUZZ8"),
    key(K::WCT_MUZZ9, "WCT_MUZZ9"),           key(K::WCT_BARR2, "WCT_BARR2"),
    key(K::WCT_VAR_GUN, "WCT_VAR_GUN"),
    key(K::WCT_SCOPE_, "WCT_SCOPE_"),         key(K::WCT_CAMO, "WCT_CAMO"),
    key(K::WCT_VAR, "WCT_VAR"),               key(K::WCT_BARR, "WCT_BARR"),
    key(K::WM_TINT, "WM_TINT"),               key(K::WCT_TINT_, "WCT_TINT_"),
    key(K::RWT_TINT, "RWT_TINT"),             key(K::WCT_C_TINT_, "WCT_C_TINT_"),
};
// clang-format on

static_assert(textpool::firstPairNotOnce<1, LabelKeyCount>(keyRows) == -1, "every key has one row (the number is the key)");
static_assert(textpool::firstNotPlainUtf8(keyRows) == -1, "every key is plain text (the number is the row's, from 0)");

// Sized from the rows themselves, so adding a row grows the block with no count to update.
constexpr size_t PoolBytes = textpool::blockBytes(keyRows);
// Every key's bytes, and where each begins.
constexpr textpool::Pool<1, LabelKeyCount, PoolBytes> keyPool = textpool::build<1, LabelKeyCount, PoolBytes>(keyRows);

}  // namespace

const char* labelKeyText(LabelKey key) {
    // None equals LabelKeyCount, one past the last row, so it must be answered before the lookup.
    // Any other key, WCT_SUPP (0) for example, reads its start offset at at[0][0].
    return key == LabelKey::None ? nullptr : keyPool.bytes + keyPool.at[0][static_cast<size_t>(key)];
}
