/*
 * Drives one tab: its label, its two icons and what happens when it is selected. Init stores the
 * category and icon URLs, hooks the toggle and asks for the sprites; GetSprite asks again when a
 * download event names one of those URLs. Toggle changes end in OnToggleClick, which swaps icons
 * and color and, on selection, calls isOnAction unless ismove was cleared beforehand. The label
 * follows the language through a listener held between OnEnable and OnDisable.
 */
#include "home/tabs/TabToggle.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(TabToggle);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<TabToggle>("TabToggle")
        .Field("name", &TabToggle::name)
        .Field("nameChinese", &TabToggle::nameChinese)
        .Field("BackgroundImage", &TabToggle::BackgroundImage)
        .Field("SelectImage", &TabToggle::SelectImage)
        .Field("toggle", &TabToggle::toggle)
        .Field("defColor", &TabToggle::defColor)
        .Field("selColor", &TabToggle::selColor);
    return true;
}();

using Listener = LocalizeNotification::Listener;

// Looks at the first byte only: "English" passes, while "3D", an empty text or a name that starts
// with a multi-byte UTF-8 character does not.
bool StartsWithLatinLetter(const std::string& text) {
    if (text.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(text.front());
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void Show(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->node()->SetActive(shown);
}
}  // namespace

void TabToggle::Awake() {
    if (!toggle) toggle = node()->GetComponent<Toggle>();
}

void TabToggle::Init(Category category, int index, std::function<void(int)> action, std::string selUrl,
                     std::string unUrl) {
    isOnAction = std::move(action);
    toggleIndex = index;
    // Needed before SetEngChinText, which returns at once without a category.
    toggleData = std::move(category);
    SetEngChinText();
    if (Toggle* t = toggle.get()) {
        t->onValueChanged.AddListener([this, t](bool isOn) { OnToggleClick(*t, isOn); });
        if (Node* strip = node()->parent())
            if (auto* group = strip->GetComponent<ToggleGroup>()) t->SetGroup(group);
    }
    // Stored before the sprites are requested, since GetSprite recognizes a finished download by
    // comparing with these.
    iconUnchecked = std::move(unUrl);
    iconSelected = std::move(selUrl);
    LoadBookDataMgr::Instance().GetBookSprite(iconUnchecked, BackgroundImage.get());
    LoadBookDataMgr::Instance().GetBookSprite(iconSelected, SelectImage.get());
    // A repeated Init must not register GetSprite twice; OnDestroy uses the same flag to undo only
    // what was done.
    if (!listening_) {
        listening_ = true;
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                                                             BrenvikEventHandle::Of<&TabToggle::GetSprite>(this));
    }
}

void TabToggle::SetIsOnDontMove(bool isOn, bool move) {
    // Has to precede SetIsOn, because OnToggleClick reads ismove.
    ismove = move;
    if (Toggle* t = toggle.get()) t->SetIsOn(isOn);
}

void TabToggle::SetColorSel() { SetLabelColor(selColor); }

void TabToggle::SetLabelColor(const Color& color) {
    // Both labels are colored, though just one shows, so a language change that swaps them keeps
    // the tab's color.
    for (const Ref<Text>& label : {name, nameChinese})
        if (Text* t = label.get()) t->color = color;
}

void TabToggle::SetEngChinText() {
    if (!toggleData) return;
    std::string text = toggleData->GetShowName();
    if (text.empty()) text = MissingName;
    // MissingName does not begin with a Latin letter, so it lands on nameChinese.
    const bool latin = StartsWithLatinLetter(text);
    if (Text* t = name.get()) {
        t->node()->SetActive(latin);
        t->SetText(text);
    }
    if (Text* t = nameChinese.get()) {
        t->node()->SetActive(!latin);
        t->SetText(text);
    }
}

void TabToggle::GetSprite(const EventParamsPtr& payload) {
    const auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    if (!params || !params->bookIcon) return;
    const std::string& url = params->bookIcon->url;
    // Two separate tests, as both icons may share one URL.
    if (url == iconUnchecked) LoadBookDataMgr::Instance().GetBookSprite(url, BackgroundImage.get());
    if (url == iconSelected) LoadBookDataMgr::Instance().GetBookSprite(url, SelectImage.get());
}

void TabToggle::OnToggleClick(Toggle&, bool isOn) {
    Show(BackgroundImage, !isOn);
    Show(SelectImage, isOn);
    SetLabelColor(isOn ? selColor : defColor);
    if (!isOn) return;
    // A false flag holds for one selection: it is set back here, and the next one runs isOnAction
    // again. A deselection has returned above and leaves it as it is.
    if (!ismove) {
        ismove = true;
        return;
    }
    if (isOnAction) isOnAction(toggleIndex);
}

void TabToggle::OnEnable() {
    // Catches up on a language change missed while the listener was removed.
    SetEngChinText();
    LocaliZationMgr::OnLocalize().Add(Listener::Of<&TabToggle::SetEngChinText>(this));
}

void TabToggle::OnDisable() { LocaliZationMgr::OnLocalize().Remove(Listener::Of<&TabToggle::SetEngChinText>(this)); }

void TabToggle::OnDestroy() {
    if (listening_)
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                                                               BrenvikEventHandle::Of<&TabToggle::GetSprite>(this));
    listening_ = false;
}

}  // namespace folimo
