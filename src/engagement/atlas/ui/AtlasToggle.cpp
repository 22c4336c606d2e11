/*
 * Shows one category tab: its name in the current language, its selected or plain look, and a sign
 * and animated badges for special categories. A tap goes through OnToggleClick to
 * AtlasUI::ChangeAtlas, which calls SetSelectImage back on every tab, so selection is decided by
 * the panel and each tab only mirrors it in _isOn. While enabled, the tab listens for language
 * changes.
 */
#include "engagement/atlas/ui/AtlasToggle.h"

#include "engagement/atlas/ui/AtlasUI.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/resources/ResourceManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasToggle);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasToggle>("AtlasToggle")
        .Field("AtlasName", &AtlasToggle::AtlasName)
        .Field("SelImage", &AtlasToggle::SelImage)
        .Field("DefImage", &AtlasToggle::DefImage)
        .Field("_button", &AtlasToggle::_button)
        .Field("SpecialATSign", &AtlasToggle::SpecialATSign)
        .Field("AnimObjXiao", &AtlasToggle::AnimObjXiao)
        .Field("AnimObjDa", &AtlasToggle::AnimObjDa)
        .Field("ZHFont", &AtlasToggle::ZHFont)
        .Field("ENFont", &AtlasToggle::ENFont);
    return true;
}();

constexpr Color kSelectedName{213 / 255.0, 115 / 255.0, 0, 1};

// Add and Remove both get a listener built here from the same method and tab, so the removal names
// the same subscription as the addition.
LocalizeNotification::Listener LanguageHandle(AtlasToggle* self) {
    return LocalizeNotification::Listener::Of<&AtlasToggle::RefreshName>(self);
}

template <class G>
void SetShown(const Ref<G>& graphic, bool shown) {
    if (G* g = graphic.get()) g->node()->SetActive(shown);
}
}  // namespace

void AtlasToggle::InitTab(const ClassifyAtlas& category, AtlasUI* atlasUi, int id) {
    // The category is stored first because RefreshName and IsSpecial read it.
    AtltasData = category;
    _atlasUi = atlasUi;
    ToggleId = id;
    RefreshName();
    if (Button* button = _button.get()) {
        // AtlasUI calls InitTab again on tabs it keeps. Without this removal the handlers would
        // pile up and one tap would run OnToggleClick several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnToggleClick(false); });
    }
    Image* sign = SpecialATSign.get();
    if (!sign) return;
    const bool treasure = IsSpecial() && AtltasData.specialType == ClassifyAtlas::SpecialRareTreasure;
    const bool egg = IsSpecial() && AtltasData.specialType == ClassifyAtlas::SpecialEasterEgg;
    // A special category of neither type gets no sign. The sprite is loaded only when the sign is
    // shown.
    sign->node()->SetActive(treasure || egg);
    if (treasure || egg) sign->SetSprite(ResourceManager::Instance().LoadSprite(treasure ? MiBaoSignPath : CaiDanSignPath));
}

void AtlasToggle::RefreshName() {
    Text* name = AtlasName.get();
    if (!name) return;
    name->SetText(AtltasData.GetTypeName());
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    // When the font for the language is not set, the text keeps the one it has.
    if (const auto& font = english ? ENFont : ZHFont) name->SetFont(font);
}

void AtlasToggle::SetSelectImage(bool selected) {
    _isOn = selected;
    SetShown(SelImage, selected);
    SetShown(DefImage, !selected);
    const Color colour = selected ? kSelectedName : Color::white();
    if (Text* name = AtlasName.get()) name->color = colour;
    if (Image* sign = SpecialATSign.get()) sign->color = colour;
    // The badges depend on _isOn, so they are refreshed after it is set. InitTab does not refresh
    // them; the panel's next selection does.
    ShowBadges();
}

void AtlasToggle::ShowBadges() {
    SetShown(AnimObjDa, IsSpecial() && _isOn);
    SetShown(AnimObjXiao, IsSpecial() && !_isOn);
}

void AtlasToggle::OnToggleClick(bool forced) {
    if (!forced && _isOn) return;
    // The tab is marked before the panel is told. ChangeAtlas normally repeats SetSelectImage for
    // this tab; the call below it also covers a tab without a panel.
    _isOn = true;
    if (_atlasUi) _atlasUi->ChangeAtlas(ToggleId);
    SetSelectImage(true);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->AtlasClickTab(AtltasData.GetTypeName(), GetNumber());
}

// Counts over all groups, skipping null lists and null stickers: groups with 2 and 3 gained
// stickers give 5.
int AtlasToggle::GetNumber() const {
    int gained = 0;
    for (const auto& group : AtltasData.classifyList)
        if (group.atlasList)
            for (const auto& sticker : *group.atlasList)
                if (sticker && sticker->IsGet()) ++gained;
    return gained;
}

void AtlasToggle::OnEnable() {
    ShowBadges();
    // The language may have changed while the tab was disabled and not listening, so the name is
    // read afresh here.
    RefreshName();
    LocaliZationMgr::OnLocalize().Add(LanguageHandle(this));
}

void AtlasToggle::OnDisable() {
    // A tab comes back unselected, so the panel has to select one again after the tabs were
    // hidden.
    SetSelectImage(false);
    LocaliZationMgr::OnLocalize().Remove(LanguageHandle(this));
}

// Tabs rebuilt while the album is hidden are destroyed without being disabled first.
void AtlasToggle::OnDestroy() { LocaliZationMgr::OnLocalize().Remove(LanguageHandle(this)); }

}  // namespace folimo
