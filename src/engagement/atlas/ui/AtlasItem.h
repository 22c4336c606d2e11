/*
 * Binds one sticker's record to the widgets of its cell and declares the states the cell goes
 * through. A page calls InitAtlasItem first; for a sticker just gained it then calls
 * SetToNogetState and later ShowGetAnimation, so the cell looks locked until its unlock plays.
 */
#pragma once

#include <memory>

#include "engagement/atlas/ClassifyAtlas.h"
#include "framework/event/BaseEventParams.h"
#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Image;
class SkeletonGraphic;
class Sprite;

// One sticker of the album: grey and locked until gained, then in colour; a tap opens its
// detail page.
class AtlasItem : public Component {
public:
    static constexpr double kUnlockDelay = 0.3;
    static constexpr double kColourFade = 1.0;

    AtlasItem() = default;
    // Copies the base and the widget references only. The sticker, its category, the icon flag and
    // the cancellation source start at their defaults, so a copy is unbound until InitAtlasItem
    // and cancelling one cell's unlock leaves the other's alone.
    AtlasItem(const AtlasItem& other)
        : Component(other),
          AtlasIconHeiBai(other.AtlasIconHeiBai),
          AtlasIconCai(other.AtlasIconCai),
          GetBg(other.GetBg),
          NoBg(other.NoBg),
          LockIcon(other.LockIcon),
          atItemBtn(other.atItemBtn) {}

    Ref<Image> AtlasIconHeiBai;
    Ref<Image> AtlasIconCai;
    Ref<Image> GetBg;
    Ref<Image> NoBg;
    Ref<SkeletonGraphic> LockIcon;
    Ref<Button> atItemBtn;
    std::shared_ptr<AtlasResult> atItemData;
    ClassifyAtlas ClassifyResultm;
    bool _iconIsSet = false;
    // Cancels a pending unlock; replaced each time the cell becomes active.
    CancellationTokenSource Cts;

    void InitAtlasItem(std::shared_ptr<AtlasResult> atlas, const ClassifyAtlas& category);
    void SetToNogetState();
    void ShowGetAnimation(bool playAudio);
    void OpenAtlas();
    void OnIconDownloaded(const EventParamsPtr& params);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    void ShowLocked(bool locked);
    void SetPicture(const std::shared_ptr<Sprite>& sprite);
    Task<> Unlock(bool playAudio, CancellationToken ct);
};

}  // namespace folimo
