/*
 * Decides when guides open and queues their voices for download. An opened page goes from
 * OpenUIEvent through OpenWhenOnTop, which waits for canOpen and an uncovered page, to
 * OpenPageGuides, which opens its guides directly or hands idle ones to a LongTimeNoOperation on
 * the page's node. StartGuide raises canOpen through GuideNextStep, or opens the language panel,
 * which does so after the choice. StartGuide also looks for the time-in-app reminder, just once
 * per call, so GuideDataList must be filled before it.
 */
#include "engagement/guide/GuideManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <unordered_set>

#include "engagement/guide/LongTimeNoOperation.h"
#include "engagement/sign/SignManager.h"
#include "framework/time/TovinTimer.h"
#include "framework/ui/ClassExtent.h"
#include "net/cache/AudioClipData.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "platform/audio/AudioClip.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/tasks/Awaiters.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_PROVIDE(PanelOpenListener, []() -> PanelOpenListener* { return &GuideManager::Instance(); });

namespace {
constexpr std::string_view kEnglish = "English";
constexpr std::string_view kChinese = "Chinese";

using GuideConstant::TriggerType;

bool Is(const GuideData& guide, TriggerType type) { return guide.triggerType == static_cast<int>(type); }

// Reminders and idle guides without a positive interval would fire every frame.
bool HasInterval(const GuideData& guide) { return guide.triggerTime > 0; }

// The guide's id and today's local date as "MM/dd/yyyy", one key per guide and day.
std::string DailyKey(std::int64_t id) {
    // Flooring to whole days drops the time of day, so the key changes at local midnight.
    const auto today = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(Runtime::Require().wallClock().NowLocal()));
    char date[16];
    std::snprintf(date, sizeof date, "%02u/%02u/%04d", static_cast<unsigned>(today.month()),
                  static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
    // Guide 12 on 5 March 2024 gives "1203/05/2024". No separator is needed: with a four-digit
    // year the date is ten characters long, so what stands before it is the id.
    return std::to_string(id) + date;
}

// "SignButton_3" -> 3; none for any other element.
std::optional<int> SignStatusOf(std::string_view element) {
    if (!element.starts_with("SignButton")) return std::nullopt;
    const auto underscore = element.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view digits = element.substr(underscore + 1);
    int status = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
    // The number must reach the end of the name: "SignButton_3x" stops early and "SignButton_" has
    // nothing to read, so both give none.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return status;
}
}  // namespace

GuideConstant::LangType GuideManager::LangType() const {
    if (_langType != 0) return static_cast<GuideConstant::LangType>(_langType);
    // Read again each time: another run of the settings may have changed it.
    return PlayerPrefs::GetString(GuideConstant::LangKey(), kEnglish) == kChinese ? GuideConstant::LangType::Chinese
                                                                                 : GuideConstant::LangType::English;
}

// Writing the key also keeps StartGuide from asking again, as it tests only whether the key
// exists.
void GuideManager::SetLangType(GuideConstant::LangType lang) {
    _langType = static_cast<int>(lang);
    PlayerPrefs::SetString(GuideConstant::LangKey(), lang == GuideConstant::LangType::Chinese ? kChinese : kEnglish);
    PlayerPrefs::Save();
}

void GuideManager::StartGuide() {
    if (PlayerPrefs::HasKey(GuideConstant::LangKey()))
        GuideNextStep();
    else
        ClassExtent::openUI(this, GuideConstant::GuideLangUIPath, GuideConstant::GuideLangUIName);
    const auto reminder = std::find_if(GuideDataList.begin(), GuideDataList.end(), [](const GuideData& guide) {
        return Is(guide, TriggerType::AppTime) && HasInterval(guide);
    });
    // CanOpenGuide comes last because it uses up the day of a once-a-day guide. Only the first
    // reminder with an interval is considered; when it is refused, no later one is tried.
    if (reminder != GuideDataList.end() && CanOpenGuide(*reminder)) StartAppTime(*reminder);
}

void GuideManager::GuideNextStep() { canOpen = true; }

