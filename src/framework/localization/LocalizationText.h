#pragma once

#include <memory>
#include <string>

#include "platform/ui/Text.h"

namespace folimo {

// A text element bound to a language-table key: it shows the key's text in the current
// language and follows every switch while it is active.
class LocalizationText : public Text {
public:
    LocalizationText() = default;
    LocalizationText(const LocalizationText& other);

    std::string KeyString;
    std::shared_ptr<Font> CustomFont;  // used where the language's own font is not wanted; may be null
    bool IsOpenLocalize = true;        // false: an ordinary text element
    bool UseDefaultENFont = true;
    bool UseDefaultZHFont = true;

    void OnLocalize();
    void SetKey(const std::string& key);
    // The looked-up font where the flag of the current language takes it, else CustomFont.
    void SetFont(std::shared_ptr<Font> font) override;
    // Looked up again at every read: text written here by other code does not stay.
    const std::string& text() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool TakesLookedUpFont() const;

    bool listening_ = false;
};

}  // namespace folimo
