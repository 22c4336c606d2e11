#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engagement/guide/GuideData.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/CacheFileName.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/files/Files.h"
#include "platform/ui/Screen.h"
#include "support/HomeStandInAssets.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {

// A page with buttons a guide can point at: "Row/SignButton", "Free now" (its button on the
// child "Face") and "CloseButton". Each tap is journaled with the analytics events seen by then,
// so a test tells whether the guide's listener ran before or after the button's own action.
class GuideTestPage : public UIBase {
public:
    struct Tap {
        std::string action;
        std::size_t analyticsBefore;
    };
    std::vector<Tap> taps;
    void Claim() { Record("Claim"); }
    void Free() { Record("Free"); }
    void Back() { Record("Back"); }

private:
    void Record(std::string action) { taps.push_back({std::move(action), RecordedAnalytics().events.size()}); }
};

// One line of a guide: the element it points at (an index of the finger elements), its
// voices' seconds (0: not cached) and whether it may be closed.
struct Line {
    int element = 0;
    double voiceSeconds = 1;
    int forceLead = 0;
    int animal = 2;
    int fingerAnimal = 0;
};

// The guide panels over the fixture page, with voices in the guide-audio cache.
class GuidePanelsApp : public StandInAssets, public LoginApp {
protected:
    static constexpr std::string_view kPageName = "GuideTestPage";
    static constexpr std::string_view kPagePath = "prefabs/UI/Test/GuidePage";

    GuidePanelsApp() : StandInAssets({"Test/GuidePage.json"}), LoginApp(root()) {
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        UserMgr::Instance().SetUserToOther("tok", "4205");
        audio = &rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>());
    }

    GuideTestPage* OpenPage(std::string_view name = kPageName) {
        ClassExtent::openUI(this, kPagePath, name);
        RunFrames(1);
        return dynamic_cast<GuideTestPage*>(UIManager::Instance()->FindUIByUiStack(name));
    }

    // Lines are numbered through the guide, so each has its own texts and voices.
    GuideData Guide(int leadType, const std::vector<std::vector<Line>>& groups, UIBase* page) {
        GuideData guide;
        guide.id = 101;
        guide.leadType = leadType;
        int n = 0;
        for (const auto& group : groups) {
            GuideChildData child;
            for (const Line& l : group) {
                ++n;
                GuideActionData line;
                line.leadContentEn = "line " + std::to_string(n);
                line.leadContentZh = "第" + std::to_string(n) + "句";
                line.voicePacketEnUrl = "http://api.test/static/audio/line-" + std::to_string(n) + "-en.mp3";
                line.voicePacketZhUrl = "http://api.test/static/audio/line-" + std::to_string(n) + "-zh.mp3";
                line.fingerRelationElement = l.element;
                line.forceLead = l.forceLead;
                line.animal = l.animal;
                line.fingerAnimal = l.fingerAnimal;
                if (l.voiceSeconds > 0) {
                    CacheVoice(line.voicePacketEnUrl, l.voiceSeconds);
                    CacheVoice(line.voicePacketZhUrl, l.voiceSeconds);
                }
                child.leadResGroups.push_back(std::move(line));
            }
            guide.relationLeadSubs.push_back(std::move(child));
        }
        guide.UiBase = page;
        return guide;
    }

    // A silent voice of that length where the guide-audio queue would have cached it.
    static void CacheVoice(const std::string& url, double seconds) {
        constexpr std::uint32_t kRate = 8000;
        const auto samples = static_cast<std::uint32_t>(seconds * kRate);
        std::string wav = "RIFF";
        const auto put = [&wav](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put(36 + samples * 2, 4);
        wav += "WAVEfmt ";
        put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
        wav += "data";
        put(samples * 2, 4);
        wav.append(samples * 2, '\0');
        ASSERT_TRUE(Files::CreateDirectories(AudioDownloader::CacheFolder()));
        ASSERT_TRUE(Files::ReplaceAtomically(AudioDownloader::CacheFolder() / (CacheFileName(url) + ".mp3"), wav));
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : audio->played()) names.push_back(p.clip);
        return names;
    }
    static std::string Playing(SkeletonGraphic* skeleton) {
        const auto track = skeleton ? skeleton->animationState().GetCurrent(0) : nullptr;
        return track ? track->animationName : "";
    }
    static bool Shown(const Node* node) { return node && node->activeInHierarchy(); }
    static bool Shown(const Component* component) { return component && Shown(component->node()); }

    RecordingAudioOutput* audio = nullptr;
};

}  // namespace folimo::test
