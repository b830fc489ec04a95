// The menu's rows as one table: each row's caption, its mark and what a
// select of it does, and the setting that adds it. A row added later is one
// more line of the table.
#pragma once

#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/screen/menu_line.h"
#include "src/words/texts.h"

struct MenuRow {
    TextId caption;
    // The state whose on or off mark the row shows; nullptr for a counted mark.
    bool* flag;
    // The counted mark ("[3/8]"), empty for the off mark; nullptr for a flag's row.
    MenuMark (*counted)();
    // What a select does; nullptr for a kind's row, whose select toggles the kind.
    void (*select)();
    // The switch that adds the row to the menu; nullptr for a row always shown.
    const bool* shownWith;
    // The kind a row without a select of its own toggles.
    AttachmentKind kind = AttachmentKind::Silencer;
};

// Top to bottom: the hotkey's switch, the five kinds, with [Menu] Upgrades
// the muzzle and the barrel, with [Menu] Finish the tint, the livery and
// the livery's colour.
constexpr int32_t MenuRowCount = 11;
extern const MenuRow menuRows[MenuRowCount];

// How many rows the menu shows and moves through.
int32_t shownMenuRows();
// The row of menuRows shown at place (0 the top, below shownMenuRows()).
int32_t shownRowAt(int32_t place);

// The row's mark as the menu draws it now, in the language of the texts:
// its flag's on or off mark, or its count ("[3/8]"; the off mark where the
// count has none).
MenuMark rowMark(int32_t row);
// The row's label as the menu draws it without [Menu] MarksRight: its
// caption padded, then its mark.
MenuText rowLabel(int32_t row);
// The row's caption alone, as [Menu] MarksRight draws it.
MenuText rowCaption(int32_t row);

void selectRow(int32_t row);
