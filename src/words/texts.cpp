// Every text the plugin shows, in the game's thirteen languages: one row per
// text and language. To correct a translation, change its row; the build
// checks each text (valid UTF-8, within its bytes, the named forms with one
// %s where the game's name goes) and docs/languages.md shows them all as
// players see them (make languages writes it anew).
//
// The attachment kinds are called by the game's own words in each language
// (its text labels WCT_SUPP, WCT_CLIP2, WCT_GRIP, WCT_FLASH, WCT_SCOPE_MAC and
// the heavy barrel's WCT_BARR2; the barrel's row is the gun shop's heading
// WCT_BARL, in the singular). The muzzle's word is true of a brake and of a
// compensator alike, never the brake's own nor a silencer's, as some of the
// gun shop's headings (WCT_SUPPS) have it: a caption takes the heading, in the
// singular, where it means muzzles, and otherwise the language's word for the
// muzzle or for a muzzle device; a message names a muzzle device where the
// muzzle alone would not be a thing put on.
// The tint takes each language's word from the game's own tint names
// ("Black tint"), and the livery its word for a weapon's finish, which fits
// a camo as well as a luxury finish. The livery colour's row is the game's
// WCT_LIV_COL, shortened only where it would not fit the row.
// A named form takes any of the game's component names, of any gender and
// number, so it is written to need no agreement with the name.
#include "src/words/texts.h"

#include "src/screen/menu_line.h"
#include "src/screen/status_message.h"
#include "src/words/text_pool.h"

