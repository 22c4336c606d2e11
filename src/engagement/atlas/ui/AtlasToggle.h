#pragma once

#include <memory>
#include <string_view>

#include "engagement/atlas/ClassifyAtlas.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlasUI;
class Button;
struct Font;
class Image;
class SkeletonGraphic;
class Text;

// One category tab of the album.
class AtlasToggle : public Component {
public:
    static constexpr std::string_view MiBaoSignPath = "Image/UI/AtlasImage/liwu";
    static constexpr std::string_view CaiDanSignPath = "Image/UI/AtlasImage/caidan";

    Ref<Text> AtlasName;
    ClassifyAtlas AtltasData;
    Ref<Image> SelImage;
    Ref<Image> DefImage;
    Ref<Button> _button;
    Ref<Image> SpecialATSign;
    int ToggleId = 0;
    Ref<SkeletonGraphic> AnimObjXiao;
    Ref<SkeletonGraphic> AnimObjDa;
    std::shared_ptr<Font> ZHFont;
    std::shared_ptr<Font> ENFont;
    AtlasUI* _atlasUi = nullptr;  // the panel that made the tab and outlives it
    bool _isOn = false;

    void InitTab(const ClassifyAtlas& category, AtlasUI* atlasUi, int id);
    // A plain tap on the selected tab does nothing; a forced one refills its page anyway.
    void OnToggleClick(bool forced);
    void SetSelectImage(bool selected);
    // Gained stickers of the tab's category.
    int GetNumber() const;
    void RefreshName();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsSpecial() const { return AtltasData.form == ClassifyAtlas::FormSpecial; }
    void ShowBadges();
};

}  // namespace folimo
