// The home screen's build: the tabs, the cards and the function buttons, one item at a time.
#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/widgets/BGControlUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/cards/PageBase.h"
#include "home/cards/PageCard.h"
#include "home/free/FreeUI.h"
#include "home/main/MainUI.h"
#include "home/main/MainUILogic.h"
#include "home/main/UnplacedItem.h"
#include "home/tabs/MainPageView.h"
#include "home/tabs/TabToggle.h"
#include "home/tabs/TabToggleViewControl.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "shell/analytics/ExhibitionMgr.h"

namespace folimo {

namespace {
// The last place is tested first, so a single tab (index 0, count 1) gets the end template. With
// three tabs the order is start, middle, end.
std::string_view TabTemplate(int index, int count) {
    if (index + 1 == count) return UILayoutConstants::ToggleTab_end;
    return index == 0 ? UILayoutConstants::ToggleTab_start : UILayoutConstants::TabPath;
}

void DestroyChildren(const Ref<RectTransform>& parent) {
    RectTransform* rect = parent.get();
    if (!rect) return;
    auto children = rect->node()->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Node::Destroy(*it);
}
}  // namespace

Task<> MainUI::FillContent() {
    const CancellationToken ct = Ct();
    // Stays set across every wait below, so a rebuild asked for by an event is noted by
    // ResetTabPage instead of running into this build.
    building_ = true;
    const std::shared_ptr<MainData> reply = LoadBookDataMgr::Instance().MainUiData();
    // A copy, so the build works on the panel's own data. Whether reply was null is looked at
    // again at the end.
    _mainData = reply ? *reply : MainData{};
    if (UserMgr::Instance().IsAccountUser()) {
        const auto assignmentsAsked = [] {
            const auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
            return !students || students->AssignmentIsinit;
        };
        // TabPageCreat puts the assignments first, so an account user's build waits until
        // StudentLogic reports them initialised. Without a StudentLogic object there is nothing to
        // wait for.
        co_await WaitUntil(assignmentsAsked, ct);
    }
    if (FreeUI* free = freeUi.get()) free->Init(_mainData.homeFree);
    // Runs alongside the tabs and is not awaited, so MainuiIsReady does not depend on the buttons.
    CreatHomeFunBtn().Forget();
    co_await TabPageCreat();
    MainuiIsReady = true;
    FillAllBookitem();
    SetExhibitionData();
    ClassExtent::closeUI(this, UILayoutConstants::StartPanelName, false);
    ClassExtent::closeUI(this, UILayoutConstants::LoginAccountNewName, false);
    ShowWindow();
    building_ = false;
    // building_ has to be false by now, or ResetTabPage would only set the flag again and return.
    if (rebuildAsked_) ResetTabPage().Forget();
    if (!reply) FillOnceTheReplyArrives().Forget();
}

// Without a home reply the screen is ready but empty; the first reply the catalogue holds fills it.
Task<> MainUI::FillOnceTheReplyArrives() {
    const CancellationToken ct = Ct();
    const auto replyIn = [] { return LoadBookDataMgr::Instance().MainUiData() != nullptr; };
    co_await WaitUntil(replyIn, ct);
    _mainData = *LoadBookDataMgr::Instance().MainUiData();
    if (FreeUI* free = freeUi.get()) free->Init(_mainData.homeFree);
    CreatHomeFunBtn().Forget();
    // If a rebuild is already running, this call only queues another round, which then reads the
    // _mainData set above.
    co_await ResetTabPage();
}

Task<> MainUI::TabPageCreat() {
    AssignmentMainData.clear();
    const auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    if (UserMgr::Instance().IsAccountUser() && students && students->AssignmentData &&
        !students->AssignmentData->categoryPositionList.empty())
        AssignmentMainData.push_back(*students->AssignmentData);
    for (const Category& category : _mainData.homeCategory.categoryList)
        if (!category.categoryPositionList.empty()) AssignmentMainData.push_back(category);
    _tabToggles.clear();

    const std::string selected = _mainData.homeCategory.iconSelected.value_or("");
    const std::string unchecked = _mainData.homeCategory.iconUnchecked.value_or("");
    // A copy: a rebuild waits for this one, but the list must not change under the loop.
    const std::vector<Category> shown = AssignmentMainData;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        TabToggle* tab = co_await CreatTab(shown[i], i, selected, unchecked);
        // The first tab starts out selected, matching the pager, which is set to page 0 below.
        if (tab && i == 0) tab->SetColorSel();
        // Called even when the tab is null, so _pageBases still gets an entry for this category
        // and keeps its index.
        co_await CreatPageAddTOView(shown[i], tab);
    }
    // The pager and the strip are set up after the loop, when the tabs and pages they cover have
    // been created.
    if (MainPageView* pager = pageScrollView.get()) pager->InitViewPagePoint(this, 0).Forget();
    if (TabToggleViewControl* strip = tabScrollView.get()) strip->InitViewPoint();
}

