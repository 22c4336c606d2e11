/*
 * Turns the server's answers into start-up prompts. An update answer ends in one of two ways: the
 * update panel opens, or AutoFlowStateMgr::EnterOnce starts the login flow, and while the panel is
 * open the flow waits for its close button. How long an optional update keeps prompting rests on
 * two values in LocalDataMgr, the latest version offered and the day it was first offered. The
 * new-login reward is separate: one call stores the rights in the session and a later one shows
 * and clears them.
 */
#include "shell/update/StartPlayTipLogic.h"

#include <chrono>
#include <memory>

#include "engagement/rewards/HeartAwardData.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/entities/UserRightData.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tasks/Awaiters.h"
#include "shell/startup/AutoFlowStateMgr.h"
#include "shell/update/AppVersion.h"
#include "shell/update/UpdateFindEntity.h"

namespace folimo {

namespace {
constexpr double kGuideTipSeconds = 2.0;
constexpr int kOptionalPromptDays = 5;

// Whole UTC days since 1970-01-01.
int Today() {
    // Flooring to the day makes 23:59 and 00:01 UTC, two minutes apart, count as different days.
    const auto now = Runtime::Require().wallClock().NowUtc();
    return static_cast<int>(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

// Unparsable text, null or empty data and a missing versionNo all give nullopt, so past this point
// versionNo can be dereferenced.
std::optional<UpdateFindEntity> OfferedUpdate(const std::string& resultData) {
    const auto envelope = json::ParseAs<BaseServerResponse>(resultData);
    if (!envelope || envelope->data.is_null() || envelope->data.empty()) return std::nullopt;
    UpdateFindEntity entity;
    if (!FromJson(envelope->data, entity) || !entity.versionNo) return std::nullopt;
    return entity;
}
}  // namespace

void StartPlayTipLogic::GetUpdateInfo() {
    const auto answered = [this](const std::string& text) { UpdateBtnClick(text); };
    NetWorkMgr::Instance().GetAppUpdateInfo(answered);
}

void StartPlayTipLogic::UpdateBtnClick(const std::string& resultData) {
    if (resultData.empty()) {
        PicBookDebug::LogError("版本更新报错：Null");
        AutoFlowStateMgr::EnterOnce();
        return;
    }
    const auto entity = OfferedUpdate(resultData);
    if (!entity) {
        PicBookDebug::Log("update check: no version offered");
        AutoFlowStateMgr::EnterOnce();
        return;
    }
    const std::string& offered = *entity->versionNo;
    // Compared by parts: an installed 2.10.0 against an offered V2.9.3 gives 10 over 9, so no
    // prompt opens.
    if (CompareVersions(Application::version(), offered) >= 0) {
        AutoFlowStateMgr::EnterOnce();
        return;
    }
    auto& local = LocalDataMgr::Instance();
    // A version above the remembered one sets the first day back to 0, which OfferOptionalUpdate
    // reads as not offered yet. This has to come before that call, or the new version would
    // inherit the old one's days.
    if (!PlayerPrefs::HasKey(local.LatestVersionKey) || CompareVersions(local.GetLatestVersion(), offered) < 0) {
        local.SetFirstUpdateTimeKey(0);
        local.SetLatestVersion(offered);
    }
    // A forced update short-circuits the test, so OfferOptionalUpdate does not run and records no
    // first day.
    if (entity->upgradeType == "1" || OfferOptionalUpdate()) {
        ClassExtent::openUI(this, UILayoutConstants::UpdatePanelUIPath, UILayoutConstants::UpdatePanelUIName,
                            MakeBox(*entity));
        return;
    }
    AutoFlowStateMgr::EnterOnce();
}

bool StartPlayTipLogic::OfferOptionalUpdate() {
    auto& local = LocalDataMgr::Instance();
    const int today = Today();
    const int firstDay = local.GetFirstUpdateTimeKey();
    if (firstDay == 0) {
        local.SetFirstUpdateTimeKey(today);
        return true;
    }
    // With first day 20000, days 20001 to 20005 give 1 to 5 and prompt, and 20006 gives 6 and does
    // not. A second check on day 20000 gives 0 and stays quiet, as does a clock set back.
    const int days = today - firstDay;
    return days >= 1 && days <= kOptionalPromptDays;
}

Task<> StartPlayTipLogic::ShowGuidTip() {
    co_await Delay(kGuideTipSeconds);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenGuid, std::make_shared<BaseEventParams>());
}

void StartPlayTipLogic::NewLoginReward(const std::string& resultData) {
    const auto envelope = json::ParseAs<BaseServerResponse>(resultData);
    UserRightData rights;
    if (!envelope || envelope->data.is_null() || !FromJson(envelope->data, rights)) {
        PicBookDebug::Log("new-login reward: no rights in the answer");
        return;
    }
    UserMgr::Instance().newRegisterRights = rights;
}

void StartPlayTipLogic::ShowIncentiveTip() { CheckNeedGivReward(); }

void StartPlayTipLogic::CheckNeedGivReward() {
    auto& rights = UserMgr::Instance().newRegisterRights;
    if (!rights) return;
    if (rights->rewardsFlag) {
        if (rights->rewardsType == 1) {
            ClassExtent::openUI(this, UILayoutConstants::GetEquitySuccnewPath, UILayoutConstants::GetEquitySuccNewName);
        } else if (rights->rewardsType == 2) {
            auto award = std::make_shared<HeartAwardData>();
            award->type = HeartAwardData::AwardType::SingupSuccess;
            award->heartCount = rights->rewardsCount;
            ClassExtent::openUI(this, UILayoutConstants::HeartAwardPath, UILayoutConstants::HeartAwardName, award);
        }
    }
    rights.reset();
}

}  // namespace folimo
