/*
 * Sets up one server-described button and keeps its pictures current. Init stores the data and
 * picks built-in pictures, an animation or a download by relationContent; when btnType is not 1 it
 * hands over to InitView, which deals with the icon alone. Downloads are asked for through
 * LoadBookDataMgr, and GetSprite asks again when an icon arrival is announced. Three flags record
 * which listeners are registered, so repeated set-up adds none twice and OnDestroy removes exactly
 * those.
 */
#include "home/buttons/HomeFunBtn.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/image/Sprite.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(HomeFunBtn);
FOLIMO_REGISTER_UI_ACTION(HomeFunBtn, ClickEvent);

namespace {
// Nothing reads this constant: its initialiser runs for the effect of describing the fields to the
// layout loader, hence maybe_unused.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<HomeFunBtn>("HomeFunBtn")
        .Field("image", &HomeFunBtn::image)
        .Field("lanImage", &HomeFunBtn::lanImage)
        .Field("anim", &HomeFunBtn::anim)
        .Field("animPicture", &HomeFunBtn::animPicture)
        .Field("btnType", &HomeFunBtn::btnType);
    return true;
}();

using Listener = LocalizeNotification::Listener;
constexpr std::string_view kPictures = "Image/UI_2_0/HomeBtnLanImage/";

// One row per target, matched on relation. The names carry no folder; PicturePath puts it in
// front, so "search1" becomes "Image/UI_2_0/HomeBtnLanImage/search1".
struct ShippedLook {
    std::string_view relation, icon, english, chinese;
};
// The built-in pictures of the in-app targets; the rest come from the server.
constexpr ShippedLook kLooks[] = {
    {"SearchName", "search1", "search2", "search3"},        {"SignUIName", "check-in1", "check-in2", "check-in3"},
    {"MyBooksName", "my books1", "my books2", "my books3"}, {"RankingList", "", "top picks2", "top picks3"},
    {"AtlasUIName", "Sticker1", "Sticker2", "sticker3"},
};

// The match is exact, including case. Missing content becomes "", which equals no row's relation,
// so such a button gets null and is treated as server-pictured.
const ShippedLook* LookOf(const HomeFunctionResult& data) {
    const std::string relation = data.relationContent.value_or("");
    for (const ShippedLook& look : kLooks)
        if (look.relation == relation) return &look;
    return nullptr;
}

std::string PicturePath(std::string_view name) { return std::string(kPictures) + std::string(name); }

bool English() { return LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English; }

// A 5 by 5 picture stands in for an icon that has not arrived.
bool IsPlaceholder(const Image& icon) {
    const auto& sprite = icon.sprite();
    return !sprite || (sprite->rect().width == 5 && sprite->rect().height == 5);
}
}  // namespace

// The function-button path, which may run again on the same button: data and pictures are set
// anew, while the flags keep the listeners single.
void HomeFunBtn::Init(HomeFunctionResult data, MainUI* mainUi) {
    if (btnType != 1) {
        InitView(std::move(data), mainUi);
        return;
    }
    _data = std::move(data);
    _mainUi = mainUi;
    ListenForIcons();
    const std::string relation = _data.relationContent.value_or("");
    if (relation == "SignUIName") {
        // The still picture is there to show until the check-in status is known; SetSignBtnState
        // then decides between it and the animation.
        SetShippedIcon(PicturePath("check-in1"), false);
        RequestSignState();
        if (!listensForSign_) {
            listensForSign_ = true;
            BrenvikEventManager::Instance().RegisterEventMessage(
                BrenvikEventName::UpdateQianDaoBtnAnim, BrenvikEventHandle::Of<&HomeFunBtn::UpdateQiandaoBtn>(this));
        }
    } else if (relation == "RankingList") {
        // This case must come before the LookOf one: RankingList has a row in kLooks for its
        // labels, but its icon name is empty.
        SetHomeBtnAnim(RankingAnimPath, RankingAnimName);
    } else if (const ShippedLook* look = LookOf(_data)) {
        SetShippedIcon(PicturePath(look->icon), true);
    } else {
        if (SkeletonGraphic* a = anim.get()) a->node()->SetActive(false);
        AskCover(_data.iconNoUrl, image.get());
    }
    // Runs once directly because the listener added below only reacts to later language changes.
    // It needs _data, which is stored above.
    OnLocalize();
    if (!localized_) {
        localized_ = true;
        LocaliZationMgr::OnLocalize().Add(Listener::Of<&HomeFunBtn::OnLocalize>(this));
    }
}

