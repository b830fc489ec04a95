// The menu's rows as one table, top to bottom (menu_rows.cpp): a kind's row
// (its caption, its mark and its switch are the kind's, kinds.h, and a select
// toggles it), or a row of its own with its caption, its mark and its select.
// A row added later is one more line of the table. A row is its index in the
// table; the menu shows the rows whose switch is on, in the table's order.
#pragma once

#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/input/settings.h"
#include "src/screen/menu_line.h"
#include "src/words/texts.h"

// A row that is no kind's: the hotkey's switch, the tint, the livery's colour.
struct OwnRow {
    TextId caption;
    // The state whose on or off mark the row shows; nullptr for a counted mark.
    bool* flag;
    // The counted mark ("[3/8]"), empty for the off mark; nullptr for a flag's row.
    MenuMark (*counted)();
    void (*select)();
    // The switch that adds the row to the menu.
    Feature shownWith;
    // Whether a select would find something that fits the weapon at the last
    // snapshot ([Menu] DimNoFit); nullptr for a row that always acts.
    bool (*fits)();
};

struct MenuRow {
    // A kind's row, or a row of its own.
    bool ofKind;
    AttachmentKind kind;  // only for a kind's row
    OwnRow own;           // only for a row of its own
};

// How many rows the menu shows and moves through.
int32_t shownMenuRows();
// The row of menuRows shown at place (0 the top, below shownMenuRows()).
int32_t shownRowAt(int32_t place);

// Whether the row is drawn dim and passed over ([Menu] DimNoFit): a select
// of it would find nothing that fits the weapon at the last snapshot.
bool rowDim(int32_t row);
// The state whose on or off mark the row shows; nullptr for a row with a counted mark.
bool* rowFlag(int32_t row);
// The row's mark as the menu draws it now, in the language of the texts:
// its flag's on or off mark, or its count ("[3/8]"; the off mark where the
// count has none); "[-]" for a dim row.
MenuMark rowMark(int32_t row);
// The row's label as the menu draws it without [Menu] MarksRight: its
// caption padded, then its mark.
MenuText rowLabel(int32_t row);
// The row's caption alone, as [Menu] MarksRight draws it.
MenuText rowCaption(int32_t row);

void selectRow(int32_t row);
