#include "src/menu/menu_rows.h"

#include "src/attachments/kinds.h"
#include "src/attachments/livery_colour.h"
#include "src/attachments/snapshot.h"
#include "src/attachments/tint.h"
#include "src/attachments/toggle.h"
#include "src/core/log_file.h"
#include "src/input/settings.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

namespace {

// Row 0: the file learns the new state first; no status message for the
// switch, unless the player asked to hear when the file refused it (a game
// folder the game may not write, say).
void flipSilencerHotkey() {
    // A refused write and the word for it go to the log together.
    const LogEvent event;
    const bool saved = saveSilencerToggle(!settings.silencerToggleEnabled);
    settings.silencerToggleEnabled = !settings.silencerToggleEnabled;
    if (settings.notSavedMessage && !saved) {
        followGameLanguage();
        showStatus(StatusText::truncated(textIn(textLanguage, TextId::SettingNotSaved)));
    }
}

constexpr MenuRow kindsRow(AttachmentKind kind) { return {true, kind, {}}; }
constexpr MenuRow ownRow(OwnRow row) { return {false, AttachmentKind::Silencer, row}; }

// The table, top to bottom: the hotkey's switch, the five kinds of parts,
// with [Menu] Upgrades the muzzle and the barrel, with [Menu] Finish the
// tint, the livery and the livery's colour. A row's place on screen is its
// place among the rows shown.
constexpr MenuRow MenuRows[] = {
    ownRow({TextId::SilencerHotkeyRow, &settings.silencerToggleEnabled, nullptr, flipSilencerHotkey, Feature::Always,
            nullptr}),
    kindsRow(AttachmentKind::Silencer),
    kindsRow(AttachmentKind::Magazine),
    kindsRow(AttachmentKind::Grip),
    kindsRow(AttachmentKind::Flashlight),
    kindsRow(AttachmentKind::Scope),
    kindsRow(AttachmentKind::Muzzle),
    kindsRow(AttachmentKind::Barrel),
    ownRow({TextId::TintRow, nullptr, tintMark, stepTint, Feature::Finish, tintFits}),
    kindsRow(AttachmentKind::Livery),
    ownRow({TextId::LiveryColorRow, nullptr, liveryColourMark, stepLiveryColour, Feature::Finish, liveryColourFits}),
};
constexpr int32_t MenuRowCount = sizeof MenuRows / sizeof MenuRows[0];

bool shown(const MenuRow& row) { return featureOn(row.ofKind ? kindRow(row.kind).walkedWith : row.own.shownWith); }

TextId captionOf(const MenuRow& row) { return row.ofKind ? kindRow(row.kind).caption : row.own.caption; }

}  // namespace

int32_t shownMenuRows() {
    int32_t count = 0;
    for (const MenuRow& row : MenuRows) count += shown(row) ? 1 : 0;
    return count;
}

int32_t shownRowAt(int32_t place) {
    for (int32_t row = 0; row < MenuRowCount; ++row)
        if (shown(MenuRows[row]) && place-- == 0) return row;
    return 0;
}

bool rowDim(int32_t row) {
    if (!settings.dimNoFit) return false;
    const MenuRow& item = MenuRows[row];
    if (item.ofKind) return !kindFits[kindIndex(item.kind)];
    return item.own.fits != nullptr && !item.own.fits();
}

bool* rowFlag(int32_t row) {
    const MenuRow& item = MenuRows[row];
    return item.ofKind ? &kindOn[kindIndex(item.kind)] : item.own.flag;
}

MenuMark rowMark(int32_t row) {
    // The same in every language: it says nothing but that the row cannot act.
    if (rowDim(row)) return MenuMark("[-]");
    const MenuRow& item = MenuRows[row];
    if (!item.ofKind && item.own.counted != nullptr) {
        const MenuMark count = item.own.counted();
        if (count.size() != 0) return count;
    }
    const bool* flag = rowFlag(row);
    const bool on = flag != nullptr && *flag;
    return MenuMark::truncated(textIn(textLanguage, on ? TextId::OnMark : TextId::OffMark));
}

MenuText rowLabel(int32_t row) {
    return formatMenuLabel(textIn(textLanguage, captionOf(MenuRows[row])), rowMark(row).c_str());
}

MenuText rowCaption(int32_t row) { return MenuText::truncated(textIn(textLanguage, captionOf(MenuRows[row]))); }

void selectRow(int32_t row) {
    const MenuRow& item = MenuRows[row];
    if (item.ofKind) toggleAttachment(item.kind);
    else item.own.select();
}
