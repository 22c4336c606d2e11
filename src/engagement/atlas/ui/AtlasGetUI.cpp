/*
 * Shows the picture of the pending new sticker and plays a sound and animation once that picture
 * is there. InitUI takes the sticker from the album logic and tries the picture at once; if it is
 * not loaded yet, each finished icon download triggers another try through OnIconDownloaded. The
 * image's sprite is the shared state: while it is null the reveal is still due, and once it is set
 * later downloads are ignored. The buttons lead to the album or close the page with an event.
 */
#include "engagement/atlas/ui/AtlasGetUI.h"

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasGetUI);
FOLIMO_REGISTER_UI_ACTION(AtlasGetUI, BtnEventOpenAtlasUIBtn);
FOLIMO_REGISTER_UI_ACTION(AtlasGetUI, BtnEventCloseBtn);

namespace {
// The initializer registers the fields the layout fills, during static initialization.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasGetUI>("AtlasGetUI")
        .Field("GetText", &AtlasGetUI::GetText)
        .Field("AtlasImage", &AtlasGetUI::AtlasImage)
        .Field("ShouJiAnim", &AtlasGetUI::ShouJiAnim);
    return true;
}();

constexpr std::string_view kRevealSound = "Sound/HearAward/heart_get";
constexpr std::string_view kRevealIn = "animation1";
constexpr std::string_view kRevealLoop = "animation2";

BrenvikEventHandle IconHandle(AtlasGetUI* self) { return BrenvikEventHandle::Of<&AtlasGetUI::OnIconDownloaded>(self); }
void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}
}  // namespace

void AtlasGetUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
    // The page keeps its own shared pointer, so it still has the sticker after the logic clears
    // the pending one.
    _atlasResult = atlas ? atlas->GetNewAtlasResult() : nullptr;
    Event(AmplitudeEventName::OpenAtlasGet);
    if (SkeletonGraphic* reveal = ShouJiAnim.get()) reveal->node()->SetActive(false);
    // A sprite left in the image would count as the loaded picture, and OnIconDownloaded would
    // then return early.
    if (Image* image = AtlasImage.get()) image->SetSprite(nullptr);
    if (ShowPicture()) Reveal();
}

bool AtlasGetUI::ShowPicture() {
    Image* image = AtlasImage.get();
    const std::string url = _atlasResult ? _atlasResult->picUrl.value_or("") : "";
    if (!image || url.empty()) return false;
    LoadBookDataMgr::Instance().GetBookSprite(url, image);
    // Success is read from the image itself: a sprite means the picture was there at once, null
    // means it has to be awaited.
    return image->sprite() != nullptr;
}

void AtlasGetUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
}

void AtlasGetUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
}

void AtlasGetUI::OnIconDownloaded(const EventParamsPtr&) {
    // The event's own data is not looked at, so any icon leads to a retry. The sprite check keeps
    // the reveal from running twice.
    if (Image* image = AtlasImage.get(); !image || image->sprite()) return;
    if (ShowPicture()) Reveal();
}

void AtlasGetUI::Reveal() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath(kRevealSound, false, 1, nullptr);
    SkeletonGraphic* reveal = ShouJiAnim.get();
    if (!reveal) return;
    reveal->node()->SetActive(true);
    // The first animation plays once and the second is queued behind it on the same track, where
    // it loops.
    reveal->animationState().SetAnimation(0, kRevealIn, false);
    reveal->animationState().AddAnimation(0, kRevealLoop, true, 0);
}

void AtlasGetUI::BtnEventOpenAtlasUIBtn() {
    Event(AmplitudeEventName::Clickseepokedexbutton);
    ClassExtent::openUI(this, UILayoutConstants::AtlasUIPath, UILayoutConstants::AtlasUIName);
    CloseUIDestroy();
    // The end-of-book page is closed too, so the album does not open on top of it.
    ClassExtent::closeUI(this, UILayoutConstants::SettlementName, false);
}

void AtlasGetUI::BtnEventCloseBtn() {
    CloseUIDestroy();
    // The event tells listeners that the reveal was closed; the path to the album does not send
    // it.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAtlasGetUI);
}

}  // namespace folimo
