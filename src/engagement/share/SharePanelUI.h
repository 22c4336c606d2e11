#pragma once

#include <memory>

#include "engagement/share/ShareCardBase.h"
#include "platform/runtime/Cancellation.h"

namespace folimo {

struct AtlasResult;

// The sticker card: a gained sticker with the child's name and how many have collected it,
// shared as a picture once the sticker's picture is in.
class SharePanelUI : public ShareCardBase {
public:
    static constexpr std::string_view kFolder = "/ShareImage";
    static constexpr std::string_view kFile = "ShareShot.png";

    SharePanelUI() = default;
    SharePanelUI(const SharePanelUI& other)
        : ShareCardBase(other),
          AtlasImage(other.AtlasImage),
          AtlasName(other.AtlasName),
          GetPeoPleCount(other.GetPeoPleCount) {}

    Ref<Image> AtlasImage;
    Ref<Text> AtlasName;
    Ref<Text> GetPeoPleCount;
    std::shared_ptr<AtlasResult> _atlasResult;
    bool _atlasImageIsSet = false;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void InitShareUI();
    void OnIconDownloaded(const EventParamsPtr& params);

private:
    Task<> ScreenShotAndShare();
};

}  // namespace folimo
