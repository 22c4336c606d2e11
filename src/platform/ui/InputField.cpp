/*
 * Keeps one line of text and passes accepted edits on to a label and listeners. Replaced and typed
 * text both go through Validated, which filters by character, and then Apply, which stores a
 * changed value, refreshes the label and notifies if asked. Focus is a separate flag kept in step
 * with the event system's selection: typing needs it, setting text does not. A click begins
 * editing; deselecting or disabling ends it.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(InputField);

namespace {
// Byte length of the UTF-8 sequence starting with b (1 for a stray byte).
std::size_t SequenceLength(unsigned char b) {
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes, and 0xE2 >> 4
    // is 0xe, so three. The result is at least 1, which keeps the scanning loops moving.
    return b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 1;
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

bool EmailCharacter(char c) {
    static constexpr std::string_view kSpecial = "!#$%&'*+-/=?^_`{|}~.@";
    return std::isalnum(static_cast<unsigned char>(c)) || kSpecial.find(c) != std::string_view::npos;
}

}  // namespace

// Takes current as it stands and filters only typed, appending at the end. A refused character is
// skipped without stopping the scan, so "1-2a" as an integer gives "12": the minus is accepted
// only as the first character.
std::string InputField::Validated(std::string_view current, std::string_view typed) const {
    std::string out(current);
    std::size_t count = CountCharacters(out);
    for (std::size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of the input is shortened to the bytes that are left, so i
        // never passes typed.size().
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view ch = typed.substr(i, len);
        i += len;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (ch == "\n" || ch == "\r") continue;  // one line only
        const char c = ch[0];
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = len == 1 && (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && out.empty()));
                break;
            case ContentType::EmailAddress:
                ok = len == 1 && EmailCharacter(c) && !(c == '@' && out.find('@') != std::string::npos) &&
                     !(c == '.' && !out.empty() && out.back() == '.');
                break;
            case ContentType::Standard:
            case ContentType::Password:
                break;
        }
        if (!ok) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::Apply(std::string value, bool notify) {
    // Equal text ends here without an event, so a handler that sets the same text again from
    // onValueChanged does not recurse.
    if (value == text_) return;
    text_ = std::move(value);
    ForceLabelUpdate();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view value) { Apply(Validated("", value), true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Apply(Validated("", value), false); }

void InputField::InsertText(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    Apply(Validated(text_, typed), true);
}

void InputField::ForceLabelUpdate() {
    if (Text* label = textComponent.get()) {
        if (contentType == ContentType::Password) {
            std::string masked;
            const std::string star = EncodeUtf8(asteriskChar);
            // One mark for each character, not each byte, so a two-byte letter does not show as
            // two.
            for (std::size_t n = CountCharacters(text_); n > 0; --n) masked += star;
            label->SetText(masked);
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    EventSystem::current().SetSelectedGameObject(node());
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The flag is cleared before the selection changes: if that leads back here through
    // OnDeselect, the check above returns and onEndEdit fires once.
    focused_ = false;
    // The selection is cleared only while it is still this node, so a newly selected object keeps
    // it.
    if (EventSystem::current().currentSelectedGameObject() == node()) EventSystem::current().SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace folimo
