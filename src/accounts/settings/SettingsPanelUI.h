#pragma once

#include <vector>

#include "accounts/settings/ToggleTitle.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class CreatAccountLogic;
class LoopListView;
class LoopListViewItem;
class ToggleOnClick;
struct PhoneCodeItemInfo;

// The parent's area: four tabs (Settings, Report, Account, Download) and the dial-code
// picker the phone forms of its tabs share.
class SettingsPanelUI : public UIBase {
public:
    SettingsPanelUI() = default;
    SettingsPanelUI(const SettingsPanelUI& other)
        : UIBase(other),
          tabToggles(other.tabToggles),
          returnBut(other.returnBut),
          codeScroll(other.codeScroll),
          mCodeListView(other.mCodeListView) {}

    Ref<Node> tabToggles;
    Ref<Button> returnBut;
    std::vector<Ref<ToggleOnClick>> toggles;  // Settings, Report, Account, Download
    SettingTogTypes settingType = SettingTogTypes::Settings;
    Ref<Node> codeScroll;
    Ref<LoopListView> mCodeListView;
    CreatAccountLogic* logicCreat = nullptr;
    PhoneCodeItemInfo* currentPhoneInfo = nullptr;  // a row of the table, which outlives the panel

    void InitUI(const ObjectPtr& data) override;
    void BackBtnClick();
    void BtnClickOpenCodeScroll(const EventParamsPtr& params);
    void BtnClickCloseCodeScroll();
    void OnClick(PhoneCodeItemInfo& itemInfo);
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

private:
    // The Report tab's tree ships as a template of its own, placed in its content area once.
    void PlaceReportTab();
    LoopListViewItem* OnGetItemByIndex(LoopListView& list, int index);
};

}  // namespace folimo