bool GuideManager::CanOpenGuide(const GuideData& guide) {
    using GuideConstant::OpenOpportunity;
    switch (static_cast<OpenOpportunity>(guide.triggerRate)) {
        case OpenOpportunity::None:
        case OpenOpportunity::EveryTime:
            return true;
        case OpenOpportunity::FirstEveryTimeDay: {
            const std::string key = DailyKey(guide.id);
            if (PlayerPrefs::HasKey(key)) return false;
            PlayerPrefs::SetString(key, "true");
            PlayerPrefs::Save();
            return true;
        }
    }
    return false;
}

void GuideManager::OpenUIEvent(UIBase* uiBase) {
    if (!uiBase) return;
    // Panels outside UIDic stop here, so no waiting task is started for them.
    const bool isPage = std::any_of(GuideConstant::UIDic.begin(), GuideConstant::UIDic.end(),
                                    [uiBase](const auto& entry) { return entry.second == uiBase->uiName; });
    if (!isPage) return;
    OpenWhenOnTop(Ref<UIBase>(uiBase), uiBase->Ct()).Forget();
}

// The page's token ends the wait when the page closes, so a page hidden or destroyed
// meanwhile opens nothing. The first look comes a frame after the open: a page opened by
// the button a guide points at opens inside that tap, and the guide's own listener, which
// runs after it, closes every guide panel by name, a new one too.
Task<> GuideManager::OpenWhenOnTop(Ref<UIBase> panel, CancellationToken ct) {
    // A page that is gone also counts as openable, which ends the wait instead of polling on; the
    // test after the wait then tells the two cases apart.
    const auto openable = [this, panel] { return !panel || (canOpen && !panel->IsUiPause()); };
    co_await NextFrame(ct);
    co_await WaitUntil(openable, ct);
    if (panel) OpenPageGuides(panel);
}

// By index, on copies and with the page held by liveness: opening a guide panel runs other
// code, which may replace the list or close the page.
void GuideManager::OpenPageGuides(Ref<UIBase> panel) {
    // Copied, because the page can go while a guide opens and the lambda still needs the name
    // afterwards.
    const std::string pageName = panel->uiName;
    const auto onThisPage = [&pageName](const GuideData& guide) {
        const auto name = GuideConstant::PageName(guide.pageLocation);
        return name && *name == pageName;
    };
    for (std::size_t i = 0; i < GuideDataList.size() && panel; ++i) {
        if (!Is(GuideDataList[i], TriggerType::OpenUI) || !onThisPage(GuideDataList[i])) continue;
        GuideData guide = GuideDataList[i];
        if (!CanOpenGuide(guide)) continue;
        if (pageName == UILayoutConstants::SignName && !SignCanGuide(guide)) continue;
        // Set on the copy, so the entry in the list stays without a page.
        guide.UiBase = panel;
        OpenGuideUI(guide, 0);
    }
    for (std::size_t i = 0; i < GuideDataList.size() && panel; ++i) {
        const GuideData& listed = GuideDataList[i];
        if (!Is(listed, TriggerType::UiNoOperate) || !HasInterval(listed) || !onThisPage(listed)) continue;
        GuideData guide = listed;
        if (!CanOpenGuide(guide)) continue;
        guide.UiBase = panel;
        // A page keeps one watchdog, reused when its guides are gone through again. OpenTimeCheck
        // overwrites its guide, so of two idle guides for one page the later in the list stays
        // armed.
        auto* watchdog = panel->node()->GetComponent<LongTimeNoOperation>();
        if (!watchdog) watchdog = panel->node()->AddComponent<LongTimeNoOperation>();
        watchdog->OpenTimeCheck(guide);
    }
}

void GuideManager::OpenGuideUI(const GuideData& guide, int index) {
    ClassExtent::openUI(this, GuideConstant::GuideUIPath, GuideConstant::GuideUIName,
                        std::make_shared<GuideDataParam>(guide, index));
}

// Looks for a line whose finger points at the button of today's status. With checkinStatus 3, a
// line with fingerRelationElement 7 names "SignButton_3" and fits; a guide that points at no sign
// button fits no status.
bool GuideManager::SignCanGuide(const GuideData& guide) const {
    const int status = SignManager::Instance().checkinStatus;
    for (const auto& group : guide.relationLeadSubs)
        for (const auto& line : group.leadResGroups) {
            const auto element = GuideConstant::FingerElement(line.fingerRelationElement);
            // An element without a number gives an empty optional, which equals no status, not
            // even 0.
            if (element && SignStatusOf(*element) == status) return true;
        }
    return false;
}

