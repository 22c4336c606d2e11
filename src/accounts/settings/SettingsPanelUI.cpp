/*
 * Runs the settings panel: it collects the tabs, fills the report tab, switches on the tab the
 * caller asked for and serves the dial-code list. InitUI sets up the toggles, logicCreat and
 * currentPhoneInfo, on which the list methods rely. The list is driven by events: OpenCodeScroll
 * shows it, and a tapped row goes out as SetCodeText with its dial code.
 */
#include "accounts/settings/SettingsPanelUI.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodePicker.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/settings/ToggleOnClick.h"
#include "engagement/report/ReportUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Toggle.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SettingsPanelUI);
FOLIMO_REGISTER_UI_ACTION(SettingsPanelUI, BackBtnClick);
FOLIMO_REGISTER_UI_ACTION(SettingsPanelUI, BtnClickCloseCodeScroll);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SettingsPanelUI>("SettingsPanelUI")
        .Field("tabToggles", &SettingsPanelUI::tabToggles)
        .Field("returnBut", &SettingsPanelUI::returnBut)
        .Field("codeScroll", &SettingsPanelUI::codeScroll)
        .Field("mCodeListView", &SettingsPanelUI::mCodeListView);
    return true;
}();

// The tab's position among the toggles; Settings switches none.
int TogglePosition(SettingTogTypes type) {
    switch (type) {
        case SettingTogTypes::Report: return 1;
        case SettingTogTypes::Account: return 2;
        case SettingTogTypes::Download: return 3;
        case SettingTogTypes::Settings: break;
    }
    // Settings names no tab of its own; -1 fails the range check in InitUI, so no toggle is
    // touched.
    return -1;
}
}  // namespace

void SettingsPanelUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Without this a further InitUI would append the same tabs again.
    toggles.clear();
    if (Node* tabs = tabToggles.get())
        for (ToggleOnClick* tab : tabs->GetComponentsInChildren<ToggleOnClick>(true)) {
            tab->InitSettingsTad();
            toggles.emplace_back(tab);
        }
    // Comes before the switch below, so the report area is already filled when its tab is turned
    // on.
    PlaceReportTab();
    // Null data and data of another type both give a null title, and the panel then opens as
    // Settings.
    const auto* title = dynamic_cast<const ToggleTitle*>(data.get());
    settingType = title ? title->togType : SettingTogTypes::Settings;
    const int position = TogglePosition(settingType);
    // Positions count from 0, so Download at 3 needs at least four toggles. The size is cast to
    // int to keep the comparison signed.
    if (position >= 0 && position < static_cast<int>(toggles.size()))
        if (Toggle* toggle = toggles[position] ? toggles[position]->Toggle_.get() : nullptr) toggle->SetIsOn(true);

    logicCreat = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    // Without the logic the dial-code list is not set up, but the tabs above already are.
    if (!logicCreat) return;
    // Set before the list, since its cells are built with the current choice.
    currentPhoneInfo = logicCreat->GetCodeInfoByCountryCode();
    if (LoopListView* list = mCodeListView.get())
        list->InitListView(static_cast<int>(logicCreat->CodeList().size()),
                           [this](LoopListView& l, int index) { return OnGetItemByIndex(l, index); });
}

void SettingsPanelUI::PlaceReportTab() {
    const int position = TogglePosition(SettingTogTypes::Report);
    if (position >= static_cast<int>(toggles.size()) || !toggles[position]) return;
    Node* area = toggles[position]->containerContent.get();
    // An area that already has children is left as it is, so a further InitUI places no second
    // report.
    if (!area || area->childCount() > 0) return;
    const Node* layout = Resources::LoadLayout(ReportUI::TabPath);
    if (!layout || !Node::Instantiate(*layout, area)) PicBookDebug::LogError("settings: the report tab cannot be placed");
}

LoopListViewItem* SettingsPanelUI::OnGetItemByIndex(LoopListView& list, int index) {
    if (!logicCreat) return nullptr;
    return PhoneCodePicker::NewCell(list, logicCreat->CodeList(), index, currentPhoneInfo,
                                    [this](PhoneCodeItemInfo& row) { OnClick(row); });
}

void SettingsPanelUI::BackBtnClick() { CloseUIDestroy(); }

void SettingsPanelUI::BtnClickOpenCodeScroll(const EventParamsPtr&) {
    if (codeScroll) codeScroll->SetActive(true);
    // The list opens at the current choice rather than at its top.
    if (mCodeListView && logicCreat) mCodeListView->MovePanelToItemIndex(logicCreat->GetCodeInfoIndex(currentPhoneInfo), 0);
}

void SettingsPanelUI::BtnClickCloseCodeScroll() {
    if (codeScroll) codeScroll->SetActive(false);
}

void SettingsPanelUI::OnClick(PhoneCodeItemInfo& itemInfo) {
    // Kept as a pointer to the entry passed in, so that entry must live as long as the choice is
    // used. The list is not hidden here; BtnClickCloseCodeScroll does that.
    currentPhoneInfo = &itemInfo;
    if (LoopListView* list = mCodeListView.get()) PhoneCodePicker::MarkChosen(*list, itemInfo);
    // The event carries the dial code alone, so listeners cannot tell apart countries that share
    // one, such as the United States and Canada.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::SetCodeText,
                                                     std::make_shared<CommonStringDataEventParams>(itemInfo.dial_code));
}

void SettingsPanelUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::OpenCodeScroll, BrenvikEventHandle::Of<&SettingsPanelUI::BtnClickOpenCodeScroll>(this));
}

void SettingsPanelUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(
        BrenvikEventName::OpenCodeScroll, BrenvikEventHandle::Of<&SettingsPanelUI::BtnClickOpenCodeScroll>(this));
}

}  // namespace folimo