namespace {

// Packs a language and a text id into a Row that the constexpr checks and the pool builder read.
// The Row keeps only the literal's pointer, and that pointer is used only while the compiler
// evaluates textPool. For example, row(L::French, T::GripRow, "Poignée") stores language 1,
// because French is second in Language.
constexpr textpool::Row row(Language language, TextId id, const char* text) {
    // Both values are narrowed to uint8_t. An id that does not fit would wrap onto another id, and
    // the pair check below would then find a pair missing or doubled and stop the build.
    return {static_cast<uint8_t>(language), static_cast<uint8_t>(id), text};
}

using L = Language;
using T = TextId;

// clang-format off
constexpr textpool::Row textRows[] = {
    // American English: the plugin's words of old, byte for byte.
    row(L::American, T::SilencerAttached,   "Silencer Attached"),
    row(L::American, T::SilencerRemoved,    "Silencer Removed"),
    row(L::American, T::NoSilencer,         "No Silencer For This Weapon"),
    row(L::American, T::MagazineAttached,   "Extended Magazine Attached"),
    row(L::American, T::MagazineRemoved,    "Extended Magazine Removed"),
    row(L::American, T::NoMagazine,         "No Extended Magazine For This Weapon"),
    row(L::American, T::GripAttached,       "Grip Attached"),
    row(L::American, T::GripRemoved,        "Grip Removed"),
    row(L::American, T::NoGrip,             "No Grip For This Weapon"),
    row(L::American, T::FlashlightAttached, "Flashlight Attached"),
    row(L::American, T::FlashlightRemoved,  "Flashlight Removed"),
    row(L::American, T::NoFlashlight,       "No Flashlight For This Weapon"),
    row(L::American, T::ScopeAttached,      "Scope Attached"),
    row(L::American, T::ScopeRemoved,       "Scope Removed"),
    row(L::American, T::NoScope,            "No Scope For This Weapon"),
    row(L::American, T::LiveryAttached,     "Livery Attached"),
    row(L::American, T::LiveryRemoved,      "Livery Removed"),
    row(L::American, T::NoLivery,           "No Livery For This Weapon"),
    row(L::American, T::MuzzleAttached,     "Muzzle Attached"),
    row(L::American, T::MuzzleRemoved,      "Muzzle Removed"),
    row(L::American, T::NoMuzzle,           "No Muzzle Attachment For This Weapon"),
    row(L::American, T::BarrelAttached,     "Heavy Barrel Attached"),
    row(L::American, T::BarrelRemoved,      "Heavy Barrel Removed"),
    row(L::American, T::NoBarrel,           "No Heavy Barrel For This Weapon"),
    row(L::American, T::NamedAttached,      "%s Attached"),
    row(L::American, T::NamedRemoved,       "%s Removed"),
    row(L::American, T::TintNumbered,       "Tint %s"),
    row(L::American, T::ColorNumbered,      "Color %s"),
    row(L::American, T::SettingNotSaved,    "Setting Not Saved"),
    row(L::American, T::NoTints,            "No Tints For This Weapon"),
    row(L::American, T::NoColorsForWeapon,  "No Livery Colors For This Weapon"),
    row(L::American, T::LiveryFirst,        "Choose A Livery First"),
    row(L::American, T::NoColorsForLivery,  "No Colors For This Livery"),
    row(L::American, T::SilencerHotkeyRow,  "Silencer EZ Toggle (Default: 'O')"),
    row(L::American, T::SilencerRow,        "Silencer Attachment"),
    row(L::American, T::MagazineRow,        "Magazine Attachment"),
    row(L::American, T::GripRow,            "Grip Attachment"),
    row(L::American, T::FlashlightRow,      "Flashlight Attachment"),
    row(L::American, T::ScopeRow,           "Scope Attachment"),
    row(L::American, T::TintRow,            "Tint"),
    row(L::American, T::LiveryRow,          "Livery"),
    row(L::American, T::MuzzleRow,          "Muzzle Attachment"),
    row(L::American, T::BarrelRow,          "Barrel Attachment"),
    row(L::American, T::LiveryColorRow,     "Livery Color"),
    row(L::American, T::OnMark,             "[ON]"),
    row(L::American, T::OffMark,            "[OFF]"),

    // French. The named form: the fixed head noun "Accessoire" takes the agreement.
    row(L::French, T::SilencerAttached,   "Silencieux installé"),
    row(L::French, T::SilencerRemoved,    "Silencieux retiré"),
    row(L::French, T::NoSilencer,         "Aucun silencieux pour cette arme"),
    row(L::French, T::MagazineAttached,   "Chargeur grande capacité installé"),
    row(L::French, T::MagazineRemoved,    "Chargeur grande capacité retiré"),
    row(L::French, T::NoMagazine,         "Aucun chargeur grande capacité pour cette arme"),
    row(L::French, T::GripAttached,       "Poignée installée"),
    row(L::French, T::GripRemoved,        "Poignée retirée"),
    row(L::French, T::NoGrip,             "Aucune poignée pour cette arme"),
    row(L::French, T::FlashlightAttached, "Torche installée"),
    row(L::French, T::FlashlightRemoved,  "Torche retirée"),
    row(L::French, T::NoFlashlight,       "Aucune torche pour cette arme"),
    row(L::French, T::ScopeAttached,      "Lunette installée"),
    row(L::French, T::ScopeRemoved,       "Lunette retirée"),
    row(L::French, T::NoScope,            "Aucune lunette pour cette arme"),
    row(L::French, T::LiveryAttached,     "Finition appliquée"),
    row(L::French, T::LiveryRemoved,      "Finition retirée"),
    row(L::French, T::NoLivery,           "Aucune finition pour cette arme"),
    row(L::French, T::MuzzleAttached,     "Accessoire de bouche installé"),
    row(L::French, T::MuzzleRemoved,      "Accessoire de bouche retiré"),
    row(L::French, T::NoMuzzle,           "Aucun accessoire de bouche pour cette arme"),
    row(L::French, T::BarrelAttached,     "Canon lourd installé"),
    row(L::French, T::BarrelRemoved,      "Canon lourd retiré"),
    row(L::French, T::NoBarrel,           "Aucun canon lourd pour cette arme"),
    row(L::French, T::NamedAttached,      "Accessoire installé : %s"),
    row(L::French, T::NamedRemoved,       "Accessoire retiré : %s"),
    row(L::French, T::TintNumbered,       "Teinte %s"),
    row(L::French, T::ColorNumbered,      "Couleur %s"),
    row(L::French, T::SettingNotSaved,    "Paramètre non enregistré"),
    row(L::French, T::NoTints,            "Aucune teinte pour cette arme"),
    row(L::French, T::NoColorsForWeapon,  "Aucune couleur de motif pour cette arme"),
    row(L::French, T::LiveryFirst,        "Choisissez d'abord une finition"),
    row(L::French, T::NoColorsForLivery,  "Aucune couleur pour cette finition"),
    row(L::French, T::SilencerHotkeyRow,  "Raccourci silencieux (défaut : O)"),
    row(L::French, T::SilencerRow,        "Silencieux"),
    row(L::French, T::MagazineRow,        "Chargeur grande capacité"),
    row(L::French, T::GripRow,            "Poignée"),
    row(L::French, T::FlashlightRow,      "Torche"),
    row(L::French, T::ScopeRow,           "Lunette"),
    row(L::French, T::TintRow,            "Teinte"),
    row(L::French, T::LiveryRow,          "Finition"),
    row(L::French, T::MuzzleRow,          "Accessoire de bouche"),
    row(L::French, T::BarrelRow,          "Canon"),
    row(L::French, T::LiveryColorRow,     "Couleur pour motif"),
    row(L::French, T::OnMark,             "[OUI]"),
    row(L::French, T::OffMark,            "[NON]"),

    // German. A predicative participle does not inflect: "%s angebracht" takes any name.
    row(L::German, T::SilencerAttached,   "Schalldämpfer angebracht"),
    row(L::German, T::SilencerRemoved,    "Schalldämpfer entfernt"),
    row(L::German, T::NoSilencer,         "Kein Schalldämpfer für diese Waffe"),
    row(L::German, T::MagazineAttached,   "Größeres Magazin angebracht"),
    row(L::German, T::MagazineRemoved,    "Größeres Magazin entfernt"),
    row(L::German, T::NoMagazine,         "Kein größeres Magazin für diese Waffe"),
    row(L::German, T::GripAttached,       "Griff angebracht"),
    row(L::German, T::GripRemoved,        "Griff entfernt"),
    row(L::German, T::NoGrip,             "Kein Griff für diese Waffe"),
    row(L::German, T::FlashlightAttached, "Taktisches Licht angebracht"),
    row(L::German, T::FlashlightRemoved,  "Taktisches Licht entfernt"),
    row(L::German, T::NoFlashlight,       "Kein taktisches Licht für diese Waffe"),
    row(L::German, T::ScopeAttached,      "Zielfernrohr angebracht"),
    row(L::German, T::ScopeRemoved,       "Zielfernrohr entfernt"),
    row(L::German, T::NoScope,            "Kein Zielfernrohr für diese Waffe"),
    row(L::German, T::LiveryAttached,     "Motiv angebracht"),
    row(L::German, T::LiveryRemoved,      "Motiv entfernt"),
    row(L::German, T::NoLivery,           "Kein Motiv für diese Waffe"),
    row(L::German, T::MuzzleAttached,     "Mündungsaufsatz angebracht"),
    row(L::German, T::MuzzleRemoved,      "Mündungsaufsatz entfernt"),
    row(L::German, T::NoMuzzle,           "Kein Mündungsaufsatz für diese Waffe"),
    row(L::German, T::BarrelAttached,     "Schwerer Lauf angebracht"),
    row(L::German, T::BarrelRemoved,      "Schwerer Lauf entfernt"),
    row(L::German, T::NoBarrel,           "Kein schwerer Lauf für diese Waffe"),
    row(L::German, T::NamedAttached,      "%s angebracht"),
    row(L::German, T::NamedRemoved,       "%s entfernt"),
    row(L::German, T::TintNumbered,       "Farbton %s"),
    row(L::German, T::ColorNumbered,      "Farbe %s"),
    row(L::German, T::SettingNotSaved,    "Einstellung nicht gespeichert"),
    row(L::German, T::NoTints,            "Keine Farbtöne für diese Waffe"),
    row(L::German, T::NoColorsForWeapon,  "Keine Designfarben für diese Waffe"),
    row(L::German, T::LiveryFirst,        "Zuerst ein Motiv wählen"),
    row(L::German, T::NoColorsForLivery,  "Keine Farben für dieses Motiv"),
    row(L::German, T::SilencerHotkeyRow,  "Schalldämpfertaste (Vorgabe: O)"),
    row(L::German, T::SilencerRow,        "Schalldämpfer"),
    row(L::German, T::MagazineRow,        "Größeres Magazin"),
    row(L::German, T::GripRow,            "Griff"),
    row(L::German, T::FlashlightRow,      "Taktisches Licht"),
    row(L::German, T::ScopeRow,           "Zielfernrohr"),
    row(L::German, T::TintRow,            "Farbton"),
    row(L::German, T::LiveryRow,          "Motiv"),
    row(L::German, T::MuzzleRow,          "Mündung"),
    row(L::German, T::BarrelRow,          "Lauf"),
    row(L::German, T::LiveryColorRow,     "Designfarbe"),
    row(L::German, T::OnMark,             "[AN]"),
    row(L::German, T::OffMark,            "[AUS]"),

    // Italian. The named form: the fixed head noun "Accessorio" takes the agreement.
    row(L::Italian, T::SilencerAttached,   "Silenziatore montato"),
    row(L::Italian, T::SilencerRemoved,    "Silenziatore rimosso"),
    row(L::Italian, T::NoSilencer,         "Nessun silenziatore per quest'arma"),
    row(L::Italian, T::MagazineAttached,   "Caricatore esteso montato"),
    row(L::Italian, T::MagazineRemoved,    "Caricatore esteso rimosso"),
    row(L::Italian, T::NoMagazine,         "Nessun caricatore esteso per quest'arma"),
    row(L::Italian, T::GripAttached,       "Impugnatura montata"),
    row(L::Italian, T::GripRemoved,        "Impugnatura rimossa"),
    row(L::Italian, T::NoGrip,             "Nessuna impugnatura per quest'arma"),
    row(L::Italian, T::FlashlightAttached, "Torcia montata"),
    row(L::Italian, T::FlashlightRemoved,  "Torcia rimossa"),
    row(L::Italian, T::NoFlashlight,       "Nessuna torcia per quest'arma"),
    row(L::Italian, T::ScopeAttached,      "Mirino montato"),
    row(L::Italian, T::ScopeRemoved,       "Mirino rimosso"),
    row(L::Italian, T::NoScope,            "Nessun mirino per quest'arma"),
    row(L::Italian, T::LiveryAttached,     "Finitura applicata"),
    row(L::Italian, T::LiveryRemoved,      "Finitura rimossa"),
    row(L::Italian, T::NoLivery,           "Nessuna finitura per quest'arma"),
    row(L::Italian, T::MuzzleAttached,     "Accessorio di bocca montato"),
    row(L::Italian, T::MuzzleRemoved,      "Accessorio di bocca rimosso"),
    row(L::Italian, T::NoMuzzle,           "Nessun accessorio di bocca per quest'arma"),
    row(L::Italian, T::BarrelAttached,     "Canna pesante montata"),
    row(L::Italian, T::BarrelRemoved,      "Canna pesante rimossa"),
    row(L::Italian, T::NoBarrel,           "Nessuna canna pesante per quest'arma"),
    row(L::Italian, T::NamedAttached,      "Accessorio montato: %s"),
    row(L::Italian, T::NamedRemoved,       "Accessorio rimosso: %s"),
    row(L::Italian, T::TintNumbered,       "Colorazione %s"),
    row(L::Italian, T::ColorNumbered,      "Colore %s"),
    row(L::Italian, T::SettingNotSaved,    "Impostazione non salvata"),
    row(L::Italian, T::NoTints,            "Nessuna colorazione per quest'arma"),
    row(L::Italian, T::NoColorsForWeapon,  "Nessun colore livrea per quest'arma"),
    row(L::Italian, T::LiveryFirst,        "Scegli prima una finitura"),
    row(L::Italian, T::NoColorsForLivery,  "Nessun colore per questa finitura"),
    row(L::Italian, T::SilencerHotkeyRow,  "Tasto silenziatore (predefinito: O)"),
    row(L::Italian, T::SilencerRow,        "Silenziatore"),
    row(L::Italian, T::MagazineRow,        "Caricatore esteso"),
    row(L::Italian, T::GripRow,            "Impugnatura"),
    row(L::Italian, T::FlashlightRow,      "Torcia"),
    row(L::Italian, T::ScopeRow,           "Mirino"),
    row(L::Italian, T::TintRow,            "Colorazione"),
    row(L::Italian, T::LiveryRow,          "Finitura"),
    row(L::Italian, T::MuzzleRow,          "Bocca"),
    row(L::Italian, T::BarrelRow,          "Canna"),
    row(L::Italian, T::LiveryColorRow,     "Colore livrea"),
    row(L::Italian, T::OnMark,             "[SÌ]"),
    row(L::Italian, T::OffMark,            "[NO]"),

    // Spanish (Spain). "Esta arma no admite ..." needs no article; the named
    // form's head noun "Accesorio" takes the agreement.
    row(L::Spanish, T::SilencerAttached,   "Silenciador instalado"),
    row(L::Spanish, T::SilencerRemoved,    "Silenciador retirado"),
    row(L::Spanish, T::NoSilencer,         "Esta arma no admite silenciador"),
    row(L::Spanish, T::MagazineAttached,   "Cargador ampliado instalado"),
    row(L::Spanish, T::MagazineRemoved,    "Cargador ampliado retirado"),
    row(L::Spanish, T::NoMagazine,         "Esta arma no admite cargador ampliado"),
    row(L::Spanish, T::GripAttached,       "Empuñadura instalada"),
    row(L::Spanish, T::GripRemoved,        "Empuñadura retirada"),
    row(L::Spanish, T::NoGrip,             "Esta arma no admite empuñadura"),
    row(L::Spanish, T::FlashlightAttached, "Linterna instalada"),
    row(L::Spanish, T::FlashlightRemoved,  "Linterna retirada"),
    row(L::Spanish, T::NoFlashlight,       "Esta arma no admite linterna"),
    row(L::Spanish, T::ScopeAttached,      "Mira instalada"),
    row(L::Spanish, T::ScopeRemoved,       "Mira retirada"),
    row(L::Spanish, T::NoScope,            "Esta arma no admite mira"),
    row(L::Spanish, T::LiveryAttached,     "Acabado aplicado"),
    row(L::Spanish, T::LiveryRemoved,      "Acabado retirado"),
    row(L::Spanish, T::NoLivery,           "Esta arma no admite acabado"),
    row(L::Spanish, T::MuzzleAttached,     "Accesorio de boca instalado"),
    row(L::Spanish, T::MuzzleRemoved,      "Accesorio de boca retirado"),
    row(L::Spanish, T::NoMuzzle,           "Esta arma no admite accesorio de boca"),
    row(L::Spanish, T::BarrelAttached,     "Cañón pesado instalado"),
    row(L::Spanish, T::BarrelRemoved,      "Cañón pesado retirado"),
    row(L::Spanish, T::NoBarrel,           "Esta arma no admite cañón pesado"),
    row(L::Spanish, T::NamedAttached,      "Accesorio instalado: %s"),
    row(L::Spanish, T::NamedRemoved,       "Accesorio retirado: %s"),
    row(L::Spanish, T::TintNumbered,       "Tinte %s"),
    row(L::Spanish, T::ColorNumbered,      "Color %s"),
    row(L::Spanish, T::SettingNotSaved,    "Ajuste no guardado"),
    row(L::Spanish, T::NoTints,            "Esta arma no admite tintes"),
    row(L::Spanish, T::NoColorsForWeapon,  "Esta arma no admite colores de cubierta"),
    row(L::Spanish, T::LiveryFirst,        "Elige primero un acabado"),
    row(L::Spanish, T::NoColorsForLivery,  "Este acabado no admite colores"),
    row(L::Spanish, T::SilencerHotkeyRow,  "Atajo del silenciador (predet.: O)"),
    row(L::Spanish, T::SilencerRow,        "Silenciador"),
    row(L::Spanish, T::MagazineRow,        "Cargador ampliado"),
    row(L::Spanish, T::GripRow,            "Empuñadura"),
    row(L::Spanish, T::FlashlightRow,      "Linterna"),
    row(L::Spanish, T::ScopeRow,           "Mira"),
    row(L::Spanish, T::TintRow,            "Tinte"),
    row(L::Spanish, T::LiveryRow,          "Acabado"),
    row(L::Spanish, T::MuzzleRow,          "Accesorio de boca"),
    row(L::Spanish, T::BarrelRow,          "Cañón"),
    row(L::Spanish, T::LiveryColorRow,     "Color de cubierta"),
    row(L::Spanish, T::OnMark,             "[SÍ]"),
    row(L::Spanish, T::OffMark,            "[NO]"),

    // Brazilian Portuguese. "Esta arma não aceita ..." needs no article; the
    // named form's head noun "Acessório" takes the agreement. The heavy barrel
    // is "Cano Pesado" as the game writes it, in lower case mid-sentence as the
    // other kinds are.
    row(L::Brazilian, T::SilencerAttached,   "Silenciador instalado"),
    row(L::Brazilian, T::SilencerRemoved,    "Silenciador removido"),
    row(L::Brazilian, T::NoSilencer,         "Esta arma não aceita silenciador"),
    row(L::Brazilian, T::MagazineAttached,   "Carregador estendido instalado"),
    row(L::Brazilian, T::MagazineRemoved,    "Carregador estendido removido"),
    row(L::Brazilian, T::NoMagazine,         "Esta arma não aceita carregador estendido"),
    row(L::Brazilian, T::GripAttached,       "Empunhadura instalada"),
    row(L::Brazilian, T::GripRemoved,        "Empunhadura removida"),
    row(L::Brazilian, T::NoGrip,             "Esta arma não aceita empunhadura"),
    row(L::Brazilian, T::FlashlightAttached, "Lanterna instalada"),
    row(L::Brazilian, T::FlashlightRemoved,  "Lanterna removida"),
    row(L::Brazilian, T::NoFlashlight,       "Esta arma não aceita lanterna"),
    row(L::Brazilian, T::ScopeAttached,      "Mira instalada"),
    row(L::Brazilian, T::ScopeRemoved,       "Mira removida"),
    row(L::Brazilian, T::NoScope,            "Esta arma não aceita mira"),
    row(L::Brazilian, T::LiveryAttached,     "Acabamento aplicado"),
    row(L::Brazilian, T::LiveryRemoved,      "Acabamento removido"),
    row(L::Brazilian, T::NoLivery,           "Esta arma não aceita acabamento"),
    row(L::Brazilian, T::MuzzleAttached,     "Acessório de boca instalado"),
    row(L::Brazilian, T::MuzzleRemoved,      "Acessório de boca removido"),
    row(L::Brazilian, T::NoMuzzle,           "Esta arma não aceita acessório de boca"),
    row(L::Brazilian, T::BarrelAttached,     "Cano Pesado instalado"),
    row(L::Brazilian, T::BarrelRemoved,      "Cano Pesado removido"),
    row(L::Brazilian, T::NoBarrel,           "Esta arma não aceita cano pesado"),
    row(L::Brazilian, T::NamedAttached,      "Acessório instalado: %s"),
    row(L::Brazilian, T::NamedRemoved,       "Acessório removido: %s"),
    row(L::Brazilian, T::TintNumbered,       "Pintura %s"),
    row(L::Brazilian, T::ColorNumbered,      "Cor %s"),
    row(L::Brazilian, T::SettingNotSaved,    "Configuração não salva"),
    row(L::Brazilian, T::NoTints,            "Esta arma não aceita pinturas"),
    row(L::Brazilian, T::NoColorsForWeapon,  "Esta arma não aceita cores de estampa"),
    row(L::Brazilian, T::LiveryFirst,        "Escolha um acabamento primeiro"),
    row(L::Brazilian, T::NoColorsForLivery,  "Este acabamento não aceita cores"),
    row(L::Brazilian, T::SilencerHotkeyRow,  "Tecla do silenciador (padrão: O)"),
    row(L::Brazilian, T::SilencerRow,        "Silenciador"),
    row(L::Brazilian, T::MagazineRow,        "Carregador estendido"),
    row(L::Brazilian, T::GripRow,            "Empunhadura"),
    row(L::Brazilian, T::FlashlightRow,      "Lanterna"),
    row(L::Brazilian, T::ScopeRow,           "Mira"),
    row(L::Brazilian, T::TintRow,            "Pintura"),
    row(L::Brazilian, T::LiveryRow,          "Acabamento"),
    row(L::Brazilian, T::MuzzleRow,          "Acessório de boca"),
    row(L::Brazilian, T::BarrelRow,          "Cano"),
    row(L::Brazilian, T::LiveryColorRow,     "Cor de estampa"),
    row(L::Brazilian, T::OnMark,             "[SIM]"),
    row(L::Brazilian, T::OffMark,            "[NÃO]"),

    // Polish. The named form is impersonal: "Zamontowano: %s" takes any name
    // in the nominative the game gives.
    row(L::Polish, T::SilencerAttached,   "Tłumik zamontowany"),
    row(L::Polish, T::SilencerRemoved,    "Tłumik zdemontowany"),
    row(L::Polish, T::NoSilencer,         "Brak tłumika do tej broni"),
    row(L::Polish, T::MagazineAttached,   "Powiększony magazynek zamontowany"),
    row(L::Polish, T::MagazineRemoved,    "Powiększony magazynek zdemontowany"),
    row(L::Polish, T::NoMagazine,         "Brak powiększonego magazynka do tej broni"),
    row(L::Polish, T::GripAttached,       "Uchwyt zamontowany"),
    row(L::Polish, T::GripRemoved,        "Uchwyt zdemontowany"),
    row(L::Polish, T::NoGrip,             "Brak uchwytu do tej broni"),
    row(L::Polish, T::FlashlightAttached, "Latarka zamontowana"),
    row(L::Polish, T::FlashlightRemoved,  "Latarka zdemontowana"),
    row(L::Polish, T::NoFlashlight,       "Brak latarki do tej broni"),
    row(L::Polish, T::ScopeAttached,      "Luneta zamontowana"),
    row(L::Polish, T::ScopeRemoved,       "Luneta zdemontowana"),
    row(L::Polish, T::NoScope,            "Brak lunety do tej broni"),
    row(L::Polish, T::LiveryAttached,     "Wykończenie nałożone"),
    row(L::Polish, T::LiveryRemoved,      "Wykończenie usunięte"),
    row(L::Polish, T::NoLivery,           "Brak wykończenia do tej broni"),
    row(L::Polish, T::MuzzleAttached,     "Urządzenie wylotowe zamontowane"),
    row(L::Polish, T::MuzzleRemoved,      "Urządzenie wylotowe zdemontowane"),
    row(L::Polish, T::NoMuzzle,           "Brak urządzenia wylotowego do tej broni"),
    row(L::Polish, T::BarrelAttached,     "Ciężka lufa zamontowana"),
    row(L::Polish, T::BarrelRemoved,      "Ciężka lufa zdemontowana"),
    row(L::Polish, T::NoBarrel,           "Brak ciężkiej lufy do tej broni"),
    row(L::Polish, T::NamedAttached,      "Zamontowano: %s"),
    row(L::Polish, T::NamedRemoved,       "Zdemontowano: %s"),
    row(L::Polish, T::TintNumbered,       "Kolor %s"),
    row(L::Polish, T::ColorNumbered,      "Kolor %s"),
    row(L::Polish, T::SettingNotSaved,    "Nie zapisano ustawienia"),
    row(L::Polish, T::NoTints,            "Brak kolorów do tej broni"),
    row(L::Polish, T::NoColorsForWeapon,  "Brak kolorów oznaczenia do tej broni"),
    row(L::Polish, T::LiveryFirst,        "Najpierw wybierz wykończenie"),
    row(L::Polish, T::NoColorsForLivery,  "Brak kolorów do tego wykończenia"),
    row(L::Polish, T::SilencerHotkeyRow,  "Klawisz tłumika (domyślnie: O)"),
    row(L::Polish, T::SilencerRow,        "Tłumik"),
    row(L::Polish, T::MagazineRow,        "Powiększony magazynek"),
    row(L::Polish, T::GripRow,            "Uchwyt"),
    row(L::Polish, T::FlashlightRow,      "Latarka"),
    row(L::Polish, T::ScopeRow,           "Luneta"),
    row(L::Polish, T::TintRow,            "Kolor"),
    row(L::Polish, T::LiveryRow,          "Wykończenie"),
    row(L::Polish, T::MuzzleRow,          "Urządzenie wylotowe"),
    row(L::Polish, T::BarrelRow,          "Lufa"),
    row(L::Polish, T::LiveryColorRow,     "Kolor oznaczenia"),
    row(L::Polish, T::OnMark,             "[WŁ.]"),
    row(L::Polish, T::OffMark,            "[WYŁ.]"),

    // Russian. The named form is impersonal: "Установлено: %s" takes any
    // name in the nominative the game gives.
    row(L::Russian, T::SilencerAttached,   "Глушитель установлен"),
    row(L::Russian, T::SilencerRemoved,    "Глушитель снят"),
    row(L::Russian, T::NoSilencer,         "Для этого оружия нет глушителя"),
    row(L::Russian, T::MagazineAttached,   "Магазин большой емкости установлен"),
    row(L::Russian, T::MagazineRemoved,    "Магазин большой емкости снят"),
    row(L::Russian, T::NoMagazine,         "Для этого оружия нет магазина большой емкости"),
    row(L::Russian, T::GripAttached,       "Рукоятка установлена"),
    row(L::Russian, T::GripRemoved,        "Рукоятка снята"),
    row(L::Russian, T::NoGrip,             "Для этого оружия нет рукоятки"),
    row(L::Russian, T::FlashlightAttached, "Фонарик установлен"),
    row(L::Russian, T::FlashlightRemoved,  "Фонарик снят"),
    row(L::Russian, T::NoFlashlight,       "Для этого оружия нет фонарика"),
    row(L::Russian, T::ScopeAttached,      "Прицел установлен"),
    row(L::Russian, T::ScopeRemoved,       "Прицел снят"),
    row(L::Russian, T::NoScope,            "Для этого оружия нет прицела"),
    row(L::Russian, T::LiveryAttached,     "Раскраска нанесена"),
    row(L::Russian, T::LiveryRemoved,      "Раскраска снята"),
    row(L::Russian, T::NoLivery,           "Для этого оружия нет раскраски"),
    row(L::Russian, T::MuzzleAttached,     "Дульное устройство установлено"),
    row(L::Russian, T::MuzzleRemoved,      "Дульное устройство снято"),
    row(L::Russian, T::NoMuzzle,           "Для этого оружия нет дульного устройства"),
    row(L::Russian, T::BarrelAttached,     "Тяжелый ствол установлен"),
    row(L::Russian, T::BarrelRemoved,      "Тяжелый ствол снят"),
    row(L::Russian, T::NoBarrel,           "Для этого оружия нет тяжелого ствола"),
    row(L::Russian, T::NamedAttached,      "Установлено: %s"),
    row(L::Russian, T::NamedRemoved,       "Снято: %s"),
    row(L::Russian, T::TintNumbered,       "Расцветка %s"),
    row(L::Russian, T::ColorNumbered,      "Цвет %s"),
    row(L::Russian, T::SettingNotSaved,    "Настройка не сохранена"),
    row(L::Russian, T::NoTints,            "Для этого оружия нет расцветок"),
    row(L::Russian, T::NoColorsForWeapon,  "Для этого оружия нет цветов раскраски"),
    row(L::Russian, T::LiveryFirst,        "Сначала выберите раскраску"),
    row(L::Russian, T::NoColorsForLivery,  "Для этой раскраски нет цветов"),
    row(L::Russian, T::SilencerHotkeyRow,  "Кнопка глушителя (станд. O)"),
    row(L::Russian, T::SilencerRow,        "Глушитель"),
    row(L::Russian, T::MagazineRow,        "Магазин большой емкости"),
    row(L::Russian, T::GripRow,            "Рукоятка"),
    row(L::Russian, T::FlashlightRow,      "Фонарик"),
    row(L::Russian, T::ScopeRow,           "Прицел"),
    row(L::Russian, T::TintRow,            "Расцветка"),
    row(L::Russian, T::LiveryRow,          "Раскраска"),
    row(L::Russian, T::MuzzleRow,          "Дуло"),
    row(L::Russian, T::BarrelRow,          "Ствол"),
    row(L::Russian, T::LiveryColorRow,     "Цвет раскраски"),
    row(L::Russian, T::OnMark,             "[ВКЛ]"),
    row(L::Russian, T::OffMark,            "[ВЫКЛ]"),

    // Korean. No particle after a name, since which one fits depends on its last syllable.
    // The game's muzzle heading is its brake's word, so the muzzle is "총구"; the
    // livery colour's caption is written as one word, as "확장탄창" is, to fit.
    row(L::Korean, T::SilencerAttached,   "소음기 장착됨"),
    row(L::Korean, T::SilencerRemoved,    "소음기 해제됨"),
    row(L::Korean, T::NoSilencer,         "이 무기에 맞는 소음기 없음"),
    row(L::Korean, T::MagazineAttached,   "확장탄창 장착됨"),
    row(L::Korean, T::MagazineRemoved,    "확장탄창 해제됨"),
    row(L::Korean, T::NoMagazine,         "이 무기에 맞는 확장탄창 없음"),
    row(L::Korean, T::GripAttached,       "손잡이 장착됨"),
    row(L::Korean, T::GripRemoved,        "손잡이 해제됨"),
    row(L::Korean, T::NoGrip,             "이 무기에 맞는 손잡이 없음"),
    row(L::Korean, T::FlashlightAttached, "플래시 장착됨"),
    row(L::Korean, T::FlashlightRemoved,  "플래시 해제됨"),
    row(L::Korean, T::NoFlashlight,       "이 무기에 맞는 플래시 없음"),
    row(L::Korean, T::ScopeAttached,      "스코프 장착됨"),
    row(L::Korean, T::ScopeRemoved,       "스코프 해제됨"),
    row(L::Korean, T::NoScope,            "이 무기에 맞는 스코프 없음"),
    row(L::Korean, T::LiveryAttached,     "피니시 적용됨"),
    row(L::Korean, T::LiveryRemoved,      "피니시 해제됨"),
    row(L::Korean, T::NoLivery,           "이 무기에 맞는 피니시 없음"),
    row(L::Korean, T::MuzzleAttached,     "총구 장치 장착됨"),
    row(L::Korean, T::MuzzleRemoved,      "총구 장치 해제됨"),
    row(L::Korean, T::NoMuzzle,           "이 무기에 맞는 총구 장치 없음"),
    row(L::Korean, T::BarrelAttached,     "고성능 총신 장착됨"),
    row(L::Korean, T::BarrelRemoved,      "고성능 총신 해제됨"),
    row(L::Korean, T::NoBarrel,           "이 무기에 맞는 고성능 총신 없음"),
    row(L::Korean, T::NamedAttached,      "%s 장착됨"),
    row(L::Korean, T::NamedRemoved,       "%s 해제됨"),
    row(L::Korean, T::TintNumbered,       "틴팅 %s"),
    row(L::Korean, T::ColorNumbered,      "색상 %s"),
    row(L::Korean, T::SettingNotSaved,    "설정이 저장되지 않음"),
    row(L::Korean, T::NoTints,            "이 무기에 맞는 틴팅 없음"),
    row(L::Korean, T::NoColorsForWeapon,  "이 무기에 맞는 상징 색상 없음"),
    row(L::Korean, T::LiveryFirst,        "먼저 피니시를 선택하세요"),
    row(L::Korean, T::NoColorsForLivery,  "이 피니시에 맞는 색상 없음"),
    row(L::Korean, T::SilencerHotkeyRow,  "소음기 단축키 (기본: O)"),
    row(L::Korean, T::SilencerRow,        "소음기"),
    row(L::Korean, T::MagazineRow,        "확장탄창"),
    row(L::Korean, T::GripRow,            "손잡이"),
    row(L::Korean, T::FlashlightRow,      "플래시"),
    row(L::Korean, T::ScopeRow,           "스코프"),
    row(L::Korean, T::TintRow,            "틴팅"),
    row(L::Korean, T::LiveryRow,          "피니시"),
    row(L::Korean, T::MuzzleRow,          "총구"),
    row(L::Korean, T::BarrelRow,          "총신"),
    row(L::Korean, T::LiveryColorRow,     "상징색상"),
    row(L::Korean, T::OnMark,             "[켜짐]"),
    row(L::Korean, T::OffMark,            "[꺼짐]"),

    // Traditional Chinese.
    row(L::ChineseTraditional, T::SilencerAttached,   "已安裝滅音器"),
    row(L::ChineseTraditional, T::SilencerRemoved,    "已卸下滅音器"),
    row(L::ChineseTraditional, T::NoSilencer,         "此武器無法安裝滅音器"),
    row(L::ChineseTraditional, T::MagazineAttached,   "已安裝擴充彈匣"),
    row(L::ChineseTraditional, T::MagazineRemoved,    "已卸下擴充彈匣"),
    row(L::ChineseTraditional, T::NoMagazine,         "此武器無法安裝擴充彈匣"),
    row(L::ChineseTraditional, T::GripAttached,       "已安裝握把"),
    row(L::ChineseTraditional, T::GripRemoved,        "已卸下握把"),
    row(L::ChineseTraditional, T::NoGrip,             "此武器無法安裝握把"),
    row(L::ChineseTraditional, T::FlashlightAttached, "已安裝手電筒"),
    row(L::ChineseTraditional, T::FlashlightRemoved,  "已卸下手電筒"),
    row(L::ChineseTraditional, T::NoFlashlight,       "此武器無法安裝手電筒"),
    row(L::ChineseTraditional, T::ScopeAttached,      "已安裝瞄準鏡"),
    row(L::ChineseTraditional, T::ScopeRemoved,       "已卸下瞄準鏡"),
    row(L::ChineseTraditional, T::NoScope,            "此武器無法安裝瞄準鏡"),
    row(L::ChineseTraditional, T::LiveryAttached,     "已套用塗裝"),
    row(L::ChineseTraditional, T::LiveryRemoved,      "已移除塗裝"),
    row(L::ChineseTraditional, T::NoLivery,           "此武器無法套用塗裝"),
    row(L::ChineseTraditional, T::MuzzleAttached,     "已安裝槍口裝置"),
    row(L::ChineseTraditional, T::MuzzleRemoved,      "已卸下槍口裝置"),
    row(L::ChineseTraditional, T::NoMuzzle,           "此武器無法安裝槍口裝置"),
    row(L::ChineseTraditional, T::BarrelAttached,     "已安裝重型槍管"),
    row(L::ChineseTraditional, T::BarrelRemoved,      "已卸下重型槍管"),
    row(L::ChineseTraditional, T::NoBarrel,           "此武器無法安裝重型槍管"),
    row(L::ChineseTraditional, T::NamedAttached,      "已安裝%s"),
    row(L::ChineseTraditional, T::NamedRemoved,       "已卸下%s"),
    row(L::ChineseTraditional, T::TintNumbered,       "色調%s"),
    row(L::ChineseTraditional, T::ColorNumbered,      "顏色%s"),
    row(L::ChineseTraditional, T::SettingNotSaved,    "設定未儲存"),
    row(L::ChineseTraditional, T::NoTints,            "此武器無法套用色調"),
    row(L::ChineseTraditional, T::NoColorsForWeapon,  "此武器無法套用塗裝顏色"),
    row(L::ChineseTraditional, T::LiveryFirst,        "請先選擇塗裝"),
    row(L::ChineseTraditional, T::NoColorsForLivery,  "此塗裝無法套用顏色"),
    row(L::ChineseTraditional, T::SilencerHotkeyRow,  "滅音器快速鍵（預設：O）"),
    row(L::ChineseTraditional, T::SilencerRow,        "滅音器"),
    row(L::ChineseTraditional, T::MagazineRow,        "擴充彈匣"),
    row(L::ChineseTraditional, T::GripRow,            "握把"),
    row(L::ChineseTraditional, T::FlashlightRow,      "手電筒"),
    row(L::ChineseTraditional, T::ScopeRow,           "瞄準鏡"),
    row(L::ChineseTraditional, T::TintRow,            "色調"),
    row(L::ChineseTraditional, T::LiveryRow,          "塗裝"),
    row(L::ChineseTraditional, T::MuzzleRow,          "槍口"),
    row(L::ChineseTraditional, T::BarrelRow,          "槍管"),
    row(L::ChineseTraditional, T::LiveryColorRow,     "塗裝顏色"),
    row(L::ChineseTraditional, T::OnMark,             "[開]"),
    row(L::ChineseTraditional, T::OffMark,            "[關]"),

    // Japanese. "%sを装着しました": the particle を follows any name.
    row(L::Japanese, T::SilencerAttached,   "サプレッサーを装着しました"),
    row(L::Japanese, T::SilencerRemoved,    "サプレッサーを取り外しました"),
    row(L::Japanese, T::NoSilencer,         "この武器にはサプレッサーを装着できません"),
    row(L::Japanese, T::MagazineAttached,   "拡張マガジンを装着しました"),
    row(L::Japanese, T::MagazineRemoved,    "拡張マガジンを取り外しました"),
    row(L::Japanese, T::NoMagazine,         "この武器には拡張マガジンを装着できません"),
    row(L::Japanese, T::GripAttached,       "グリップを装着しました"),
    row(L::Japanese, T::GripRemoved,        "グリップを取り外しました"),
    row(L::Japanese, T::NoGrip,             "この武器にはグリップを装着できません"),
    row(L::Japanese, T::FlashlightAttached, "フラッシュライトを装着しました"),
    row(L::Japanese, T::FlashlightRemoved,  "フラッシュライトを取り外しました"),
    row(L::Japanese, T::NoFlashlight,       "この武器にはフラッシュライトを装着できません"),
    row(L::Japanese, T::ScopeAttached,      "スコープを装着しました"),
    row(L::Japanese, T::ScopeRemoved,       "スコープを取り外しました"),
    row(L::Japanese, T::NoScope,            "この武器にはスコープを装着できません"),
    row(L::Japanese, T::LiveryAttached,     "仕上げを適用しました"),
    row(L::Japanese, T::LiveryRemoved,      "仕上げを解除しました"),
    row(L::Japanese, T::NoLivery,           "この武器には仕上げを適用できません"),
    row(L::Japanese, T::MuzzleAttached,     "マズルを装着しました"),
    row(L::Japanese, T::MuzzleRemoved,      "マズルを取り外しました"),
    row(L::Japanese, T::NoMuzzle,           "この武器にはマズルを装着できません"),
    row(L::Japanese, T::BarrelAttached,     "ヘビーバレルを装着しました"),
    row(L::Japanese, T::BarrelRemoved,      "ヘビーバレルを取り外しました"),
    row(L::Japanese, T::NoBarrel,           "この武器にはヘビーバレルを装着できません"),
    row(L::Japanese, T::NamedAttached,      "%sを装着しました"),
    row(L::Japanese, T::NamedRemoved,       "%sを取り外しました"),
    row(L::Japanese, T::TintNumbered,       "色調%s"),
    row(L::Japanese, T::ColorNumbered,      "カラー%s"),
    row(L::Japanese, T::SettingNotSaved,    "設定を保存できませんでした"),
    row(L::Japanese, T::NoTints,            "この武器には色調を適用できません"),
    row(L::Japanese, T::NoColorsForWeapon,  "この武器にはペイントカラーを適用できません"),
    row(L::Japanese, T::LiveryFirst,        "先に仕上げを選択してください"),
    row(L::Japanese, T::NoColorsForLivery,  "この仕上げにはカラーを適用できません"),
    row(L::Japanese, T::SilencerHotkeyRow,  "サプレッサー切替キー（初期：O）"),
    row(L::Japanese, T::SilencerRow,        "サプレッサー"),
    row(L::Japanese, T::MagazineRow,        "拡張マガジン"),
    row(L::Japanese, T::GripRow,            "グリップ"),
    row(L::Japanese, T::FlashlightRow,      "フラッシュライト"),
    row(L::Japanese, T::ScopeRow,           "スコープ"),
    row(L::Japanese, T::TintRow,            "色調"),
    row(L::Japanese, T::LiveryRow,          "仕上げ"),
    row(L::Japanese, T::MuzzleRow,          "マズル"),
    row(L::Japanese, T::BarrelRow,          "バレル"),
    row(L::Japanese, T::LiveryColorRow,     "ペイントカラー"),
    row(L::Japanese, T::OnMark,             "[オン]"),
    row(L::Japanese, T::OffMark,            "[オフ]"),

    // Mexican Spanish: the game's words for the kinds are Spain's, and so are
    // these but three: the setting, the tint, which the game calls "Entintado"
    // here, and the livery's colour, the game's "pintura de diseño" (its
    // caption, "Colores de pintura de diseño", would not fit the row).
    row(L::Mexican, T::SilencerAttached,   "Silenciador instalado"),
    row(L::Mexican, T::SilencerRemoved,    "Silenciador retirado"),
    row(L::Mexican, T::NoSilencer,         "Esta arma no admite silenciador"),
    row(L::Mexican, T::MagazineAttached,   "Cargador ampliado instalado"),
    row(L::Mexican, T::MagazineRemoved,    "Cargador ampliado retirado"),
    row(L::Mexican, T::NoMagazine,         "Esta arma no admite cargador ampliado"),
    row(L::Mexican, T::GripAttached,       "Empuñadura instalada"),
    row(L::Mexican, T::GripRemoved,        "Empuñadura retirada"),
    row(L::Mexican, T::NoGrip,             "Esta arma no admite empuñadura"),
    row(L::Mexican, T::FlashlightAttached, "Linterna instalada"),
    row(L::Mexican, T::FlashlightRemoved,  "Linterna retirada"),
    row(L::Mexican, T::NoFlashlight,       "Esta arma no admite linterna"),
    row(L::Mexican, T::ScopeAttached,      "Mira instalada"),
    row(L::Mexican, T::ScopeRemoved,       "Mira retirada"),
    row(L::Mexican, T::NoScope,            "Esta arma no admite mira"),
    row(L::Mexican, T::LiveryAttached,     "Acabado aplicado"),
    row(L::Mexican, T::LiveryRemoved,      "Acabado retirado"),
    row(L::Mexican, T::NoLivery,           "Esta arma no admite acabado"),
    row(L::Mexican, T::MuzzleAttached,     "Accesorio de boca instalado"),
    row(L::Mexican, T::MuzzleRemoved,      "Accesorio de boca retirado"),
    row(L::Mexican, T::NoMuzzle,           "Esta arma no admite accesorio de boca"),
    row(L::Mexican, T::BarrelAttached,     "Cañón pesado instalado"),
    row(L::Mexican, T::BarrelRemoved,      "Cañón pesado retirado"),
    row(L::Mexican, T::NoBarrel,           "Esta arma no admite cañón pesado"),
    row(L::Mexican, T::NamedAttached,      "Accesorio instalado: %s"),
    row(L::Mexican, T::NamedRemoved,       "Accesorio retirado: %s"),
    row(L::Mexican, T::TintNumbered,       "Entintado %s"),
    row(L::Mexican, T::ColorNumbered,      "Color %s"),
    row(L::Mexican, T::SettingNotSaved,    "Configuración no guardada"),
    row(L::Mexican, T::NoTints,            "Esta arma no admite entintado"),
    row(L::Mexican, T::NoColorsForWeapon,  "Esta arma no admite colores de diseño"),
    row(L::Mexican, T::LiveryFirst,        "Elige primero un acabado"),
    row(L::Mexican, T::NoColorsForLivery,  "Este acabado no admite colores"),
    row(L::Mexican, T::SilencerHotkeyRow,  "Atajo del silenciador (predet.: O)"),
    row(L::Mexican, T::SilencerRow,        "Silenciador"),
    row(L::Mexican, T::MagazineRow,        "Cargador ampliado"),
    row(L::Mexican, T::GripRow,            "Empuñadura"),
    row(L::Mexican, T::FlashlightRow,      "Linterna"),
    row(L::Mexican, T::ScopeRow,           "Mira"),
    row(L::Mexican, T::TintRow,            "Entintado"),
    row(L::Mexican, T::LiveryRow,          "Acabado"),
    row(L::Mexican, T::MuzzleRow,          "Accesorio de boca"),
    row(L::Mexican, T::BarrelRow,          "Cañón"),
    row(L::Mexican, T::LiveryColorRow,     "Color de diseño"),
    row(L::Mexican, T::OnMark,             "[SÍ]"),
    row(L::Mexican, T::OffMark,            "[NO]"),

    // Simplified Chinese.
    row(L::ChineseSimplified, T::SilencerAttached,   "已安装消音器"),
    row(L::ChineseSimplified, T::SilencerRemoved,    "已卸下消音器"),
    row(L::ChineseSimplified, T::NoSilencer,         "此武器无法安装消音器"),
    row(L::ChineseSimplified, T::MagazineAttached,   "已安装扩充弹匣"),
    row(L::ChineseSimplified, T::MagazineRemoved,    "已卸下扩充弹匣"),
    row(L::ChineseSimplified, T::NoMagazine,         "此武器无法安装扩充弹匣"),
    row(L::ChineseSimplified, T::GripAttached,       "已安装握把"),
    row(L::ChineseSimplified, T::GripRemoved,        "已卸下握把"),
    row(L::ChineseSimplified, T::NoGrip,             "此武器无法安装握把"),
    row(L::ChineseSimplified, T::FlashlightAttached, "已安装手电筒"),
    row(L::ChineseSimplified, T::FlashlightRemoved,  "已卸下手电筒"),
    row(L::ChineseSimplified, T::NoFlashlight,       "此武器无法安装手电筒"),
    row(L::ChineseSimplified, T::ScopeAttached,      "已安装瞄准镜"),
    row(L::ChineseSimplified, T::ScopeRemoved,       "已卸下瞄准镜"),
    row(L::ChineseSimplified, T::NoScope,            "此武器无法安装瞄准镜"),
    row(L::ChineseSimplified, T::LiveryAttached,     "已应用涂饰"),
    row(L::ChineseSimplified, T::LiveryRemoved,      "已移除涂饰"),
    row(L::ChineseSimplified, T::NoLivery,           "此武器无法应用涂饰"),
    row(L::ChineseSimplified, T::MuzzleAttached,     "已安装枪口装置"),
    row(L::ChineseSimplified, T::MuzzleRemoved,      "已卸下枪口装置"),
    row(L::ChineseSimplified, T::NoMuzzle,           "此武器无法安装枪口装置"),
    row(L::ChineseSimplified, T::BarrelAttached,     "已安装重型枪管"),
    row(L::ChineseSimplified, T::BarrelRemoved,      "已卸下重型枪管"),
    row(L::ChineseSimplified, T::NoBarrel,           "此武器无法安装重型枪管"),
    row(L::ChineseSimplified, T::NamedAttached,      "已安装%s"),
    row(L::ChineseSimplified, T::NamedRemoved,       "已卸下%s"),
    row(L::ChineseSimplified, T::TintNumbered,       "色调%s"),
    row(L::ChineseSimplified, T::ColorNumbered,      "颜色%s"),
    row(L::ChineseSimplified, T::SettingNotSaved,    "设置未保存"),
    row(L::ChineseSimplified, T::NoTints,            "此武器无法应用色调"),
    row(L::ChineseSimplified, T::NoColorsForWeapon,  "此武器无法应用涂装颜色"),
    row(L::ChineseSimplified, T::LiveryFirst,        "请先选择涂饰"),
    row(L::ChineseSimplified, T::NoColorsForLivery,  "此涂饰无法应用颜色"),
    row(L::ChineseSimplified, T::SilencerHotkeyRow,  "消音器快捷键（默认：O）"),
    row(L::ChineseSimplified, T::SilencerRow,        "消音器"),
    row(L::ChineseSimplified, T::MagazineRow,        "扩充弹匣"),
    row(L::ChineseSimplified, T::GripRow,            "握把"),
    row(L::ChineseSimplified, T::FlashlightRow,      "手电筒"),
    row(L::ChineseSimplified, T::ScopeRow,           "瞄准镜"),
    row(L::ChineseSimplified, T::TintRow,            "色调"),
    row(L::ChineseSimplified, T::LiveryRow,          "涂饰"),
    row(L::ChineseSimplified, T::MuzzleRow,          "枪口"),
    row(L::ChineseSimplified, T::BarrelRow,          "枪管"),
    row(L::ChineseSimplified, T::LiveryColorRow,     "涂装颜色"),
    row(L::ChineseSimplified, T::OnMark,             "[开]"),
    row(L::ChineseSimplified, T::OffMark,            "[关]"),
};
// clang-format on

// Where each text goes, and so how much room it has there.
enum class TextUse { Message, NamedForm, NumberedForm, Caption, Mark };

// Every text's use, written out for each: a text added without one fails the
// build (a switch over the whole enum, with the compiler's warning an error).
constexpr TextUse useOf(T id) {
    // Sorts each id into the use that decides two things: how many bytes roomFor allows its text,
    // and whether isForm requires exactly one %s in it. For example, T::TintNumbered gives
    // NumberedForm, which needs one mark and allows LongestStatus minus two bytes.
    switch (id) {
        // From here to SettingNotSaved are the eight attachment kinds, each with an attached, a
        // removed and a not-for-this-weapon message. All of them go to the status text with no
        // mark.
        case T::SilencerAttached:
        case T::SilencerRemoved:
        case T::NoSilencer:
        case T::MagazineAttached:
        case T::MagazineRemoved:
        case T::NoMagazine:
        case T::GripAttached:
        case T::GripRemoved:
        case T::NoGrip:
        case T::FlashlightAttached:
        case T::FlashlightRemoved:
        case T::NoFlashlight:
        case T::ScopeAttached:
        case T::ScopeRemoved:
        case T::NoScope:
        case T::LiveryAttached:
        case T::LiveryRemoved:
        case T::NoLivery:
        case T::MuzzleAttached:
        case T::MuzzleRemoved:
        case T::NoMuzzle:
        case T::BarrelAttached:
        case T::BarrelRemoved:
        case T::NoBarrel:
        // These five status texts are about tints and liveries rather than a single kind. Like the
        // 24 above them, they must have no %s, so that the builder never cuts them short at a NUL.
        case T::SettingNotSaved:
        case T::NoTints:
        case T::NoColorsForWeapon:
        case T::LiveryFirst:
        // All 29 message ids share the full status room, LongestStatus bytes.
        case T::NoColorsForLivery: return TextUse::Message;
        // The two named forms carry a %s where the game's component name goes. formParts and
        // namedForm split them there.
        case T::NamedAttached:
        case T::NamedRemoved: return TextUse::NamedForm;
        // The numbered forms carry a %s where a tint or colour number goes. They have more room
        // than the named forms, since a number takes at most LongestNumber bytes.
        case T::TintNumbered:
        case T::ColorNumbered: return TextUse::NumberedForm;
        // The captions are the menu's row labels. The hotkey row is grouped with them, so its text
        // also has to fit within LongestCaption.
        case T::SilencerHotkeyRow:
        case T::SilencerRow:
        case T::MagazineRow:
        case T::GripRow:
        case T::FlashlightRow:
        case T::ScopeRow:
        case T::TintRow:
        case T::LiveryRow:
        case T::MuzzleRow:
        case T::BarrelRow:
        case T::LiveryColorRow: return TextUse::Caption;
        // The on and off marks shown in a menu line, held to LongestMark bytes.
        case T::OnMark:
        case T::OffMark: return TextUse::Mark;
    }
    // This is reached only for a value that is none of the enumerators, such as a stray uint8_t
    // passed through the overload below. Such a value is treated as a message: it gets status room
    // and no mark.
    return TextUse::Message;
}

// This overload matches the uint8_t id that Row stores. That lets isForm and roomFor be passed as
// the function pointers that firstWrongNameMarks and firstTooLong take. The cast back is exact for
// any id that went through row().
constexpr TextUse useOf(uint8_t id) { return useOf(static_cast<T>(id)); }

// The forms with a %s: the named ones and the numbered ones.
constexpr bool isForm(uint8_t id) { return useOf(id) == TextUse::NamedForm || useOf(id) == TextUse::NumberedForm; }

// The most a number takes in place of its %s: two digits (64 tints, 32 colours at most).
constexpr size_t LongestNumber = 2;

// What each text has room for where it goes: a caption and a mark in a menu
// line, a named form's own words beside the longest name, a numbered form's
// beside the longest number, a message in the status text.
constexpr size_t roomFor(uint8_t id) {
    // Room is counted in bytes, not characters, with a form's two-byte %s left out. "%s Attached"
    // is 11 bytes, so it counts as 9. "已安装%s" is three 3-byte characters plus the mark, 11 bytes,
    // so it also counts as 9.
    switch (useOf(id)) {
        // A named form's own words plus the longest component name must together stay within
        // LongestStatus. Any name from the game then fits once it is put in place of the mark.
        case TextUse::NamedForm: return LongestStatus - LongestComponentName;
        // "Tint %s" counts as 5 bytes, which must be at most LongestStatus minus 2. A two-digit
        // number such as 64 then still fits in the status text.
        case TextUse::NumberedForm: return LongestStatus - LongestNumber;
        // The American hotkey caption "Silencer EZ Toggle (Default: 'O')" is 33 bytes. It and
        // every other caption must be at most LongestCaption, or the build stops.
        case TextUse::Caption: return LongestCaption;
        // Marks are counted in bytes as well: "[OFF]" is 5, while Russian "[ВЫКЛ]" is 10, because
        // each Cyrillic letter is two bytes in UTF-8.
        case TextUse::Mark: return LongestMark;
        // Messages break out of the switch and take the return below, just as an unknown use
        // would.
        case TextUse::Message: break;
    }
    // LongestStatus, the status text's whole room, is for messages, which carry no mark and no
    // inserted name.
    return LongestStatus;
}

// Without this check, a missing pair would keep the zero offset that pool{} starts with, and so
// would show the first stored text, "Silencer Attached". A doubled pair would let the later row
// overwrite the earlier one. A German row missing for id k fails with 2 * TextCount + k, since
// German is language 2.
static_assert(textpool::firstPairNotOnce<LanguageCount, TextCount>(textRows) == -1,
              "every language has every text once (the number is language * TextCount + text)");
// Row numbers count through textRows from 0. Each language has 46 rows in the same order, so row
// 100 is 100 / 46 = 2, German, at place 100 - 92 = 8 in the block: NoGrip.
static_assert(textpool::firstEmpty(textRows) == -1, "no text is empty (the number is the row's, from 0)");
// A byte below 0x20, 0x7F or a '~' anywhere in a row fails here, as does a broken UTF-8 sequence.
// For example, a lead byte 0xC0 or 0xC1 has no allowed length in validUtf8 and is rejected as
// overlong.
static_assert(textpool::firstNotPlainUtf8(textRows) == -1,
              "every text is valid UTF-8 without a control character or '~' (the number is the row's, from 0)");
// firstTooLong subtracts two bytes per %s before comparing with roomFor. So the limit applies to a
// form's own words only, and what goes in place of the mark has been allowed for in roomFor.
static_assert(textpool::firstTooLong(textRows, roomFor) == -1,
              "every text fits where it goes (the number is the row's, from 0)");
// The builder turns every "%s" into a NUL. A caption or message holding one would be shown cut off
// at that point, and a form without one would give formParts no place to split. So forms need
// exactly one mark and everything else none.
static_assert(textpool::firstWrongNameMarks(textRows, isForm) == -1,
              "the forms have one %s each, and no other text has one (the number is the row's, from 0)");

// Only a row whose id and text both match no earlier row is counted. Brazilian and Mexican
// "Silenciador instalado" share Spain's bytes, while Polish "Kolor %s" is stored twice, once each
// for TintNumbered and ColorNumbered. Each stored row takes storedBytes, so "Tint %s" takes 7:
// "Tint ", one NUL for the mark and one closing NUL. This sum must equal what build writes, since
// it sizes the block.
constexpr size_t PoolBytes = textpool::blockBytes(textRows);
// Every text's bytes, and where each language's text of each id begins.
constexpr textpool::Pool<LanguageCount, TextCount, PoolBytes> textPool =
    textpool::build<LanguageCount, TextCount, PoolBytes>(textRows);

}  // namespace