void GuideManager::StartAppTime(const GuideData& guide) {
    // GetStartAppTime measures from here too, so the time shown in the reminder and the timer
    // begin together.
    startTime = Time::time();
    // The manager lives as long as the run, and so does the timer.
    const auto fired = [this, guide] { ReminderFired(guide); };
    // Minutes to seconds: a triggerTime of 10 fires every 600 seconds. The callback holds its own
    // copy of the guide, so replacing GuideDataList leaves a running reminder as it was.
    TovinTimer::RepeaterTime(static_cast<float>(guide.triggerTime) * 60.0f, fired, false);
}

void GuideManager::ReminderFired(const GuideData& guide) {
    // A firing during reading, or while the reminder is still open, is dropped and not made up
    // for; the next chance comes one interval later.
    if (RuningBehaviorStateMgr::Instance().IsReading()) return;
    UIManager* panels = UIManager::Instance();
    if (!panels || panels->CheckOpen(GuideConstant::GuideIndulgeUIName)) return;
    ClassExtent::openUI(this, GuideConstant::GuideIndulgeUI, GuideConstant::GuideIndulgeUIName, MakeBox(guide));
}

// The cast cuts off the fraction: 59.9 seconds count as 59.
int GuideManager::GetStartAppTime() const { return static_cast<int>(Time::time() - startTime); }

void GuideManager::DownloadGuideAudio() {
    if (GuideDataList.empty()) return;
    // Starts with the names already listed, so a repeated call, as after a reloaded guide list,
    // appends only new voices.
    std::unordered_set<std::string> known;
    for (const auto& clip : AudioClipDic) known.insert(clip->fileName);
    const auto add = [this, &known](const std::string& url) {
        if (url.empty()) return;
        auto clip = std::make_shared<AudioClipData>(url, AudioType::MPEG);
        // insert reports whether the name was new. Two addresses with the same cache name
        // therefore give one entry, that of the first.
        if (known.insert(clip->fileName).second) AudioClipDic.push_back(std::move(clip));
    };
    for (const auto& guide : GuideDataList)
        for (const auto& group : guide.relationLeadSubs)
            for (const auto& line : group.leadResGroups) {
                add(line.voicePacketEnUrl);
                add(line.voicePacketZhUrl);
            }
    auto* downloader = DownLoaderMgr::Instance().GetDownLoader<AudioDownloader>();
    // Without a downloader the clips stay in AudioClipDic, and the next call with a filled guide
    // list hands them over.
    if (!downloader) return;
    for (const auto& clip : AudioClipDic) downloader->StartDownload(clip);
}

// The address is taken by value because the coroutine may still need it after the caller's string
// is gone. An empty one gives null without a file access.
Task<std::shared_ptr<AudioClip>> GuideManager::GetAudioClip(std::string url) {
    if (url.empty()) co_return nullptr;
    co_return co_await AudioDownloader::ReadAudioClipFromFile(CacheFileName(url) + ".mp3", AudioType::MPEG);
}

void GuideManager::GuideReport(std::string_view elementName) {
    using E = AmplitudeEventName;
    struct Entry {
        std::string_view element, event;
    };
    // Of the names in FingerElementList only "SignUINameHomeBtn" has no entry here; the three
    // ShowPos elements share one event.
    static constexpr Entry kEvents[] = {
        {"SignButton_1", E::GuideSignReward}, {"SignButton_3", E::GuideReadReward}, {"SignButton_4", E::GuideTomorrow},
        {"ShowPos1-1", E::GuideShowPos1},     {"ShowPos1-2", E::GuideShowPos1},     {"ShowPos2-1", E::GuideShowPos1},
        {"CloseButton", E::GuideBack},        {"Free now", E::GuideFreeBooks},
    };
    std::string_view event;  // kept: every other element reports the empty name
    for (const auto& entry : kEvents)
        if (entry.element == elementName) event = entry.event;
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(event);
}

}  // namespace folimo
