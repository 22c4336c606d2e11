/*
 * Runs the album: it waits for the data, updates the counter, builds or refreshes the tabs, then
 * picks the page to open. Opening the panel and each update event both start InitAtlasUI, which
 * ends in GotoGetAtlas when a new sticker is pending and in FindFirstGet otherwise. Tabs and these
 * sequences all change page through ChangeAtlas, which indexes AtlasData by ToggleId. Since the
 * sequences are coroutines and may overlap, each takes a run number and gives up after a wait if a
 * newer run has begun.
 */
#include "engagement/atlas/ui/AtlasUI.h"

#include <string>

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlasCommonPanel.h"
#include "engagement/atlas/ui/AtlasSpecialPanel.h"
#include "engagement/atlas/ui/AtlasToggle.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasUI);
FOLIMO_REGISTER_UI_ACTION(AtlasUI, CloseBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasUI>("AtlasUI")
        .Field("ToggleParen", &AtlasUI::ToggleParen)
        .Field("ToggleScroll", &AtlasUI::ToggleScroll)
        .Field("SpecialPanel", &AtlasUI::SpecialPanel)
        .Field("CommonPanel", &AtlasUI::CommonPanel)
        .Field("GetCountText", &AtlasUI::GetCountText);
    return true;
}();

AtlasLogic* Atlas() { return LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); }
// Registering and unregistering both build their handle here, from the same method and panel, so
// that they refer to the same handler.
BrenvikEventHandle UpdateHandle(AtlasUI* self) { return BrenvikEventHandle::Of<&AtlasUI::OnUpdateAtlasUI>(self); }
}  // namespace

void AtlasUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    InitAtlasUI(Ct()).Forget();
}

void AtlasUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::UpdateAtlasUI, UpdateHandle(this));
}

void AtlasUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::UpdateAtlasUI, UpdateHandle(this));
}

void AtlasUI::OnUpdateAtlasUI(const EventParamsPtr&) { InitAtlasUI(Ct()).Forget(); }

Task<> AtlasUI::InitAtlasUI(CancellationToken ct) {
    // Taken before the first wait, so two updates that arrive while the data is loading get
    // different numbers and only the later one goes on to build tabs.
    const std::uint64_t run = ++initRun_;
    AtlasLogic* atlas = Atlas();
    if (!atlas) co_return;
    const auto ready = [atlas] { return atlas->AtlasDataIsReady; };
    co_await WaitUntil(ready, ct);
    if (run != initRun_ || !atlas->AtlasData) co_return;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->AtlasTypeGetNumber(atlas->IsGetAtlasType());
    // A copy, so the tabs and pages work on the list as it was at this run; new records reach them
    // through the next run.
    AtlasData = atlas->AtlasData->list;
    // With 12 of 40 stickers gained the text is ":12/40".
    if (Text* counter = GetCountText.get())
        counter->SetText(":" + std::to_string(atlas->GetNumber()) + "/" + std::to_string(atlas->AtlasCount));
    // Tabs are rebuilt the first time and whenever the categories differ in number, order or type.
    // Otherwise the existing objects are kept and only their data is replaced.
    if (!_isRepeat || !TabsMatch()) {
        BuildTabs();
        _isRepeat = true;
    } else {
        // Same categories, new records: the tabs take them.
        for (std::size_t i = 0; i < AtlasToggles.size(); ++i)
            if (AtlasToggle* tab = AtlasToggles[i].get()) tab->InitTab(AtlasData[i], this, static_cast<int>(i));
    }
    if (atlas->ExistNewAtlas())
        co_await GotoGetAtlas(ct, run);
    else
        co_await FindFirstGet(ct, run);
}

// Compares the type ids position by position, so the same categories in another order do not
// match. A tab that no longer exists also forces a rebuild.
bool AtlasUI::TabsMatch() const {
    if (AtlasToggles.size() != AtlasData.size()) return false;
    for (std::size_t i = 0; i < AtlasData.size(); ++i) {
        const AtlasToggle* tab = AtlasToggles[i].get();
        if (!tab || tab->AtltasData.typeId != AtlasData[i].typeId) return false;
    }
    return true;
}

void AtlasUI::BuildTabs() {
    // The old nodes are destroyed before the list is cleared, as the list is what leads to them.
    for (const auto& tab : AtlasToggles)
        if (tab) Node::Destroy(tab->node());
    AtlasToggles.clear();
    const Node* layout = Resources::LoadLayout(UILayoutConstants::AtlasTabTogglePath);
    if (AtlasData.empty() || !layout || !ToggleParen) return;
    for (std::size_t i = 0; i < AtlasData.size(); ++i) {
        Node* made = Node::Instantiate(*layout, ToggleParen.get());
        auto* tab = made ? made->GetComponent<AtlasToggle>() : nullptr;
        if (!tab) continue;
        made->rectTransform().SetLocalPosition({0, 0, 0});
        made->rectTransform().SetLocalScale({1, 1, 1});
        LayoutRebuilder::ForceRebuildLayoutImmediate(made->rectTransform());
        // The id is the category's index in AtlasData and not the tab's place in AtlasToggles, so
        // ChangeAtlas opens the right category even if an earlier tab could not be made.
        tab->InitTab(AtlasData[i], this, static_cast<int>(i));
        AtlasToggles.emplace_back(tab);
    }
    if (AtlasToggles.empty()) return;
    if (AtlasToggle* first = AtlasToggles.front().get()) first->_isOn = true;
    // Gives the album a page at once; the sequence that InitAtlasUI runs next may replace it.
    ChangeAtlas(0);
}

