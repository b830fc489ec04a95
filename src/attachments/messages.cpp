/*
 * Builds the status messages that the toggles and the finish rows show, in the given language.
 * Each message is either a fixed text looked up by id, or a form's text before and after a name or
 * number joined around it, with every piece cut to fit a StatusText.
 */
#include "src/attachments/messages.h"

#include "src/attachments/kinds.h"
#include "src/words/texts.h"

StatusText kindMessage(Language language, AttachmentKind kind, KindEvent event) {
    const KindRow& row = kindRow(kind);
    // Any event other than Attached or Removed takes the row's noFit text.
    const TextId text = event == KindEvent::Attached ? row.attached : event == KindEvent::Removed ? row.removed : row.noFit;
    return StatusText::truncated(textIn(language, text));
}

namespace {

// Each append is truncated, so an overlong piece shortens the message instead of overflowing it.
StatusText formAround(NamedForm form, const char* inside) {
    StatusText message = StatusText::truncated(form.beforeName);
    message.appendTruncated(inside);
    message.appendTruncated(form.afterName);
    return message;
}

}  // namespace

StatusText numberedMessage(Language language, TextId form, int32_t number) {
    FixedText<16> digits;
    // The number goes in as unsigned decimal digits: 7 becomes "7", set between the form's two
    // parts.
    digits.appendNumber(static_cast<uint32_t>(number));
    return formAround(formParts(language, form), digits.c_str());
}

StatusText namedMessage(Language language, bool attached, const char* name) {
    return formAround(namedForm(language, attached), name);
}

StatusText noTintsMessage(Language language) { return StatusText::truncated(textIn(language, TextId::NoTints)); }

StatusText noColourMessage(Language language, ColourFit why) {
    // WeaponTakesNone and NoLivery have their own texts; every other value takes the livery's
    // text.
    const TextId text = why == ColourFit::WeaponTakesNone ? TextId::NoColorsForWeapon
                        : why == ColourFit::NoLivery      ? TextId::LiveryFirst
                                                          : TextId::NoColorsForLivery;
    return StatusText::truncated(textIn(language, text));
}
