/*
 * Checks the guide list request, the guide voices and the language update against scripted HTTP
 * answers. A test queues its answers first, then starts the call and runs frames, because the
 * outcome arrives through a task or callback and not from the call itself. The results are read
 * from shared state: the guide manager's list and clips, the audio downloader's queue and the
 * recorded requests. Where several answers are queued for one path, they are taken in the order
 * they were queued, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engagement/guide/GuideLogic.h"
#include "engagement/guide/GuideTestApp.h"
#include "folimo/BuildPaths.h"
#include "framework/core/LogicMgr.h"
#include "net/api/URLConstants.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/CacheFileName.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/audio/AudioClip.h"

namespace folimo::test {
namespace {

using GuideConstant::TriggerType;

class GuideList : public GuideApp {
protected:
    static GuideLogic& Logic() { return *LogicMgr::Instance().GetLogicObjectByType<GuideLogic>(); }
    // The list request's outcome, once it has completed.
    bool Fetch() {
        // The expectation below does not end the test, so the result is read only after a second
        // check for completion. A request still running after five frames fails the test and
        // counts as false.
        auto task = Logic().GetGuideDataList();
        RunFrames(5);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && task.Result();
    }
};

// The two guides differ in shape on purpose. The first has a null time and one line with both
// voices; the second gives its time as text, has no lines and leaves out the name, version and
// lead type. A list that loads must therefore accept nulls, absent fields and numbers written as
// text.
constexpr const char* kTwoGuides = R"([
  {"id": 101, "triggerName": "home", "triggerType": 1, "triggerRate": 2, "pageLocation": 1, "triggerTime": null,
   "version": "1", "leadType": 1, "relationLeadSubs": [
     {"id": 7, "leadName": "a", "remark": null, "leadResGroups": [
       {"leadContentZh": "点这里", "leadContentEn": "Tap here", "animal": 2, "voicePacketZhUrl": "https://cdn.test/101-zh.mp3",
        "voicePacketEnUrl": "https://cdn.test/101-en.mp3", "fingerAnimal": 0, "fingerRelationElement": 4, "forceLead": 1}]}]},
  {"id": 104, "triggerType": 2, "triggerRate": 1, "pageLocation": 1, "triggerTime": "20", "relationLeadSubs": []}
])";

TEST_F(GuideList, ASuccessReplacesTheGuidesAndIsAskedForWithoutTheToken) {
    // Signing in first gives the session a token that could be sent. Without it, the check for a
    // missing header at the end would prove nothing.
    UserMgr::Instance().SetUserToOther("secret-token", "4294967301");
    Answer(std::string(URLConstants::GuideList), Ok(kTwoGuides));
    ASSERT_TRUE(Fetch());
    ASSERT_EQ(Guides().GuideDataList.size(), 2u);
    const GuideData& home = Guides().GuideDataList[0];
    EXPECT_EQ(home.id, 101);
    EXPECT_EQ(home.triggerRate, 2);
    ASSERT_EQ(home.relationLeadSubs.size(), 1u);
    ASSERT_EQ(home.relationLeadSubs[0].leadResGroups.size(), 1u);
    const GuideActionData& line = home.relationLeadSubs[0].leadResGroups[0];
    EXPECT_EQ(line.voicePacketEnUrl, "https://cdn.test/101-en.mp3");
    EXPECT_EQ(line.fingerRelationElement, 4);
    EXPECT_EQ(line.forceLead, 1);
    EXPECT_EQ(Guides().GuideDataList[1].triggerTime, 20) << "a numeric text reads as its number";

    ASSERT_FALSE(http->requests().empty());
    EXPECT_EQ(http->requests().back().url, kHost + std::string(URLConstants::GuideList));
    EXPECT_FALSE(http->requests().back().headers.Find("Authorization")) << "the list is the same for everyone";
}

TEST_F(GuideList, AFailedOrMisshapenAnswerKeepsTheGuidesItHad) {
    // The guide held beforehand has id 5, which none of the answers contain, so a list that was
    // kept can be told from one that was emptied or partly overwritten.
    Guides().GuideDataList = {MakeGuide(5, TriggerType::OpenUI, 1, 1)};
    const std::string path(URLConstants::GuideList);
    Answer(path, Code(500));
    Answer(path, Ok(R"({"id": 1})"));
    Answer(path, Ok(R"([{"id": "not a number"}])"));
    Answer(path, ScriptedHttpClient::Answer::Reply(200, ""));
    // These labels follow the order of the queued answers, since each pass makes one request and
    // takes the next answer. Moving one without the other would leave failures with the wrong
    // label.
    for (const char* what : {"code 500", "data not a list", "a guide of another shape", "an empty reply"}) {
        EXPECT_FALSE(Fetch()) << what;
        ASSERT_EQ(Guides().GuideDataList.size(), 1u) << what;
        EXPECT_EQ(Guides().GuideDataList[0].id, 5) << what;
    }
}

// The start-up fan-out fetches the voices when the list loads; a list that loads only on the
// network tip's retry, after the fan-out stopped waiting, must bring its voices too.
TEST_F(GuideList, AListLoadedOnTheNetworkTipsRetryFetchesItsVoices) {
    const std::string path(URLConstants::GuideList);
    Answer(path, ScriptedHttpClient::Answer::ConnectionFailure());
    Answer(path, Ok(kTwoGuides));
    EXPECT_FALSE(Fetch()) << "the first try fails";
    EXPECT_TRUE(Guides().AudioClipDic.empty());

    // GetGuideDataList is not called again. ReQuest alone repeats the failed request, which now
    // takes the queued success, while the first task has already ended with false.
    NetWorkMgr::Instance().ReQuest();
    RunFrames(3);
    ASSERT_EQ(Guides().GuideDataList.size(), 2u) << "the retry loads the list";
    std::vector<std::string> voices;
    for (const auto& clip : Guides().AudioClipDic) voices.push_back(clip->Url);
    // English comes first although the JSON names the Chinese address first. The second guide has
    // no lines and so adds no voice.
    EXPECT_EQ(voices, (std::vector<std::string>{"https://cdn.test/101-en.mp3", "https://cdn.test/101-zh.mp3"}));
}

TEST_F(GuideList, DownloadGuideAudioQueuesEachAddressOnceEnglishFirst) {
    Guides().DownloadGuideAudio();
    EXPECT_TRUE(Guides().AudioClipDic.empty()) << "no guides, no voices";

    // Three lines give six addresses. One is empty and a-en.mp3 occurs twice, which leaves four
    // voices; the two files called a-zh.mp3 stay apart because their hosts differ.
    Guides().GuideDataList = {
        MakeGuide(1, TriggerType::OpenUI, 1, 1, 0,
                  {GuideLine(4, "https://cdn.test/a-en.mp3", "https://cdn.test/a-zh.mp3"),
                   GuideLine(0, "https://cdn.test/a-en.mp3", "https://cdn.test/b-zh.mp3")}),
        MakeGuide(2, TriggerType::OpenUI, 1, 2, 0, {GuideLine(6, "", "https://other.test/a-zh.mp3")}),
    };
    Guides().DownloadGuideAudio();
    Guides().DownloadGuideAudio();  // a second list answer: nothing twice

    std::vector<std::string> queued;
    // No frame runs between the download calls and this read, so the queue is seen as the calls
    // left it.
    for (const auto& clip : DownLoaderMgr::Instance().GetDownLoader<AudioDownloader>()->spriteDownloadQueue)
        queued.push_back(clip->Url);
    const std::vector<std::string> expected = {"https://cdn.test/a-en.mp3", "https://cdn.test/a-zh.mp3",
                                               "https://cdn.test/b-zh.mp3", "https://other.test/a-zh.mp3"};
    EXPECT_EQ(queued, expected) << "one file name from two hosts is two voices";
    ASSERT_EQ(Guides().AudioClipDic.size(), 4u);
    // The clip's file name is made from the whole address and has no extension added; the cached
    // file in the next test shows the extension being appended on disk.
    EXPECT_EQ(Guides().AudioClipDic[0]->fileName, CacheFileName("https://cdn.test/a-en.mp3"));
}

TEST_F(GuideList, GetAudioClipReadsTheCachedVoiceOfTheWholeAddress) {
    const std::string cached = "https://cdn.test/x/guide.mp3";
    std::filesystem::create_directories(AudioDownloader::CacheFolder());
    // The cached file holds WAV data under an .mp3 name, and the first case still expects a clip
    // from it. The copy does not overwrite, so it throws if the cache already has a file of that
    // name.
    std::filesystem::copy_file(std::filesystem::path(FOLIMO_TEST_FIXTURES) / "sound/Beep.wav",
                               AudioDownloader::CacheFolder() / (CacheFileName(cached) + ".mp3"));
    struct Case {
        std::string url;
        bool found;
    };
    // The second address ends in the same guide.mp3 as the cached one and must still miss, which
    // proves that the folder is part of the key. An empty address also completes, with a null
    // clip.
    const Case kCases[] = {{cached, true}, {"https://cdn.test/y/guide.mp3", false}, {"", false}};
    for (const auto& c : kCases) {
        auto clip = Guides().GetAudioClip(c.url);
        ASSERT_TRUE(RunFramesUntil([&clip] { return clip.IsCompleted(); })) << c.url;
        EXPECT_EQ(clip.Result() != nullptr, c.found) << c.url;
    }
}

TEST_F(GuideList, PostGuideLangFixTakesTheLanguageOnlyWhenTheServerDoes) {
    UserMgr::Instance().SetUserToOther("tok", "4294967301");
    const std::string path(URLConstants::UpdataUserDataUrl);
    // The failure is queued before the success. In the other order the language would already be
    // Chinese when the failure came, and a wrong change could not be seen.
    Answer(path, Code(500, "busy"), HttpMethod::Post);
    Answer(path, Ok("null"), HttpMethod::Post);
    struct Case {
        const char* what;
        bool success;
        GuideConstant::LangType after;
    };
    constexpr Case kCases[] = {{"code 500", false, GuideConstant::LangType::English},
                               {"code 200", true, GuideConstant::LangType::Chinese}};
    for (const auto& c : kCases) {
        // Starts empty, so a callback that never runs matches neither true nor false. The callback
        // holds a reference to this variable, so it has to run before the pass ends.
        std::optional<bool> answered;
        Logic().PostGuideLangFix(GuideConstant::LangType::Chinese,
                                 [&answered](bool success, const std::string&) { answered = success; });
        RunFrames(3);
        EXPECT_EQ(answered, c.success) << c.what;
        EXPECT_EQ(Guides().LangType(), c.after) << c.what;
        // The same body is expected whether the server accepts or refuses. The id is sent as text;
        // 4294967301 is above the 32-bit limit, so a narrowed id would show up here. A body that
        // does not parse becomes an empty value and fails the comparison.
        EXPECT_EQ(json::ParseJson(http->requests().back().body).value_or(json::Json()), (json::Json{{"id", "4294967301"}, {"language", 2}})) << c.what;
    }
}

}  // namespace
}  // namespace folimo::test
