#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "framework/tools/AppUtils.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "net/entities/AdvListData.h"
#include "net/entities/Category.h"
#include "net/entities/HomeFunctionResult.h"
#include "net/entities/MainData.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class BGControlUI;
class FreeUI;
class HomeFunBtn;
class LiwuHeLiuZi;
class MainPageView;
class Node;
class PageBase;
class RectTransform;
class TabToggle;
class TabToggleViewControl;
class UserHeadUI;

// The home screen of parents and guests: category tabs over a pager of page cards, the
// function buttons and the header. It stays at the bottom of the panel stack.
class MainUI : public UIBase, public RewardLayerPanel {
public:
    using CategoryCards = std::pair<Ref<TabToggle>, std::vector<Ref<PageBase>>>;

    // The home panel from the moment it opens until it is destroyed, else null.
    static MainUI* Instance();

    static constexpr int RewardLayer = 3000;  // above the reward panels
    // Without the ops configuration the home screen fills this long after opening.
    static constexpr double OpsConfigurationWaitSeconds = 5;
    // Between two created tabs, cards or buttons, so a large home reply never stalls a frame.
    static constexpr double ItemPauseSeconds = 0.02;

    Ref<RectTransform> ContenTab;
    Ref<RectTransform> ContentLeft;
    Ref<RectTransform> ContentRight;
    Ref<MainPageView> pageScrollView;
    Ref<TabToggleViewControl> tabScrollView;
    Ref<BGControlUI> bgControlUi;
    Ref<BGControlUI> bgMaskControlUi;
    Ref<UserHeadUI> UserHeadUi;
    Ref<LiwuHeLiuZi> mLiwuHeLiuZi;  // the gift-box entry, kept hidden
    Ref<RectTransform> TopHomeBtnPar;
    Ref<FreeUI> freeUi;
    std::vector<Ref<TabToggle>> _tabToggles;
    // Every single-book tile of the page cards, in tab and page order, for impressions.
    std::vector<Ref<RectTransform>> AllBooksitem;
    // True once the first build of tabs and cards is over; the loading screen waits for it.
    bool MainuiIsReady = false;
    int curPageIndex = 0;
    MainData _mainData;
    // The categories as shown: the class assignments (when there are) first. Only
    // categories with positions are listed, so that tabs, pages and pager points share one index.
    std::vector<Category> AssignmentMainData;
    std::vector<CategoryCards> _pageBases;
    bool openGuid = false;  // the guides were started from this panel
    Ref<HomeFunBtn> advLeft;
    Ref<HomeFunBtn> advRight;
    std::int32_t advIndex = 0;  // the side advert shown; it only grows
    int screenWidth = 0;
    int screenHeight = 0;

    void InitUI(const ObjectPtr& data) override;
    void ResumeUI() override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    // MAX_TOP lifts the hearts counter above the reward panels; RESET puts it back.
    void SetUiLayer(UILayerEnum layerEnum) override;
    // Hides the gift-box entry once the phone-number form was accepted.
    void CloseLiuzi();

    // The pop-ups after the first build: the first run's guide tip, or the advert windows,
    // the check-in page and the guides; reward notices hand the chain back here.
    void ShowWindow();
    void ToaseCheck();
    void ShowGuidTip();
    void initAdsData();
    // An advert as the entry of a home function button.
    static HomeFunctionResult GetAdsSuspensionData(const AdvListData& advert);
    // The end of the advert windows: the check-in page when a reward waits, else the guides.
    void IfOpenSignUI(const EventParamsPtr& payload);
    bool JudgeHasSign() const;
    void ShowGuid(const EventParamsPtr& payload);
    // Back on top: the next advert window from the cursor the windows left.
    void showAdsWindow();
    void ChangeAds();
    void ChangeAdsData(const EventParamsPtr& payload);
    // The account button's target: the settings panel on its Account tab, behind the gate.
    void OpenAccount();
    // The check-in button's target: the daily sign-in page.
    void SignBtnClickEvent();
    // The promotion button: the experiment's promotion page, behind the gate, in landscape.
    void ABTestBtnClickEvent();

    Task<> FillContent();
    Task<> TabPageCreat();
    Task<TabToggle*> CreatTab(Category category, int index, std::string iconSelected, std::string iconUnchecked);
    Task<> CreatPageAddTOView(Category category, TabToggle* tab);
    Task<> CreatHomeFunBtn();
    // Tabs and cards again from the held home reply; one asked for during a build runs after it.
    Task<> ResetTabPage();
    void FillAllBookitem();
    void SetExhibitionData();

    void GotoCategoryPageStart(int index);
    void SetTabToggleIsOnDontMove(int index);
    void FadeBG(int index);

    void UpdateAssignment(const EventParamsPtr& payload);
    void LogOutCall(const EventParamsPtr& payload);
    void UpdateStudentAssingment();
    void UpdateUserData(const EventParamsPtr& payload);
    void UpdateMasks();

    // The first item of the first card of the first category; null when none was built.
    Node* FirstHomeItem() const;
    void GotoStartPage();
    void SetDragOffOn(bool canDrag);
    // The header's hearts number; text that is no number reads 0.
    std::int32_t Tickets() const;
    void SetTickets(std::int32_t value);
    // Where flying hearts land: the hearts icon on the screen, (0, 0) without one.
    Vector2 GetRewardScreenPoint() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Task<> FillWithoutOpsConfiguration();
    Task<> FillOnceTheReplyArrives();
    void StartFill();
    void TryOpenLiwu();
    Task<> InitAdsDataLater(CancellationToken ct);
    Task<> ChangeAdsLater(double seconds, CancellationToken ct);
    void ShowSideAdvert(const AdvListData& advert);
    void ShowSideSlots(bool left, bool right);

    bool fillStarted_ = false;
    bool building_ = false;
    bool rebuildAsked_ = false;
    bool sideAdsStarted_ = false;
};

}  // namespace folimo
