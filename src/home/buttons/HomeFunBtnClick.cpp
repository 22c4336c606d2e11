// The taps of the home screen's server-driven buttons.
#include <memory>
#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/web/WebAddress.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/main/MainUI.h"
#include "platform/tasks/Awaiters.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
using C = UILayoutConstants;

// Without an analytics instance the event is dropped and the caller carries on.
void Track(std::string_view event) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(event);
}

// The page of a web button, chosen when the gate lets it through: the experiment's
// alternative, unless the variant is the first one or there is no alternative.
void OpenButtonPage(const std::string& content, const std::string& alternative) {
    const AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    // With no analytics the variant counts as not the first, so a non-empty alternative is used.
    // For content "a" and alternative "b", the first variant opens "a" and the others "b"; with an
    // empty alternative all open "a".
    const bool firstVariant = analytics && analytics->GetABTestValue() == AmplitudeUtil::ABTestA;
    const auto address = LoadableWebAddress(firstVariant || alternative.empty() ? content : alternative);
    // The address itself is not logged: the server may have put anything in it.
    if (!address) return PicBookDebug::LogError("home button page refused: not a web address");
    CommonToastTool::OpenWebPage(*address, false);
}
}  // namespace

// Locks the button, opens the target by relationType, starts the unlock timer and then reports by
// btnType. A relationType that matches neither case opens nothing but still locks and reports.
void HomeFunBtn::ClickEvent() {
    if (!CanClick) return;
    CanClick = false;
    if (_data.relationType == AmplitudeUtil::JumpTypeH5) {
        // The strings are copied into the callback, so the page does not depend on the button
        // still existing when the gate lets the tap through.
        CommonToastTool::OpenLockPanelNoConditions(
            [content = _data.relationContent.value_or(""), alternative = _data.relationContentAb.value_or("")] {
                OpenButtonPage(content, alternative);
            });
    } else if (_data.relationType == AmplitudeUtil::JumpTypeApp) {
        OpenUI();
    }
    // Started before an advert's close, which destroys the button and so ends the wait.
    ReleaseClickLater(destroyCancellationToken()).Forget();
    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    const std::string name = _data.name.value_or("");
    if (btnType == 3) {
        if (analytics) analytics->EnterOperatingActivity(name);
    } else if (btnType == 2) {
        if (analytics) analytics->ClickAdsEvent(name);
        auto taken = std::make_shared<HomeFunctionData>();
        // The event carries its own copy of the data, which stays valid for the listeners even if
        // the button is destroyed while it is being sent.
        taken->homeFunction = std::make_shared<HomeFunctionResult>(_data);
        // Kept as the last step, since no member may be touched once a listener has closed the
        // advert.
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAds, taken);
    }
}

// With a lock of 2.0 seconds, a second tap after 1.5 seconds is ignored and one after 2.5 seconds
// goes through.
Task<> HomeFunBtn::ReleaseClickLater(CancellationToken ct) {
    co_await Delay(ClickLockSeconds, ct);
    CanClick = true;
}

// Compares relationContent exactly; a missing value becomes "" and matches no target.
void HomeFunBtn::OpenUI() {
    const std::string relation = _data.relationContent.value_or("");
    if (relation == "SearchName") {
        ClassExtent::openUI(this, C::SearchPath, C::SearchName);
    } else if (relation == "SignUIName") {
        SignBtnClickEvent();
    } else if (relation == "MyBooksName") {
        JumpPanelFacoirite();
    } else if (relation == "AccountUIName") {
        // Account and check-in go through the home panel, so they do nothing when the button was
        // set up without one.
        if (_mainUi) _mainUi->OpenAccount();
    } else if (relation == "RankingList") {
        ClassExtent::openUI(this, C::RankUIPath, C::RankUIName);
    } else if (relation == "AtlasUIName") {
        Track(AmplitudeEventName::Clickpokedexbutton);
        ClassExtent::openUI(this, C::AtlasUIPath, C::AtlasUIName);
    }
}

void HomeFunBtn::SignBtnClickEvent() {
    if (_mainUi) _mainUi->SignBtnClickEvent();
}

// The tap is reported first; the panel opens whether or not analytics is there.
void HomeFunBtn::JumpPanelFacoirite() {
    Track("Click My Favorites");
    ClassExtent::openUI(this, C::MyBooksUIPath, C::MyBooksUIName);
}

}  // namespace folimo
