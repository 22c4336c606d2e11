#pragma once

#include <string>
#include <vector>

#include "engagement/sign/SignData.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class HorizontalLayoutGroup;
class LocalizationText;
class Node;
class RewardIcon;
class SignItem;
class SkeletonGraphic;
class Text;

// The check-in page: the month's strip of days with today in view, the badge of the next
// claim, the child's points and one main button that follows today's status.
class SignUI : public UIBase {
public:
    Ref<LocalizationText> MonthText, MonthTextShadow;
    Ref<Button> RuleBtn, SignBtn;
    Ref<HorizontalLayoutGroup> HorizontalLayout;
    Ref<Node> Parent;
    Ref<Node> Item;  // template of a day cell
    Ref<Text> JiFenText;
    Ref<Node> JiFenExplain;
    Ref<LocalizationText> JifenExplainText;
    Ref<folimo::RewardIcon> RewardIcon;
    Ref<Node> ContentNode;
    Ref<SkeletonGraphic> RewardAnim;  // the badge rides on its bone "kong"
    Ref<SkeletonGraphic> SignBtnAnim;
    // The words the button's animation would draw, by status.
    Ref<LocalizationText> SignBtnLabel;

    std::vector<SignItem*> itemList;
    SignItem* toDayItem = nullptr;
    int toDayIndex = 0;
    int curReceiveRewardsType = 0;

    static constexpr double kCellWidth = 150;  // the strip shows nine cells of this width

    // The calendar the page shows (the check-in state's, replaced by each reply).
    static SignData& curSignData();

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void RefreshUi();
    void StartInitUi();
    void SetToDay();
    Task<> InitMiddleUI();
    void InitItems();
    void SetItemPos();
    // The strip's x for n days with today at index t.
    static double ItemPosX(int n, int t);

    void OnSignBtnCall();
    void OnCloseBtnCall();
    void OnRuleBtnCall();
    void OnRecords();
    void ShowTips();
    void HideTipExplain();
    void ReceiveRefreshUiEvent(const EventParamsPtr& params);

    // Claims (SignUIClaim.cpp).
    void SendGetMsg(void (SignUI::*answered)(const std::string&));
    // True when the claim's answer opened a prompt (sign-up or reward limit) instead.
    bool IfNeedOpenPop(const std::string& text);
    void GoReshData();
    void GetSignReward(const std::string& text);
    void GetReadReward(const std::string& text);
    // The calendar asked again after a claim; a days reward rebuilds the cells.
    Task<> RequestRefreshData();

private:
    static std::string LanguageSuffix();
    void PlayButton(const std::string& name, bool loop);
    void SetMonthTitle();
    // The animations of a claim, the calendar asked again between them; the button is off meanwhile.
    Task<> ClaimAnimations(bool daily);
    bool GuestMustSignUp() const;
};

}  // namespace folimo
