#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/event/BaseEventParams.h"
#include "net/entities/Category.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Text;
class Toggle;

// One category tab of the home screen's strip.
class TabToggle : public Component {
public:
    // Shown when a tab's category has no name in the interface language.
    static constexpr std::string_view MissingName = "文本缺失";

    std::optional<Category> toggleData;
    Ref<Text> name;         // for names that begin with a Latin letter
    Ref<Text> nameChinese;  // for every other name
    Ref<Image> BackgroundImage;
    Ref<Image> SelectImage;
    int toggleIndex = 0;
    std::function<void(int)> isOnAction;
    Ref<Toggle> toggle;
    bool ismove = true;
    Color defColor{0.03921569, 0.4392157, 0.6941177, 1};
    Color selColor{0.8784314, 0.5294118, 0.1215686, 1};
    std::string iconUnchecked;
    std::string iconSelected;

    // After the tab is placed in the strip; the strip content holds the toggle group.
    void Init(Category category, int index, std::function<void(int)> action, std::string selUrl, std::string unUrl);
    // A selection with move false shows the tab selected without running its action.
    void SetIsOnDontMove(bool isOn, bool move);
    void SetColorSel();
    void SetEngChinText();
    void GetSprite(const EventParamsPtr& payload);
    void OnToggleClick(Toggle& changed, bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetLabelColor(const Color& color);

    bool listening_ = false;
};

}  // namespace folimo
