#include "src/attachments/messages.h"

#include "src/words/texts.h"

namespace {

// Each kind's texts, indexed by AttachmentKind, then by KindEvent.
constexpr TextId kindTexts[AttachmentKindCount][3] = {
    {TextId::SilencerAttached, TextId::SilencerRemoved, TextId::NoSilencer},
    {TextId::MagazineAttached, TextId::MagazineRemoved, TextId::NoMagazine},
    {TextId::GripAttached, TextId::GripRemoved, TextId::NoGrip},
    {TextId::FlashlightAttached, TextId::FlashlightRemoved, TextId::NoFlashlight},
    {TextId::ScopeAttached, TextId::ScopeRemoved, TextId::NoScope},
    {TextId::LiveryAttached, TextId::LiveryRemoved, TextId::NoLivery},
    {TextId::MuzzleAttached, TextId::MuzzleRemoved, TextId::NoMuzzle},
    {TextId::BarrelAttached, TextId::BarrelRemoved, TextId::NoBarrel},
};

}  // namespace

StatusText kindMessage(Language language, AttachmentKind kind, KindEvent event) {
    return StatusText::truncated(textIn(language, kindTexts[static_cast<size_t>(kind)][static_cast<size_t>(event)]));
}

namespace {

StatusText formAround(NamedForm form, const char* inside) {
    StatusText message = StatusText::truncated(form.beforeName);
    message.appendTruncated(inside);
    message.appendTruncated(form.afterName);
    return message;
}

}  // namespace

StatusText numberedMessage(Language language, TextId form, int32_t number) {
    FixedText<16> digits;
    digits.appendNumber(static_cast<uint32_t>(number));
    return formAround(formParts(language, form), digits.c_str());
}

StatusText namedMessage(Language language, bool attached, const char* name) {
    return formAround(namedForm(language, attached), name);
}

StatusText noTintsMessage(Language language) { return StatusText::truncated(textIn(language, TextId::NoTints)); }

StatusText noColourMessage(Language language, ColourRefusal why) {
    constexpr TextId refusals[] = {TextId::NoColorsForWeapon, TextId::LiveryFirst, TextId::NoColorsForLivery};
    return StatusText::truncated(textIn(language, refusals[static_cast<size_t>(why)]));
}
