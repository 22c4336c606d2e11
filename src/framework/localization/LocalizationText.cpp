/*
 * Ties a text element's string and font to a key of the language table. Awake, OnEnable, SetKey
 * and the language notification all go through OnLocalize, which looks the key up and passes the
 * results to SetText and SetFont. The SetFont override then decides between the looked-up font and
 * CustomFont. Reading text() repeats the lookup, and with IsOpenLocalize false these steps leave
 * the element's own text alone.
 */
#include "framework/localization/LocalizationText.h"

#include "framework/localization/LocaliZationMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LocalizationText);

namespace {
using json = LayoutJson;

// A layout sets a localised text's text-element properties as on any text element; they are
// found when the layout is read, so the order in which schemas register does not matter.
constexpr const char* kTextProperties[] = {"color", "raycastTarget", "text", "font", "fontSize", "fontStyle", "alignment",
                                           "lineSpacing", "supportRichText", "horizontalOverflow", "verticalOverflow"};

[[maybe_unused]] const bool registeredSchema = [] {
    SchemaBuilder<LocalizationText> schema("LocalizationText");
    for (const char* property : kTextProperties)
        schema.Custom(property, [property](LocalizationText& t, const json& v, LayoutContext& ctx, const std::string& what) {
            const auto* setter = LayoutSchema::Global().Find("Text", property);
            if (!setter) return ctx.Fail(what + " is not a text property");
            (*setter)(t, v, ctx);
        });
    schema.Field("KeyString", &LocalizationText::KeyString)
        .Custom("CustomFont",
                [](LocalizationText& t, const json& v, LayoutContext& ctx, const std::string& what) {
                    // A null in the layout leaves CustomFont as it was, while any other value that
                    // is not a string fails the read.
                    if (v.is_null()) return;
                    if (!v.is_string()) return ctx.Fail(what + " must be an asset path");
                    t.CustomFont = Resources::LoadFont(v.get<std::string>());
                })
        .Field("IsOpenLocalize", &LocalizationText::IsOpenLocalize)
        .Field("UseDefaultENFont", &LocalizationText::UseDefaultENFont)
        .Field("UseDefaultZHFont", &LocalizationText::UseDefaultZHFont);
    return true;
}();
}  // namespace

// listening_ is left out on purpose: the copy has registered no listener of its own, so it must
// start at false until its own OnEnable runs.
LocalizationText::LocalizationText(const LocalizationText& other)
    : Text(other),
      KeyString(other.KeyString),
      CustomFont(other.CustomFont),
      IsOpenLocalize(other.IsOpenLocalize),
      UseDefaultENFont(other.UseDefaultENFont),
      UseDefaultZHFont(other.UseDefaultZHFont) {}

void LocalizationText::OnLocalize() {
    if (!IsOpenLocalize) return;
    auto [looked, font] = LocaliZationMgr::Get(KeyString, true);
    SetText(looked);
    SetFont(std::move(font));
}

// With IsOpenLocalize false the key is only stored, and the shown text stays.
void LocalizationText::SetKey(const std::string& key) {
    KeyString = key;
    OnLocalize();
}

// Every language other than English follows UseDefaultZHFont.
bool LocalizationText::TakesLookedUpFont() const {
    return LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? UseDefaultENFont : UseDefaultZHFont;
}

// With Chinese current, UseDefaultZHFont false and no CustomFont, the font passed in is dropped
// and the base receives null.
void LocalizationText::SetFont(std::shared_ptr<Font> font) {
    // An ordinary element takes the font it is given, as any text element does.
    if (!IsOpenLocalize || TakesLookedUpFont())
        Text::SetFont(std::move(font));
    else
        Text::SetFont(CustomFont);
}

const std::string& LocalizationText::text() {
    if (IsOpenLocalize) {
        auto [looked, font] = LocaliZationMgr::Get(KeyString, true);
        // Written straight to the member, without SetText. The caller gets a reference to m_Text,
        // so a later read can change the string it holds.
        m_Text = std::move(looked);
        SetFont(std::move(font));
    }
    return m_Text;
}

void LocalizationText::Awake() {
    Text::Awake();
    // Goes to the base directly, past the choice in SetFont, so an element with IsOpenLocalize
    // false gets its custom font too. For a localised one, OnLocalize then settles the font.
    if (CustomFont) Text::SetFont(CustomFont);
    OnLocalize();
}

void LocalizationText::OnEnable() {
    Text::OnEnable();
    if (IsOpenLocalize) {
        LocaliZationMgr::OnLocalize().Add(LocalizeNotification::Listener::Of<&LocalizationText::OnLocalize>(this));
        listening_ = true;
    }
    // Catches up with a switch raised while the element was disabled and not listening.
    OnLocalize();
}

void LocalizationText::OnDisable() {
    Text::OnDisable();
    // Removed by what was added, so a flag changed while active cannot leave a listener behind.
    if (listening_) {
        LocaliZationMgr::OnLocalize().Remove(LocalizeNotification::Listener::Of<&LocalizationText::OnLocalize>(this));
        listening_ = false;
    }
}

}  // namespace folimo