// The arguments are taken by value because the coroutine suspends at Delay; a reference could
// outlive what it points to.
Task<TabToggle*> MainUI::CreatTab(Category category, int index, std::string iconSelected, std::string iconUnchecked) {
    const CancellationToken ct = Ct();
    // Relies on TabPageCreat having filled AssignmentMainData before it asks for the first tab.
    const int count = static_cast<int>(AssignmentMainData.size());
    TabToggle* tab = ResourcesMgr::Instance().CreateItem<TabToggle>(TabTemplate(index, count));
    if (!tab) co_return nullptr;
    UnplacedItem pending(tab->node());
    _tabToggles.emplace_back(tab);
    if (index == 0) tab->SetIsOnDontMove(true, true);
    UnplacedItem::Measure(*tab->node(), false);
    co_await Delay(ItemPauseSeconds, ct);
    // The tab joins the strip only after the pause. TabPageCreat awaits each tab in turn, so they
    // are added in index order.
    if (RectTransform* strip = ContenTab.get()) tab->node()->SetParent(strip->node(), true);
    pending.Placed();
    tab->Init(
        std::move(category), index, [this](int at) { GotoCategoryPageStart(at); }, std::move(iconSelected),
        std::move(iconUnchecked));
    co_return tab;
}

Task<> MainUI::CreatPageAddTOView(Category category, TabToggle* tab) {
    const CancellationToken ct = Ct();
    auto* factory = LogicMgr::Instance().GetLogicObjectByType<MainUILogic>();
    double width = 0;
    CategoryCards pair{tab, {}};
    for (const CategoryPosition& position : category.categoryPositionList) {
        // The pointer leads into category, this coroutine's own copy, so it stays valid across the
        // pauses until the coroutine ends.
        Node* card =
            factory ? factory->CreatPage(&position.categoryPositionContentList, position.positionType) : nullptr;
        // A position without a card is left out and adds nothing to the width.
        if (!card) continue;
        UnplacedItem pending(card);
        UnplacedItem::Measure(*card, false);
        co_await Delay(ItemPauseSeconds, ct);
        width += card->rectTransform().rect().width;
        if (RectTransform* pages = ContentRight.get()) card->SetParent(pages->node(), true);
        pending.Placed();
        pair.second.emplace_back(card->GetComponent<PageBase>());
    }
    // Added even without cards, so that an index into _pageBases still matches the category.
    _pageBases.push_back(pair);

    const MainPageView* pager = pageScrollView.get();
    PageBase* first = pair.second.empty() ? nullptr : pair.second.front().get();
    if (!pager || !first) co_return;
    const double view = pager->GetRectWidth();
    if (width > view) co_return;
    // A short category fills the view and overhangs it by a fifth, so a swipe can leave it.
    RectTransform& rect = first->node()->rectTransform();
    // The fitter is switched off so that it does not size the card again after the width is set by
    // hand. The rebuild then brings the rect up to date before its width is read.
    if (auto* fitter = first->node()->GetComponent<ContentSizeFitter>()) {
        fitter->SetEnabled(false);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    // The first card takes up all the missing width. With a view of 1000 and cards of 300 and 400,
    // it becomes 300 + 300 + 200 = 800, and the category is 1200 wide.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.rect().width + (view - width) + 0.2 * view);
}

Task<> MainUI::CreatHomeFunBtn() {
    const CancellationToken ct = Ct();
    const Node* layout = ResourcesMgr::Instance().LoadPanelObject(UILayoutConstants::HomeFunctionBtnPath);
    if (!layout) co_return;
    // A copy, because FillOnceTheReplyArrives can replace _mainData while this loop is paused.
    const std::vector<HomeFunctionResult> functions = _mainData.homeFunctionList;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        Node* button = Node::Instantiate(*layout);
        if (!button) continue;
        UnplacedItem pending(button);
        UnplacedItem::Measure(*button, true);
        co_await Delay(ItemPauseSeconds, ct);
        // The first two functions go to the top bar and the rest to the left column: of four, 0
        // and 1 go up, 2 and 3 left.
        if (RectTransform* parent = (i < 2 ? TopHomeBtnPar : ContentLeft).get())
            button->SetParent(parent->node(), true);
        pending.Placed();
        if (auto* look = button->GetComponent<HomeFunBtn>()) look->Init(functions[i], this);
    }
}

