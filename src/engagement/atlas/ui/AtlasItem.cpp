/*
 * Draws one sticker cell, locked or gained, loads its picture and plays the unlock animation.
 * InitAtlasItem sets the look, the click and the picture; a picture not loaded yet arrives through
 * OnIconDownloaded, and _iconIsSet stops further updates once one is in. OnEnable creates the
 * token source that the unlock runs under and starts listening, and StopListening undoes both. A
 * page that wants to show a fresh gain first puts the cell back with SetToNogetState and then
 * calls ShowGetAnimation.
 */
#include "engagement/atlas/ui/AtlasItem.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/Tweens.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasItem);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasItem>("AtlasItem")
        .Field("AtlasIconHeiBai", &AtlasItem::AtlasIconHeiBai)
        .Field("AtlasIconCai", &AtlasItem::AtlasIconCai)
        .Field("GetBg", &AtlasItem::GetBg)
        .Field("NoBg", &AtlasItem::NoBg)
        .Field("LockIcon", &AtlasItem::LockIcon)
        .Field("atItemBtn", &AtlasItem::atItemBtn);
    return true;
}();

constexpr std::string_view kLocked = "suo_1";
constexpr std::string_view kOpening = "suo_2";
constexpr std::string_view kUnlockSound = "Sound/AtlasSound/unlock";

// One helper builds the handle for registering and unregistering, so both name the same method and
// object.
BrenvikEventHandle IconHandle(AtlasItem* self) { return BrenvikEventHandle::Of<&AtlasItem::OnIconDownloaded>(self); }

void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->node()->SetActive(shown);
}
}  // namespace

void AtlasItem::OnEnable() {
    // Disabling cancelled the old source, so an enabled cell needs a new one before an unlock can
    // run.
    Cts = CancellationTokenSource();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
}

void AtlasItem::OnDisable() { StopListening(); }

// A page emptied while it goes inactive destroys its cells without disabling them first.
void AtlasItem::OnDestroy() { StopListening(); }

void AtlasItem::StopListening() {
    Cts.Cancel();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
    // The fade runs apart from the coroutine and its token, so it is ended separately before the
    // image can go away.
    if (Image* colour = AtlasIconCai.get()) tween::Kill(colour);
}

void AtlasItem::InitAtlasItem(std::shared_ptr<AtlasResult> atlas, const ClassifyAtlas& category) {
    atItemData = std::move(atlas);
    ClassifyResultm = category;
    if (!atItemData) return;
    ShowLocked(!atItemData->IsGet());
    if (Button* button = atItemBtn.get()) {
        // A cell filled again would otherwise keep its earlier listener and open the detail page
        // more than once per click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OpenAtlas(); });
    }
    // This is cleared before the address check, so a refilled cell does not count its former
    // picture as the new one.
    _iconIsSet = false;
    const std::string url = atItemData->picUrl.value_or("");
    if (url.empty()) return;
    _iconIsSet = LoadBookDataMgr::Instance().GetBookSprite(url, AtlasIconHeiBai.get());
    // The picture is requested once, for the grey image, and the colour image takes over the same
    // sprite.
    if (Image* colour = AtlasIconCai.get(); colour && AtlasIconHeiBai) colour->SetSprite(AtlasIconHeiBai->sprite());
    // Until its picture comes the cell shows its background only, not a plain square.
    if (!_iconIsSet) SetPicture(nullptr);
}

void AtlasItem::ShowLocked(bool locked) {
    if (SkeletonGraphic* lock = LockIcon.get()) {
        lock->node()->SetActive(locked);
        if (locked) {
            // Clearing the track removes an opening animation that may still be on it before the
            // locked one is set.
            lock->animationState().ClearTrack(0);
            lock->animationState().SetAnimation(0, kLocked, false);
        }
    }
    SetShown(AtlasIconHeiBai, locked);
    SetShown(AtlasIconCai, !locked);
    SetShown(GetBg, !locked);
    // An unlock cut short leaves the colour picture faded.
    if (Image* colour = AtlasIconCai.get(); colour && !locked) colour->color = Color::white();
}

void AtlasItem::SetToNogetState() { ShowLocked(true); }

void AtlasItem::SetPicture(const std::shared_ptr<Sprite>& sprite) {
    // Without a sprite the images turn transparent; white shows the sprite in its own colours.
    const Color shown = sprite ? Color::white() : Color::clear();
    for (const auto* ref : {&AtlasIconHeiBai, &AtlasIconCai})
        if (Image* image = ref->get()) {
            image->SetSprite(sprite);
            image->color = shown;
        }
}

void AtlasItem::OnIconDownloaded(const EventParamsPtr& params) {
    const auto* done = dynamic_cast<const IconDownLoadOverParams*>(params.get());
    // Icon events can concern other pictures, so the cell takes one only while its own is absent
    // and the addresses match.
    if (_iconIsSet || !done || !done->bookIcon || !atItemData) return;
    if (done->bookIcon->url != atItemData->picUrl.value_or("")) return;
    SetPicture(done->bookIcon->sprite);
    // An event without a sprite leaves the flag false, so a later download can still fill the
    // cell.
    _iconIsSet = done->bookIcon->sprite != nullptr;
}

void AtlasItem::ShowGetAnimation(bool playAudio) { Unlock(playAudio, Cts.Token()).Forget(); }

Task<> AtlasItem::Unlock(bool playAudio, CancellationToken ct) {
    // The delay leaves the locked look visible for a moment before it opens.
    co_await Delay(kUnlockDelay, ct);
    if (playAudio)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath(kUnlockSound, false, 1, nullptr);
    if (Image* colour = AtlasIconCai.get()) {
        // The colour picture starts fully transparent and is then shown, so it fades in over the
        // grey one instead of appearing at once.
        colour->color = Color{1, 1, 1, 0};
        colour->node()->SetActive(true);
        tween::Fade(*colour, 1, kColourFade);
    }
    SkeletonGraphic* lock = LockIcon.get();
    if (!lock) co_return;
    lock->node()->SetActive(true);
    lock->animationState().ClearTrack(0);
    const auto opening = lock->animationState().SetAnimation(0, kOpening, false);
    // The wait ends when the opening animation has played through once, or at once if no track
    // entry was returned.
    const auto opened = [opening] { return !opening || opening->completedOnce; };
    co_await WaitUntil(opened, ct);
    // The lock is looked up again, because it may have been destroyed during the wait.
    if (SkeletonGraphic* still = LockIcon.get()) still->node()->SetActive(false);
}

void AtlasItem::OpenAtlas() {
    // The detail page receives a Ref to this cell and reads the sticker, the category and the
    // loaded picture from it.
    ClassExtent::openUI(this, UILayoutConstants::AtlasExplainUIPath, UILayoutConstants::AtlasExplainUIName,
                        MakeBox(Ref<AtlasItem>(this)));
}

}  // namespace folimo