// Returns the text starting at its offset in the block, ended by the first NUL. For a form, that
// NUL is the one put in place of the mark, so textIn(French, NamedAttached) gives only "Accessoire
// installé : ". textPool is a namespace-scope constant, so the pointer stays valid for the
// program's whole run.
const char* textIn(Language language, TextId id) {
    // Neither index is range-checked here. The Language values 0 to 12 match LanguageCount 13, so
    // Japanese, value 10, reads row 10 of at.
    return textPool.bytes + textPool.at[static_cast<size_t>(language)][static_cast<size_t>(id)];
}

// Splits a form at its mark. before is the text up to the NUL that stands for %s, and after is the
// text from just past that NUL to the row's closing NUL. This relies on the form having one mark,
// which the firstWrongNameMarks check ensures for named and numbered ids only.
NamedForm formParts(Language language, TextId form) {
    // before ends at the mark's NUL, so it holds the words that come ahead of the name. It is
    // empty when the form starts with %s, as in German "%s angebracht".
    const char* before = textIn(language, form);
    // The walk below starts at the same place and stops on the mark's NUL.
    const char* after = before;
    while (*after != '\0') ++after;
    // Stepping one past the mark's NUL gives the words after the name. German "%s angebracht" is
    // stored as NUL, " angebracht", NUL, giving before "" and after " angebracht". Chinese "已安装%s"
    // ends in two NULs, so after is "".
    return {before, after + 1};
}

// Picks the form for the action and splits it, so a caller can write before, the component's name,
// then after. Japanese with attached true gives before "" and after "を装着しました".
NamedForm namedForm(Language language, bool attached) {
    // Only the named forms are chosen here. A numbered form would go straight to formParts with
    // its own id.
    return formParts(language, attached ? T::NamedAttached : T::NamedRemoved);
}
