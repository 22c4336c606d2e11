/*
 * Checks that the app settings store the music switch, announce it on the event bus and take the
 * host's memory texts from that bus. A listener is registered before InitAppSetting() runs, since
 * the announcement is made inside that call. Preferences outlast a restart, which is how the
 * second run learns that music was switched off.
 */
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/app/BrenvikAppSetting.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class MusicEvents {
public:
    std::vector<bool> seen;
    // A payload of another type makes the cast null and is passed over, so seen holds real music
    // announcements in order.
    void OnMusic(const EventParamsPtr& p) {
        if (auto* b = dynamic_cast<const CommonBoolDataEventParams*>(p.get())) seen.push_back(b->boolData);
    }
};

class AppSetting : public test::TestApp {
protected:
    AppSetting() {
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::MusicSetting,
                                                             BrenvikEventHandle::Of<&MusicEvents::OnMusic>(&music));
    }
    // The bus holds a handle to music, so the same handle has to be taken off before that member
    // is destroyed.
    ~AppSetting() override {
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::MusicSetting,
                                                               BrenvikEventHandle::Of<&MusicEvents::OnMusic>(&music));
    }
    MusicEvents music;
};

TEST_F(AppSetting, FirstStartStoresMusicOnAndAnnouncesIt) {
    BrenvikAppSetting::Instance().InitAppSetting();
    // The fallback of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", -1), 1);
    EXPECT_EQ(music.seen, std::vector<bool>{true});
    EXPECT_TRUE(BrenvikAppSetting::Instance().MusicSetting());
}

TEST_F(AppSetting, SwitchingMusicOffIsStoredAndAnnounced) {
    BrenvikAppSetting::Instance().InitAppSetting();
    BrenvikAppSetting::Instance().SetMusicOffOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", -1), 0);
    // The first entry comes from the initial set-up, the second from the switch.
    EXPECT_EQ(music.seen, (std::vector<bool>{true, false}));
    Restart();
    // A listener of its own, so its list holds just what the second run announces: a single false,
    // with no default true before it.
    MusicEvents later;
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::MusicSetting,
                                                         BrenvikEventHandle::Of<&MusicEvents::OnMusic>(&later));
    BrenvikAppSetting::Instance().InitAppSetting();
    EXPECT_EQ(later.seen, std::vector<bool>{false}) << "the next run starts with music off";
}

TEST_F(AppSetting, HostMemoryAnswersFillTheTexts) {
    BrenvikAppSetting::Instance().InitAppSetting();
    // A second call, so that the answers below are also checked after repeated set-up.
    BrenvikAppSetting::Instance().InitAppSetting();
    auto& bus = BrenvikEventManager::Instance();
    bus.SendEventMessage(BrenvikEventName::totalMemory, std::make_shared<CommonStringDataEventParams>("64.0GB"));
    bus.SendEventMessage(BrenvikEventName::surplusMemory, std::make_shared<CommonStringDataEventParams>("12.5GB"));
    bus.SendEventMessage(BrenvikEventName::surplusMemory, std::make_shared<BaseEventParams>());  // wrong payload: ignored
    EXPECT_EQ(BrenvikAppSetting::Instance().totalMemory, "64.0GB");
    // Still the earlier text, because the payload without a string changed nothing.
    EXPECT_EQ(BrenvikAppSetting::Instance().surplusMemory, "12.5GB");
}

}  // namespace