void AtlasUI::ChangeAtlas(int toggleID) {
    // The sign is tested before the cast, since a negative id would turn into a huge unsigned
    // index.
    if (toggleID < 0 || static_cast<std::size_t>(toggleID) >= AtlasData.size()) return;
    for (const auto& tab : AtlasToggles)
        if (tab) tab->SetSelectImage(tab->ToggleId == toggleID);
    const ClassifyAtlas& category = AtlasData[toggleID];
    const bool special = category.form == ClassifyAtlas::FormSpecial;
    AtlasPanelBase* shown = special ? static_cast<AtlasPanelBase*>(SpecialPanel.get()) : CommonPanel.get();
    AtlasPanelBase* other = special ? static_cast<AtlasPanelBase*>(CommonPanel.get()) : SpecialPanel.get();
    // The other page is hidden first. For the special page this runs OnDisable, which ends its
    // pending unlock and empties its grid.
    if (other) other->node()->SetActive(false);
    if (!shown) return;
    shown->node()->SetActive(true);
    // Filling follows activation and happens even if the page was already active, which is how a
    // repeated selection refreshes the cells.
    shown->FillAtlas(category);
}

void AtlasUI::ScrollTabsToEndFor(int index) {
    ScrollRect* scroll = ToggleScroll.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    // Tabs in the first half leave the list where it is. With seven tabs the limit is 7 / 2 = 3,
    // so indices 0 to 2 return here and 3 to 6 go on.
    if (!content || index < static_cast<int>(AtlasData.size()) / 2) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Tabs that all fit are at their end already; scrolling would only push them down.
    const RectTransform* view = scroll->viewport ? scroll->viewport.get() : &scroll->node()->rectTransform();
    // A vertical position of 0 is the bottom of the content, 1 the top.
    if (content->rect().height > view->rect().height) scroll->SetVerticalNormalizedPosition(0);
}

// Opens the first category with a gained sticker, or the first category when there is none. If the
// categories hold 0, 2 and 1 gained stickers, index 1 opens.
Task<> AtlasUI::FindFirstGet(CancellationToken ct, std::uint64_t run) {
    co_await EndOfFrame(ct);
    // A newer run may have replaced AtlasData during the wait, and choosing the page is then its
    // task.
    if (run != initRun_) co_return;
    for (std::size_t i = 0; i < AtlasData.size(); ++i)
        for (const auto& group : AtlasData[i].classifyList)
            if (group.atlasList)
                for (const auto& sticker : *group.atlasList)
                    if (sticker && sticker->IsGet()) {
                        ChangeAtlas(static_cast<int>(i));
                        ScrollTabsToEndFor(static_cast<int>(i));
                        co_return;
                    }
    ChangeAtlas(0);
}

Task<> AtlasUI::GotoGetAtlas(CancellationToken ct, std::uint64_t run) {
    co_await Delay(kPendingWait, ct);
    AtlasLogic* atlas = Atlas();
    // Asked for after the delay, because the pending sticker may have been shown and forgotten in
    // the meantime.
    const auto pending = atlas ? atlas->GetNewAtlasResult() : nullptr;
    if (run != initRun_ || !pending) co_return;
    for (std::size_t i = 0; i < AtlasData.size(); ++i)
        for (const auto& group : AtlasData[i].classifyList) {
            if (!group.atlasList) {
                ChangeAtlas(0);
                continue;
            }
            for (const auto& sticker : *group.atlasList) {
                if (!sticker || sticker->atlasId != pending->atlasId) continue;
                // The click is forced because BuildTabs may have selected this very tab already,
                // and a plain click would then return without refilling the page.
                if (i < AtlasToggles.size())
                    if (AtlasToggle* tab = AtlasToggles[i].get()) tab->OnToggleClick(true);
                ScrollTabsToEndFor(static_cast<int>(i));
                co_return;
            }
        }
    // Reached only when no category holds the pending sticker. Dropping it lets the next run open
    // a page through FindFirstGet and not search in vain again.
    atlas->SetGetAtlasAsNull();
}

void AtlasUI::CloseBtnClick() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::Clickreturnbutton);
    // The event goes out before the panel closes itself.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAtlasGetUI);
    CloseUIDestroy();
}

}  // namespace folimo
