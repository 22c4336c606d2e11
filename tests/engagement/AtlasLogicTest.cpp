/*
 * Drives AtlasLogic, which keeps the album, through its callbacks and the app's events, and checks
 * its counters, its pending sticker and its share reward. Albums are built as nested categories
 * and groups and handed in with Apply; the tests about timing script HTTP answers that arrive a
 * set number of frames late, then step the app with RunFrames. An answer is scripted before the
 * request that takes it is sent. AtlasRestart restarts the app in mid-test to see what survives in
 * storage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AtlasTestApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/cache/BookIconDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/ComponentRegistry.h"

using namespace folimo;
using namespace folimo::test;
using namespace folimo::test::album;

namespace {

class AtlasStandInPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(AtlasStandInPanel);

class AtlasLogicTest : public AtlasApp {
protected:
    AtlasLogicTest() {
        for (std::string_view name : {BrenvikEventName::GetNewAtlas, BrenvikEventName::UpdateAtlasUI}) Watch(name);
    }
};

ClassifyResult WithoutList(int id) {
    ClassifyResult g;
    g.classifyId = id;
    return g;
}

TEST_F(AtlasLogicTest, TheRecountCountsEveryStickerAndTheGainedOnesByKindOfCategory) {
    struct Case {
        const char* name;
        std::vector<ClassifyAtlas> album;
        int count, common, eggs, treasures, completeGroups;
    };
    // Group(1, 1, 0) gives one sticker not yet gained; setting its gainStats to 2 shows that a
    // nonzero value is not enough to count as gained.
    ClassifyResult notGained = Group(1, 1, 0);
    (*notGained.atlasList)[0]->gainStats = 2;
    // In the easter egg case 3 + 2 + 1 stickers give a count of 6, with 2 gained eggs and 1 gained
    // treasure; the gained sticker of kind 7 raises neither, so GetNumber is 3. A group with no
    // stickers, or no list, lacks nothing and counts as complete, hence the 2 in the second case.
    // Full groups of special categories stay out of completeGroups, while those of form 3 are in
    // it.
    const Case cases[] = {
        {"no categories", {}, 0, 0, 0, 0, 0},
        {"empty and missing groups",
         {Kind(kCommon, 0, {}), Kind(kCommon, 0, {WithoutList(1), Group(2, 0, 0)})},
         0, 0, 0, 0, 2},
        {"gain stats 2 is not gained", {Kind(kCommon, 0, {notGained})}, 1, 0, 0, 0, 0},
        {"a third form counts its stickers only", {Kind(3, 0, {Group(1, 4, 4)})}, 4, 0, 0, 0, 1},
        {"easter eggs and treasures",
         {Kind(kSpecial, kEgg, {Group(1, 3, 2)}), Kind(kSpecial, kRare, {Group(10, 2, 1)}),
          Kind(kSpecial, 7, {Group(20, 1, 1)})},
         6, 0, 2, 1, 0},
        {"complete common groups", {Kind(kCommon, 0, {Group(1, 4, 4), Group(5, 4, 3), Group(9, 4, 4)})}, 12, 11, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.album);
        EXPECT_TRUE(atlas().AtlasDataIsReady);
        EXPECT_EQ(atlas().AtlasCount, c.count);
        EXPECT_EQ(atlas()._allAtlas.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(atlas().GetAtlasCountDefault, c.common);
        EXPECT_EQ(atlas().GetAtlasCountCaiDan, c.eggs);
        EXPECT_EQ(atlas().GetAtlasCountMiBao, c.treasures);
        EXPECT_EQ(atlas().GetNumber(), c.common + c.eggs + c.treasures);
        EXPECT_EQ(atlas().IsGetAtlasType(), c.completeGroups);
    }
}

TEST_F(AtlasLogicTest, AFailedAnswerKeepsTheAlbumAndASuccessClosesTheDetailPageBeforeTheUpdate) {
    Apply({Kind(kCommon, 0, {Group(1, 4, 2)})});
    const auto held = atlas().AtlasData;
    // The first body is well formed and carries an empty list, so reading it without looking at
    // its code would drop the count from 4 to 0. The others have a good code with null or absent
    // data, or cannot be parsed at all.
    for (const std::string& failed : {std::string(R"({"code":500,"message":"no","data":{"list":[]}})"),
                                      std::string(R"({"code":200,"message":"ok","data":null})"),
                                      std::string(R"({"code":200,"message":"ok"})"), std::string("not json")}) {
        SCOPED_TRACE(failed);
        atlas().AtlasDataGetCallback(failed);
        EXPECT_EQ(atlas().AtlasData, held);
        EXPECT_TRUE(atlas().AtlasDataIsReady);
        EXPECT_EQ(atlas().AtlasCount, 4);
    }
    EXPECT_EQ(bus().Count(BrenvikEventName::UpdateAtlasUI), 1);

    OpenStandIn(UILayoutConstants::AtlasExplainUIName);
    // Starts as true so that the check below also fails when the probe is never called.
    bool openAtUpdate = true;
    struct Probe {
        bool* open;
        void On(const EventParamsPtr&) { *open = UIManager::Instance()->CheckOpen(UILayoutConstants::AtlasExplainUIName); }
    } probe{&openAtUpdate};
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::UpdateAtlasUI,
                                                         BrenvikEventHandle::Of<&Probe::On>(&probe));
    Apply({Kind(kCommon, 0, {Group(1, 4, 3)})});
    EXPECT_FALSE(openAtUpdate);
    EXPECT_EQ(atlas().GetAtlasCountDefault, 3);
    RunFrames(1);
    EXPECT_EQ(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AtlasExplainUIName), nullptr);
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::UpdateAtlasUI,
                                                           BrenvikEventHandle::Of<&Probe::On>(&probe));
}

TEST_F(AtlasLogicTest, PicturesAreQueuedOnceTheFirstAlbumIsInInAlbumOrder) {
    // With no album there is nothing to fetch; once Apply has delivered one, the pictures are
    // fetched with no second call. Stickers not yet gained, such as 2 and 7, are fetched as well.
    atlas().DownLoadAtlasIcon();
    RunFrames(5);
    EXPECT_EQ(Requests("/static/atlas/1.png"), 0);
    Apply({Kind(kCommon, 0, {Group(1, 2, 1)}), Kind(kSpecial, kEgg, {Group(7, 1, 0)})});
    RunFrames(30);
    std::vector<std::string> pictures;  // first tries only: the missing pictures are tried again
    for (const auto& p : Paths())
        if (p.starts_with("/static/atlas/") && std::ranges::find(pictures, p) == pictures.end()) pictures.push_back(p);
    EXPECT_EQ(pictures, (std::vector<std::string>{"/static/atlas/1.png", "/static/atlas/2.png", "/static/atlas/7.png"}));
}

TEST_F(AtlasLogicTest, AStickerGainedByReadingIsTheRepliesOwnAndTheFirstEqualEntryGetsACopy) {
    // Group(1, 2, 0) holds stickers 1 and 2; renumbering the second to 1 gives two entries with
    // the same id. Gaining sticker 1 must then change the first of them alone, which is why the
    // counter ends at 1 and not 2.
    ClassifyResult twice = Group(1, 2, 0);
    (*twice.atlasList)[1]->atlasId = 1;
    Apply({Kind(kCommon, 0, {twice})});
    auto first = atlas()._allAtlas.at(0), second = atlas()._allAtlas.at(1);

    auto record = std::make_shared<AtlasRecordResult>();
    record->atlasFlag = true;
    record->atlasResult = Sticker(1, true);
    record->atlasResult->audioUrl = "http://api.test/static/audio/atlas-1.mp3";
    record->atlasResult->pictureBook = std::make_shared<PictureBooks>();
    record->atlasResult->pictureBook->bookCode = "MB1001";
    bus().events.clear();
    atlas().SetGetAtlas(record);

    EXPECT_EQ(atlas().GetNewAtlasResult(), record->atlasResult);
    EXPECT_NE(first, record->atlasResult) << "the album keeps its own record";
    EXPECT_TRUE(first->IsGet());
    EXPECT_EQ(first->audioUrl, record->atlasResult->audioUrl);
    EXPECT_FALSE(second->IsGet());
    EXPECT_EQ(atlas().GetAtlasCountDefault, 1);
    EXPECT_EQ(bus().Count(BrenvikEventName::GetNewAtlas), 1);

    const auto stored = json::ParseJson(PlayerPrefs::GetString(LocalDataMgr::Instance().GetNewAtlasKey));
    ASSERT_TRUE(stored && stored->is_object());
    std::vector<std::string> keys;
    // The keys are collected in the order they were written, so the comparison pins the field
    // order as well as the names, and a field without a value must be present as null instead of
    // being left out.
    for (const auto& [key, value] : stored->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"atlasId", "atlasName", "atlasExplain", "gainExplain", "picUrl", "audioUrl",
                                              "pictureBook", "relPbName", "gainStats", "rowNum", "count"}));
    EXPECT_TRUE((*stored)["gainExplain"].is_null());
    EXPECT_EQ(LocalDataMgr::Instance().GetNewAtlas()->pictureBook->bookCode, "MB1001");
}

// The pending sticker against the album after a restart.
class AtlasRestart : public TestApp {};

TEST_F(AtlasRestart, TheStoredStickerIsRestoredOrDroppedByTheReloadedAlbum) {
    struct Case {
        const char* name;
        bool inAlbum, gainedThere;
        bool pending, stored;
        int announced;
    };
    // A sticker the album shows as gained becomes pending again and stays stored. One it shows as
    // not gained is announced, but ends neither pending nor stored. One it does not list is
    // neither announced nor deleted, so the stored record is still there for a later album.
    const Case cases[] = {
        {"shown gained", true, true, true, true, 1},
        {"shown not gained", true, false, false, false, 1},
        {"not in the album", false, false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* before = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
        auto record = std::make_shared<AtlasRecordResult>();
        record->atlasFlag = true;
        record->atlasResult = Sticker(5, true);
        before->SetGetAtlas(record);
        Restart();

        struct Count {
            int sent = 0;
            void On(const EventParamsPtr&) { ++sent; }
        } announced;
        // Registered after Restart, so the event sent when the sticker was first gained is not
        // counted and announced.sent covers the reload alone.
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::GetNewAtlas,
                                                             BrenvikEventHandle::Of<&Count::On>(&announced));
        auto& after = *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
        EXPECT_FALSE(after.ExistNewAtlas());
        after.AtlasDataGetCallback(Reply({Kind(kCommon, 0, {Group(c.inAlbum ? 5 : 50, 1, c.gainedThere ? 1 : 0)})}));
        EXPECT_EQ(after.ExistNewAtlas(), c.pending);
        if (c.pending) EXPECT_EQ(after.GetNewAtlasResult(), after._allAtlas.at(0)) << "the album's own entry";
        EXPECT_EQ(LocalDataMgr::Instance().GetNewAtlas().has_value(), c.stored);
        EXPECT_EQ(announced.sent, c.announced);
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::GetNewAtlas,
                                                               BrenvikEventHandle::Of<&Count::On>(&announced));
        // Two of the cases end with the sticker still stored, so it is deleted here to keep it out
        // of whatever runs next.
        LocalDataMgr::Instance().DeleteNewAtlas();
    }
}

void Share(bool done) {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ShareEnd,
                                                     std::make_shared<CommonBoolDataEventParams>(done));
}

// An album answer of the local double, given `frames` late.
ScriptedHttpClient::Answer AlbumAnswer(std::vector<ClassifyAtlas> list, bool rewardsFlag, int frames) {
    return ScriptedHttpClient::Answer::Reply(200, Reply(std::move(list), rewardsFlag)).After(frames);
}

TEST_F(AtlasLogicTest, AnOlderRequestsLateAnswerNeverReplacesTheNewerOnesAlbum) {
    // Answers for one path are used in the order they are scripted: the login's request gets the
    // album of 4 after six frames, and AtlasDataGet gets the album of 8 without delay. At frame 5
    // the count is 8; by frame 13 the older answer has arrived too, and must neither lower the
    // count to 4 nor send a second UpdateAtlasUI.
    Answer(kAlbum, AlbumAnswer({Kind(kCommon, 0, {Group(1, 4, 1)})}, false, 6));
    Answer(kAlbum, AlbumAnswer({Kind(kCommon, 0, {Group(1, 8, 2)})}, false, 0));
    Answer("/api/pb/user/info/9", Ok(R"({"id":9,"status":1})"));
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->StartLoginFlow();
    RunFrames(2);
    ASSERT_EQ(Requests(kAlbum), 1) << "the login's album request, answered late";
    atlas().AtlasDataGet();
    RunFrames(3);
    EXPECT_EQ(atlas().AtlasCount, 8);
    RunFrames(8);
    EXPECT_EQ(Requests(kAlbum), 2);
    EXPECT_EQ(atlas().AtlasCount, 8) << "the older album came last";
    EXPECT_EQ(atlas().GetAtlasCountDefault, 2);
    EXPECT_EQ(bus().Count(BrenvikEventName::UpdateAtlasUI), 1);
}

TEST_F(AtlasLogicTest, AnAlbumAskedForBeforeTheFirstShareWasRewardedKeepsTheReward) {
    const std::vector<ClassifyAtlas> list = {Kind(kCommon, 0, {Group(1, 4, 4)})};
    Apply(list);
    Answer(kAlbum, AlbumAnswer(list, false, 6));  // read by the server before it granted
    Answer(kShare, Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})"));
    Answer("/api/pb/user/info/9", Ok(R"({"id":9,"status":1})"));
    const auto held = atlas().AtlasData;
    atlas().AtlasDataGet();
    // The album request is already out when the share is rewarded. The grant arrives within three
    // frames and sets rewardsFlag on the album in hand; the album answer, six frames late, still
    // says false and must replace the album without undoing the flag.
    Share(true);
    RunFrames(3);
    ASSERT_TRUE(atlas().AtlasData->rewardsFlag);
    RunFrames(8);
    EXPECT_NE(atlas().AtlasData, held) << "the later album is taken";
    EXPECT_TRUE(atlas().AtlasData->rewardsFlag) << "but not its reward from before the grant";

    http->Replace(HttpMethod::Get, std::string(kHost) + kAlbum, AlbumAnswer(list, false, 0));
    atlas().AtlasDataGet();
    RunFrames(3);
    EXPECT_FALSE(atlas().AtlasData->rewardsFlag) << "an album asked for after the grant is the server's word";
}

TEST_F(AtlasLogicTest, TheFirstCompletedShareAsksOnceForItsReward) {
    const auto share = Share;
    share(true);
    RunFrames(3);
    EXPECT_EQ(Requests(kShare), 0) << "no album yet";

    Answer(kShare, Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})"));
    Answer("/api/pb/user/info/9", Ok(R"({"id":9,"status":1})"));
    Apply({Kind(kCommon, 0, {Group(1, 4, 4)})});
    share(false);
    RunFrames(3);
    EXPECT_EQ(Requests(kShare), 0) << "a cancelled share";
    share(true);
    RunFrames(5);
    EXPECT_EQ(Requests(kShare), 1);
    EXPECT_TRUE(atlas().AtlasData->rewardsFlag);
    const auto paths = Paths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back().substr(0, paths.back().find('?')), "/api/pb/user/info/9") << "the user's data after the reward";
    share(true);
    share(false);
    RunFrames(5);
    EXPECT_EQ(Requests(kShare), 1);
}

TEST_F(AtlasLogicTest, ARewardNotGrantedLeavesTheFlagSoTheNextShareAsksAgain) {
    Apply({Kind(kCommon, 0, {Group(1, 4, 4)})});
    // None of the four answers grants the reward: a plain refusal, two error codes and a lost
    // connection. Each comes four frames late, which leaves room for a second share while the
    // request is still open.
    Answer(kShare, Ok(R"({"rewardsFlag":false})").After(4));
    Answer(kShare, Code(500).After(4));
    Answer(kShare, ScriptedHttpClient::Answer::ConnectionFailure().After(4));
    Answer(kShare, Code(500).After(4));
    // In each round the second share comes one frame after the first, before the answer, and adds
    // no request. Five more frames let the answer in, which ends the wait, so the next round's
    // share may ask again and the total grows by exactly one a round.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        Share(true);
        RunFrames(1);
        Share(true);  // before the answer: no second request
        RunFrames(5);
        EXPECT_EQ(Requests(kShare), attempt);
        EXPECT_FALSE(atlas().AtlasData->rewardsFlag);
    }
}

}  // namespace
