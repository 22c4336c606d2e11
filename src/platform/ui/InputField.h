#pragma once

#include <string>
#include <string_view>

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Text;

// A single-line text input. Typed text is checked against the content type and the
// character limit; the label shows it (masked for passwords) and the placeholder shows
// while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber, EmailAddress };

    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& text() const { return text_; }
    // Checked and cut like typing would be; tells onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // in characters; 0 is no limit
    char32_t asteriskChar = U'*';
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSelect;  // editing begins, with the text

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing and tells onEndEdit.
    void DeactivateInputField();
    // Keyboard input while focused; characters that the content type refuses are dropped.
    void InsertText(std::string_view typed);
    // Redraws the label at once from the current text.
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void OnEnable() override { ForceLabelUpdate(); }
    void OnDisable() override;

private:
    std::string Validated(std::string_view current, std::string_view typed) const;
    void Apply(std::string value, bool notify);

    std::string text_;
    bool focused_ = false;
};

}  // namespace folimo
