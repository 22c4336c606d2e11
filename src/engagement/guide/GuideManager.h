#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engagement/guide/GuideConstant.h"
#include "engagement/guide/GuideData.h"
#include "framework/core/SingletonBase.h"
#include "framework/ui/UIManager.h"
#include "platform/tasks/Task.h"

namespace folimo {

class AudioClip;
class AudioClipData;

// The guide engine: loads nothing itself (GuideLogic does), keeps the guide language and
// decides when a page, reminder or idle guide opens.
class GuideManager : public SingletonBase<GuideManager>, public PanelOpenListener {
public:
    GuideManager() = default;
    virtual ~GuideManager() = default;

    // The voices asked for, each cache name (AudioClipData::fileName) once, in the order first
    // asked, which is the order they are fetched in; it only grows.
    std::vector<std::shared_ptr<AudioClipData>> AudioClipDic;
    std::vector<GuideData> GuideDataList;
    // Page guides may open: set once the guide language is known, never reset in a run.
    bool canOpen = false;
    // Frame-clock seconds at the start of the time-in-app reminder.
    double startTime = 0;

    // The home screen's start of the guides, once its pop-ups are over: asks for the guide
    // language when none is stored, and starts the time-in-app reminder.
    virtual void StartGuide();
    void GuideNextStep();
    // Asking is using: a once-a-day guide records the day whenever it is allowed.
    bool CanOpenGuide(const GuideData& guide);
    // Told by the panel manager after every open; returns at once. The page's guides open
    // once the guides may and nothing covers the page. Virtual so a test can stand in for it.
    void OpenUIEvent(UIBase* uiBase) override;
    // The guide panel, with a GuideDataParam as its open data.
    void OpenGuideUI(const GuideData& guide, int index);
    // A check-in page guide fits today's check-in status.
    bool SignCanGuide(const GuideData& guide) const;
    // Every interval outside reading opens the reminder panel, with the guide boxed as its
    // open data (As<GuideData>), unless one is open already.
    void StartAppTime(const GuideData& guide);
    // Whole seconds since the reminder started.
    int GetStartAppTime() const;
    // Queues the voices of the loaded guides, each address once, English first.
    virtual void DownloadGuideAudio();
    // The cached voice of an address, or null when it is not cached.
    Task<std::shared_ptr<AudioClip>> GetAudioClip(std::string url);
    // The analytics event of a tapped pointed element.
    void GuideReport(std::string_view elementName);

    // The guide language: this run's choice, else the stored one (English when none is).
    GuideConstant::LangType LangType() const;
    void SetLangType(GuideConstant::LangType lang);

private:
    Task<> OpenWhenOnTop(Ref<UIBase> panel, CancellationToken ct);
    void OpenPageGuides(Ref<UIBase> panel);
    void ReminderFired(const GuideData& guide);

    int _langType = 0;  // 0: not chosen in this run
};

}  // namespace folimo
