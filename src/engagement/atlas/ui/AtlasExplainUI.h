#pragma once

#include <memory>

#include "engagement/atlas/ClassifyAtlas.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlasItem;
class AudioClip;
class Button;
class Image;
class LocalizationText;
class Text;

// A sticker's detail page: picture, name, description, its voice, how to gain it, the
// book that gains a rare treasure, and sharing a gained sticker.
class AtlasExplainUI : public UIBase {
public:
    static constexpr double kVoiceButtonLock = 1.0;
    static constexpr double kWaveStep = 0.3;

    AtlasExplainUI() = default;
    AtlasExplainUI(const AtlasExplainUI& other)
        : UIBase(other),
          atlasIcon(other.atlasIcon),
          GetText(other.GetText),
          GetTextByData(other.GetTextByData),
          TitleText(other.TitleText),
          AtlasExplainText(other.AtlasExplainText),
          GetBtn(other.GetBtn),
          ShareBtn(other.ShareBtn),
          PlayAudioBtn(other.PlayAudioBtn),
          PlayBtnImage(other.PlayBtnImage),
          PlayIngBtnImage(other.PlayIngBtnImage),
          ShareRewardHint(other.ShareRewardHint),
          ShareToFriends(other.ShareToFriends) {}

    Ref<Image> atlasIcon;
    Ref<LocalizationText> GetText;
    Ref<Text> GetTextByData;
    Ref<Text> TitleText;
    Ref<Text> AtlasExplainText;
    Ref<Button> GetBtn;
    Ref<Button> ShareBtn;
    Ref<Button> PlayAudioBtn;
    Ref<Image> PlayBtnImage;
    Ref<Image> PlayIngBtnImage;  // its first two children are the sound waves
    Ref<Node> ShareRewardHint;
    Ref<Node> ShareToFriends;
    Ref<AtlasItem> AtlasItemRef;
    bool _audioIsPlay = false;
    std::shared_ptr<AudioClip> _audioClip;

    void InitUI(const ObjectPtr& data) override;
    void UnRegisterEventMessage() override;
    void SetGetText();
    void BtnEventGetNow();
    void BtnEventShare();
    void BtnEventPlayAudio();
    void CloseBtnClick();
    void OnAudioDownloaded(const EventParamsPtr& params);

protected:
    void Update() override;

private:
    std::string AudioUrl() const;
    void SetPlaying(bool playing);
    void PlayHeld();
    void StopListening();
    Task<> FindVoice(CancellationToken ct);
    Task<> UnlockVoiceButton(CancellationToken ct);
    Task<> Waves(CancellationToken ct);

    // The sticker and its category as the cell held them at opening.
    std::shared_ptr<AtlasResult> sticker_;
    ClassifyAtlas category_;
    CancellationTokenSource waves_;
    bool listening_ = false;
};

}  // namespace folimo
