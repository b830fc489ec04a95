#include "src/menu/menu_rows.h"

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

}  // namespace

// The table; a row's place on screen is its place among the rows shown.
const MenuRow menuRows[MenuRowCount] = {
    {TextId::SilencerHotkeyRow, &settings.silencerToggleEnabled, nullptr, flipSilencerHotkey, nullptr},
    {TextId::SilencerRow, &silencerOn, nullptr, nullptr, nullptr, AttachmentKind::Silencer},
    {TextId::MagazineRow, &magazineOn, nullptr, nullptr, nullptr, AttachmentKind::Magazine},
    {TextId::GripRow, &gripOn, nullptr, nullptr, nullptr, AttachmentKind::Grip},
    {TextId::FlashlightRow, &flashlightOn, nullptr, nullptr, nullptr, AttachmentKind::Flashlight},
    {TextId::ScopeRow, &scopeOn, nullptr, nullptr, nullptr, AttachmentKind::Scope},
    {TextId::MuzzleRow, &muzzleOn, nullptr, nullptr, &settings.upgrades, AttachmentKind::Muzzle},
    {TextId::BarrelRow, &barrelOn, nullptr, nullptr, &settings.upgrades, AttachmentKind::Barrel},
    {TextId::TintRow, nullptr, tintMark, stepTint, &settings.finish},
    {TextId::LiveryRow, &liveryOn, nullptr, nullptr, &settings.finish, AttachmentKind::Livery},
    {TextId::LiveryColorRow, nullptr, liveryColourMark, stepLiveryColour, &settings.finish},
};

namespace {

bool shown(const MenuRow& row) { return row.shownWith == nullptr || *row.shownWith; }

}  // namespace

int32_t shownMenuRows() {
    int32_t count = 0;
    for (const MenuRow& row : menuRows) count += shown(row) ? 1 : 0;
    return count;
}

int32_t shownRowAt(int32_t place) {
    for (int32_t row = 0; row < MenuRowCount; ++row)
        if (shown(menuRows[row]) && place-- == 0) return row;
    return 0;
}

MenuMark rowMark(int32_t row) {
    const MenuRow& item = menuRows[row];
    if (item.counted != nullptr) {
        const MenuMark count = item.counted();
        if (count.size() != 0) return count;
    }
    const bool on = item.flag != nullptr && *item.flag;
    return MenuMark::truncated(textIn(textLanguage, on ? TextId::OnMark : TextId::OffMark));
}

MenuText rowLabel(int32_t row) {
    return formatMenuLabel(textIn(textLanguage, menuRows[row].caption), rowMark(row).c_str());
}

MenuText rowCaption(int32_t row) { return MenuText::truncated(textIn(textLanguage, menuRows[row].caption)); }

void selectRow(int32_t row) {
    const MenuRow& item = menuRows[row];
    if (item.select != nullptr) item.select();
    else toggleAttachment(item.kind);
}
