#pragma once

#include <memory>

#include "framework/event/BaseEventParams.h"
#include "framework/records/AtlasResult.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class SkeletonGraphic;
class Text;

// The end-of-book step that reveals the sticker the book gained, once its picture is in.
class AtlasGetUI : public UIBase {
public:
    Ref<Text> GetText;
    Ref<Image> AtlasImage;
    Ref<SkeletonGraphic> ShouJiAnim;
    std::shared_ptr<AtlasResult> _atlasResult;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnIconDownloaded(const EventParamsPtr& params);
    void BtnEventOpenAtlasUIBtn();
    void BtnEventCloseBtn();

private:
    bool ShowPicture();
    void Reveal();
};

}  // namespace folimo