Task<> MainUI::ResetTabPage() {
    // Before the first fill there is nothing to rebuild: the fill reads the current data.
    if (!fillStarted_) co_return;
    // The caller gets control back at once, before the rebuild it asked for has run.
    if (building_) {
        rebuildAsked_ = true;
        co_return;
    }
    building_ = true;
    do {
        // Cleared before the work starts, so a request made while TabPageCreat is suspended sets
        // it again and brings another round. Several requests in one round share the next.
        rebuildAsked_ = false;
        DestroyChildren(ContenTab);
        DestroyChildren(ContentRight);
        // These lists refer to the nodes just destroyed, and the build and FillAllBookitem append
        // to them, so old entries would shift the indexes.
        _tabToggles.clear();
        _pageBases.clear();
        AllBooksitem.clear();
        if (MainPageView* pager = pageScrollView.get()) pager->Reset();
        if (TabToggleViewControl* strip = tabScrollView.get()) strip->Reset();
        co_await TabPageCreat();
        FillAllBookitem();
        SetExhibitionData();
    } while (rebuildAsked_);
    building_ = false;
}

void MainUI::FillAllBookitem() {
    // Appends without clearing, so AllBooksitem must be empty beforehand. Pages that are not a
    // PageCard add no tiles.
    for (const CategoryCards& pair : _pageBases)
        for (const Ref<PageBase>& page : pair.second)
            if (auto* card = dynamic_cast<PageCard*>(page.get()))
                AllBooksitem.insert(AllBooksitem.end(), card->allBookSingle.begin(), card->allBookSingle.end());
}

void MainUI::SetExhibitionData() {
    RectTransform* content = ContentRight.get();
    if (!content) return;
    ExhibitionMgr::Instance().SetExhibitionData(content->parentRect(), content, std::string(ExhibitionMgr::HomePage));
}

void MainUI::GotoCategoryPageStart(int index) {
    // FadeBG compares the new index with curPageIndex, so it has to run before the assignment.
    if (index != curPageIndex) FadeBG(index);
    curPageIndex = index;
    if (MainPageView* pager = pageScrollView.get()) pager->GotoPageStart(index);
}

void MainUI::SetTabToggleIsOnDontMove(int index) {
    FadeBG(index);
    // Without tabs the background still fades, but curPageIndex and the strip stay as they are.
    if (_tabToggles.empty()) return;
    if (index >= 0 && index < static_cast<int>(_tabToggles.size()))
        if (TabToggle* tab = _tabToggles[index].get()) tab->SetIsOnDontMove(true, true);
    curPageIndex = index;
    if (TabToggleViewControl* strip = tabScrollView.get()) strip->GotoToggleRight(index);
}

void MainUI::FadeBG(int index) {
    // Going from page 1 to 3 fades right, and from 3 to 1 left; an equal index counts as left.
    const bool right = curPageIndex < index;
    for (const Ref<BGControlUI>& layer : {bgControlUi, bgMaskControlUi})
        if (BGControlUI* bg = layer.get()) right ? bg->FadeRight() : bg->FadeLeft();
}

}  // namespace folimo
