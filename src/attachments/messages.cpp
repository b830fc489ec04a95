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
};

}  // namespace

StatusText kindMessage(Language language, AttachmentKind kind, KindEvent event) {
    return StatusText::truncated(textIn(language, kindTexts[static_cast<size_t>(kind)][static_cast<size_t>(event)]));
}

StatusText namedMessage(Language language, bool attached, const char* name) {
    const NamedForm form = namedForm(language, attached);
    StatusText message = StatusText::truncated(form.beforeName);
    message.appendTruncated(name);
    message.appendTruncated(form.afterName);
    return message;
}