// Adds no language listener, so a button set up this way does not follow a language change through
// OnLocalize.
void HomeFunBtn::InitView(HomeFunctionResult data, MainUI* mainUi) {
    // A slot or window that moves on to another advert drops the last one's picture, so the
    // new one shows once it has downloaded instead of the old one staying.
    if (Image* icon = image.get(); icon && data.iconUrl != _data.iconUrl) icon->SetSprite(nullptr);
    _data = std::move(data);
    _mainUi = mainUi;
    AskCover(_data.iconUrl, image.get());
    ListenForIcons();
}

void HomeFunBtn::ListenForIcons() {
    if (listensForIcons_) return;
    listensForIcons_ = true;
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                                                         BrenvikEventHandle::Of<&HomeFunBtn::GetSprite>(this));
}

// Fills only an icon that has no sprite yet, so a picture already there is never replaced. Native
// size is applied only if the load gave a sprite.
void HomeFunBtn::SetShippedIcon(std::string_view path, bool nativeSize) {
    Image* icon = image.get();
    if (!icon || icon->sprite()) return;
    icon->SetSprite(Resources::LoadSprite(path));
    if (nativeSize && icon->sprite()) icon->SetNativeSize();
}

// An absent or empty address asks for nothing and leaves the target as it is, so callers can pass
// optional fields unchecked.
void HomeFunBtn::AskCover(const std::optional<std::string>& address, Image* into) {
    if (address && !address->empty()) LoadBookDataMgr::Instance().GetBookSprite(*address, into);
}

// Without a skeleton component it returns before the icon is disabled, so the still picture stays
// visible instead of an empty button.
void HomeFunBtn::SetHomeBtnAnim(std::string_view assetPath, std::string_view animName) {
    SkeletonGraphic* a = anim.get();
    if (!a) return;
    if (Image* icon = image.get()) icon->SetEnabled(false);
    a->node()->SetActive(true);
    a->SetSkeletonData(Resources::LoadSkeletonData(assetPath));
    // One layout serves both animations, so the picture goes by the skeleton data's name.
    if (Image* picture = animPicture.get()) picture->SetSprite(Resources::LoadSprite(assetPath));
    // Track 0 is cleared before the new looping animation starts there, so nothing of an earlier
    // one carries over.
    a->animationState().ClearTrack(0);
    a->animationState().SetAnimation(0, animName, true);
}

// Built-in labels win over server ones and load at once; server labels go through the download
// path.
void HomeFunBtn::OnLocalize() {
    Image* label = lanImage.get();
    if (!label) return;
    if (const ShippedLook* look = LookOf(_data)) {
        label->SetSprite(Resources::LoadSprite(PicturePath(English() ? look->english : look->chinese)));
        return;
    }
    const std::string en = _data.iconEnUrl.value_or(""), zh = _data.iconZhUrl.value_or("");
    // Both addresses are required, even though one is used: with an English label but no Chinese
    // one, the label stays unchanged in either language.
    if (en.empty() || zh.empty()) return;
    LoadBookDataMgr::Instance().GetBookSprite(English() ? en : zh, label);
    TintLabel();
}

// The colour turns white only once there is a sprite; until then the label keeps the colour it
// has.
void HomeFunBtn::TintLabel() {
    if (Image* label = lanImage.get(); label && label->sprite()) label->color = Color::white();
}

// Hears of every finished icon, not just this button's own, so each picture has its own test for
// whether to ask again.
void HomeFunBtn::GetSprite(const EventParamsPtr& params) {
    const auto* done = dynamic_cast<const IconDownLoadOverParams*>(params.get());
    if (!done || !done->bookIcon) return;
    if (Image* icon = image.get(); icon && IsPlaceholder(*icon)) AskCover(_data.iconUrl, icon);
    const std::string& url = done->bookIcon->url;
    // If both the finished address and the label address are empty they compare equal, but
    // AskCover then ignores the empty one. The language test keeps a late download for the other
    // language off the label.
    if (url == _data.iconEnUrl.value_or("") && English()) AskCover(_data.iconEnUrl, lanImage.get());
    if (url == _data.iconZhUrl.value_or("") && !English()) AskCover(_data.iconZhUrl, lanImage.get());
    TintLabel();
}

// The handles are built from this, so they must be taken off the buses before the button goes.
// Clearing the flags makes a second call harmless.
void HomeFunBtn::OnDestroy() {
    auto& bus = BrenvikEventManager::Instance();
    if (listensForIcons_)
        bus.UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                                   BrenvikEventHandle::Of<&HomeFunBtn::GetSprite>(this));
    if (listensForSign_)
        bus.UnRegisterEventMessage(BrenvikEventName::UpdateQianDaoBtnAnim,
                                   BrenvikEventHandle::Of<&HomeFunBtn::UpdateQiandaoBtn>(this));
    if (localized_) LocaliZationMgr::OnLocalize().Remove(Listener::Of<&HomeFunBtn::OnLocalize>(this));
    listensForIcons_ = listensForSign_ = localized_ = false;
}

}  // namespace folimo
