#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Text;
class Toggle;

// One tab of a settings panel: its toggle shows the tab's content and colours its label.
class ToggleOnClick : public Component {
public:
    static constexpr int kReportIndex = 2;

    ToggleOnClick() = default;
    ToggleOnClick(const ToggleOnClick& other)
        : Component(other),
          containerContent(other.containerContent),
          index_(other.index_),
          tabID(other.tabID),
          page(other.page),
          text(other.text) {}

    Ref<Node> containerContent;
    Ref<Toggle> Toggle_;
    int index_ = 0;
    std::string tabID;
    std::string page;
    Ref<Text> text;

    void InitSettingsTad();

private:
    void SettingsChanged(bool isOn);
};

}  // namespace folimo
