/*
 * Loads home data, adverts and rankings from scripted replies and checks what the catalogue keeps,
 * replaces or clears. The loads are tasks that Finish runs to their end. Once home data and
 * adverts are in, the catalogue can gather the image addresses it waits for, and icon events then
 * tick them off. Other tests cover showing images from the cache, the download and search lists,
 * and logout. All state sits in one shared catalogue object, so later checks in a test build on
 * what its earlier steps stored.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

using A = ScriptedHttpClient::Answer;

constexpr std::string_view kHost = "http://api.test";

// A home reply with every block: two tabs, a section without cards, an empty and a repeated address.
constexpr std::string_view kHome = R"({"code":200,"data":{
  "homeCategory":{"iconUnchecked":"http://s/tab-off.png","iconSelected":"http://s/tab-on.png","categoryList":[
    {"categoryName":"精选","categoryPositionList":[
      {"positionType":1,"categoryPositionContentList":[{"coverImg":"http://s/c1.png"},{"coverImg":""},{"coverImg":"http://s/f1.png"}]},
      {"positionType":2,"categoryPositionContentList":[]},
      {"positionType":3,"categoryPositionContentList":[{"coverImg":"http://s/c2.png"}]}]},
    {"categoryName":"故事","categoryPositionList":[{"positionType":1,"categoryPositionContentList":[{"coverImg":"http://s/second-tab.png"}]}]}]},
  "homeFunctionList":[{"iconUrl":"http://s/fn1.png"},{"iconUrl":null}],
  "homeFree":{"coverImg":"http://s/free.png","background":"http://s/free-bg.png",
    "pictureBookList":[{"bookCode":"F1","customCoverUrl":"http://s/f1.png"},{"bookCode":"F2"}]}}})";

// The list goes in as raw JSON without quoting, so the caller has to pass a complete array.
std::string Adverts(std::string_view list) { return R"({"code":200,"data":)" + std::string(list) + "}"; }

// The priorities run against the ids: id 1 has 5 and id 2 has 2, so the big list must come out as
// 2, 1 while adsList keeps 1, 2, 3, 4. Id 4, with popType 4, lands in none of the three lists by
// kind, yet its picture is waited for along with the home images.
constexpr std::string_view kAdverts = R"([{"id":1,"popType":1,"priority":5,"picUrl":"http://s/ad1.png"},
  {"id":2,"popType":1,"priority":2},{"id":3,"popType":3},{"id":4,"popType":4,"picUrl":"http://s/ad4.png"}])";

std::vector<std::int64_t> Ids(const std::vector<AdvListData>& list) {
    std::vector<std::int64_t> ids;
    for (const auto& advert : list) ids.push_back(advert.id);
    return ids;
}

// What the image queue reported, by address.
struct IconEvents {
    std::vector<std::string> urls;
    void On(const EventParamsPtr& p) {
        if (auto* icon = dynamic_cast<const IconDownLoadOverParams*>(p.get())) urls.push_back(icon->bookIcon->url);
    }
};

class Catalogue : public test::TestApp {
protected:
    // The host setting and the scripted client go in before init, so whatever the catalogue
    // requests from then on reaches this client under kHost, as Answer and Paths expect.
    Catalogue() {
        rt().mutableSettings().Set("url_host", std::string(kHost));
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
        catalogue().init();
    }
    ~Catalogue() override { Shutdown(); }

    static LoadBookDataMgr& catalogue() { return LoadBookDataMgr::Instance(); }
    void Answer(std::string_view path, A answer) { http->Route(HttpMethod::Get, std::string(kHost) + std::string(path), std::move(answer)); }
    // Runs a catalogue task to its end.
    void Finish(Task<> task) {
        // The limit of 600 frames turns a task that never ends into a failed test where it would
        // otherwise hang.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) RunFrames(1);
        ASSERT_TRUE(task.IsCompleted());
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // Cuts the host off by its length without comparing it, so the result is a path only for
        // requests that went to kHost.
        for (const auto& r : http->requests()) paths.push_back(r.url.substr(kHost.size()));
        return paths;
    }
    // The image wait can be gathered only when both home data and adverts are in, so tests of that
    // wait begin here.
    void LoadHomeAndAdverts(std::string_view adverts = kAdverts) {
        Answer("/api/pb/home/info/all", A::Reply(200, std::string(kHome)));
        Answer("/api/pb/adv/list", A::Reply(200, Adverts(adverts)));
        Finish(catalogue().GetMainUIAllData());
        Finish(catalogue().InitRecommendData());
    }
    std::shared_ptr<Sprite> Picture() { return Sprite::Create(Texture2D::Create(ImageData{2, 2, std::vector<std::uint8_t>(16, 255)})); }
    // Sends the event that reports a finished image, with no download behind it. The catalogue
    // takes the sprite into dicSprite from it, and the image counts as done if its address is
    // being waited for.
    void Loaded(const std::string& url) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = Picture();
        auto params = std::make_shared<IconDownLoadOverParams>();
        params->bookIcon = icon;
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, params);
    }

    ScriptedHttpClient* http = nullptr;
};

TEST_F(Catalogue, OnlyAHomeReplyWithDataReplacesTheHeldOne) {
    Answer("/api/pb/home/info/all", A::Reply(200, std::string(kHome)));
    Finish(catalogue().GetMainUIAllData());
    auto first = catalogue().MainUiData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->homeCategory.categoryList.size(), 2u);
    EXPECT_EQ(first->homeFree.pictureBookList.at(0)->bookCode, "F1");

    struct Case {
        const char* name;
        A answer;
        bool replaces;
    };
    // Each row is compared with what was held just before it. The first four are refused for
    // different reasons: a code of 500 despite data, no data, no text, and a number where a list
    // belongs. The last lacks homeFree but is otherwise usable, so it replaces the held reply and
    // leaves that block with an empty book list.
    const Case kCases[] = {
        {"code 500", A::Reply(200, R"({"code":500,"data":{"homeFree":{}}})"), false},
        {"200 without data", A::Reply(200, R"({"code":200})"), false},
        {"empty text", A::Reply(200, ""), false},
        {"data of the wrong shape", A::Reply(200, R"({"code":200,"data":{"homeFunctionList":7}})"), false},
        {"200 without homeFree", A::Reply(200, R"({"code":200,"data":{"homeCategory":{"categoryList":[{}]},"homeFunctionList":[]}})"), true},
    };
    for (const auto& c : kCases) {
        const auto before = catalogue().MainUiData();
        log.Clear();
        http->Clear();
        Answer("/api/pb/home/info/all", c.answer);
        Finish(catalogue().GetMainUIAllData());
        // Compared by pointer: a refused reply must leave the very same object in place.
        EXPECT_EQ(catalogue().MainUiData() != before, c.replaces) << c.name;
        // All five rows have to log an error, including the one that replaces, whose reply is
        // incomplete.
        EXPECT_FALSE(log.Errors().empty()) << c.name;
    }
    EXPECT_TRUE(catalogue().MainUiData()->homeFree.pictureBookList.empty());
}

TEST_F(Catalogue, StartUpLoadsMarkTheirKeysAndFetchTheRankingsInTurn) {
    // The adverts answer with code 500, yet their key is marked below. A key says that the request
    // is over, not that it brought data; in the same way KRankNewOk is set although the 37 list is
    // refused and stays empty.
    Answer("/api/pb/adv/list", A::Reply(200, R"({"code":500})"));
    Answer("/api/pb/getPbListByTypeId/38", A::Reply(200, R"({"code":200,"data":[{"bookCode":"H1"},{"bookCode":"H2"}]})"));
    Answer("/api/pb/getPbListByTypeId/39", A::Reply(200, R"({"code":200,"data":[{"bookCode":"G1"}]})"));
    Answer("/api/pb/getPbListByTypeId/37", A::Reply(200, R"({"code":500,"data":[{"bookCode":"N1"}]})"));
    auto task = catalogue().InitRecommendData();
    RunFrames(3);
    // One request at a time: the adverts have answered and the first ranking is on its way.
    EXPECT_TRUE(catalogue().FirstBookDataIsLoad());
    EXPECT_TRUE(RequestUtil::Instance().IsDataOk("KAdsDataListOk"));
    EXPECT_TRUE(RequestUtil::Instance().IsDataOk("KAtlasListOk"));
    Finish(std::move(task));
    // The recorded order shows one chain: adverts, atlas, then the rankings as hot (38), good (39)
    // and new (37), which is not the order of their numbers.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/pb/adv/list", "/api/pb/atlas/list", "/api/pb/getPbListByTypeId/38",
                                                 "/api/pb/getPbListByTypeId/39", "/api/pb/getPbListByTypeId/37"}));
    EXPECT_EQ(catalogue().RankDataHot.size(), 2u);
    EXPECT_EQ(catalogue().RankDataGood.at(0)->bookCode, "G1");
    EXPECT_TRUE(catalogue().RankDataNew.empty());
    EXPECT_TRUE(catalogue().adsList.empty());
    EXPECT_TRUE(RequestUtil::Instance().IsDatasOk({"KRankHotOk", "KRankGoodOk", "KRankNewOk"}));
    // KRankNewOk is set and KGuideAudioOk is not, so IsDatasOk must ask for every key; one that is
    // set does not suffice.
    EXPECT_FALSE(RequestUtil::Instance().IsDatasOk({"KRankNewOk", "KGuideAudioOk"}));
}

TEST_F(Catalogue, AdvertsAreSplitByKindInPriorityOrderOncePerReply) {
    Answer("/api/pb/adv/list", A::Reply(200, Adverts(kAdverts)));
    // The same adverts are loaded twice. Lists that were added to and not rebuilt would hold each
    // id twice in the second round.
    for (int reply = 1; reply <= 2; ++reply) {
        Finish(catalogue().GetAdsDataList());
        EXPECT_EQ(Ids(catalogue().adsList), (std::vector<std::int64_t>{1, 2, 3, 4})) << reply;
        EXPECT_EQ(Ids(catalogue().adsListForBig), (std::vector<std::int64_t>{2, 1})) << reply;
        EXPECT_TRUE(catalogue().adsListForSmal.empty()) << reply;
        EXPECT_EQ(Ids(catalogue().adsListForSuspension), (std::vector<std::int64_t>{3})) << reply;
    }
    http->Clear();
    Answer("/api/pb/adv/list", A::Reply(200, R"({"code":10001})"));
    Finish(catalogue().GetAdsDataList());
    // A reply with another code and no data leaves the four adverts in place; it must not empty
    // the list.
    EXPECT_EQ(catalogue().adsList.size(), 4u);
}

TEST_F(Catalogue, HomeImageWaitCoversTheFirstTabOnceEachAndEndsWithEveryResult) {
    Answer("/api/pb/home/info/all", A::Reply(200, std::string(kHome)));
    Finish(catalogue().GetMainUIAllData());
    // Home data alone gathers nothing, and with no images to wait for the progress is a plain 0.
    catalogue().LoadShowTabBookIcon();  // the adverts have not been asked for yet
    EXPECT_TRUE(catalogue().mainUIwaitDownRes.empty());
    EXPECT_EQ(catalogue().DownloadNewForBooksProgress(), 0);

    Answer("/api/pb/adv/list", A::Reply(200, Adverts(kAdverts)));
    Finish(catalogue().InitRecommendData());
    log.Clear();
    catalogue().LoadShowTabBookIcon();
    auto wanted = catalogue().mainUIwaitDownRes;
    // Only which addresses are waited for matters, not their order, so a sorted copy is compared.
    std::sort(wanted.begin(), wanted.end());
    // Ten addresses: two tab icons, c1, f1 and c2 from the first tab, one function icon, cover and
    // background of the free block, and two advert pictures. f1 is both a card and a free book's
    // cover but is listed once. Empty and null addresses and the second tab's picture are left
    // out.
    EXPECT_EQ(wanted, (std::vector<std::string>{"http://s/ad1.png", "http://s/ad4.png", "http://s/c1.png", "http://s/c2.png",
                                                "http://s/f1.png", "http://s/fn1.png", "http://s/free-bg.png",
                                                "http://s/free.png", "http://s/tab-off.png", "http://s/tab-on.png"}));
    EXPECT_TRUE(log.Contains("精选"));  // the section without cards

    catalogue().BookIconDownCheck(nullptr);
    const auto& waited = catalogue().mainUIwaitDownRes;
    // Every address but the last gets a result: with ten of them, indexes 0 to 8. Even ones
    // succeed and odd ones fail, because a failed image has to count as finished too; otherwise
    // one bad picture would hold up the wait for good.
    for (std::size_t i = 0; i + 1 < waited.size(); ++i) {
        auto params = std::make_shared<IconDownLoadOverParams>();
        params->bookIcon = std::make_shared<BookIcon>(waited[i]);
        const auto event = i % 2 ? BrenvikEventName::IconOneDownLoadError : BrenvikEventName::IconOneDownloadSuccess;
        BrenvikEventManager::Instance().SendEventMessage(event, params);
    }
    // An address that is not waited for must not move the count, so progress stays at 9 of 10 and
    // the wait goes on.
    Loaded("http://s/not-waited.png");
    EXPECT_FALSE(catalogue().WaitMainuiDownloaderIsover());
    EXPECT_FLOAT_EQ(catalogue().DownloadNewForBooksProgress(), 9.0f / 10.0f);
    Loaded(waited.back());
    EXPECT_TRUE(catalogue().WaitMainuiDownloaderIsover());
}

TEST_F(Catalogue, ImagesShowFromTheCacheWithAFadeOrAreQueued) {
    auto& image = *rt().Scene().CreateChild("Cover")->AddComponent<Image>();
    EXPECT_FALSE(catalogue().GetBookSprite("", &image));
    RunFrames(5);
    EXPECT_TRUE(http->requests().empty());

    // The request is never answered, so the second call meets a download still under way. Both
    // calls have to share one request.
    http->Route(HttpMethod::Get, "http://s/new.png", A::NoAnswer());
    EXPECT_FALSE(catalogue().GetBookSprite("http://s/new.png", &image));
    EXPECT_FALSE(catalogue().GetBookSprite("http://s/new.png", &image));
    RunFrames(5);
    EXPECT_EQ(http->requests().size(), 1u);

    Loaded("http://s/known.png");
    ASSERT_TRUE(catalogue().GetBookSprite("http://s/known.png", &image));
    EXPECT_EQ(image.sprite(), catalogue().dicSprite.at("http://s/known.png")->sprite);
    // The fade starts fully transparent, is about half way after 0.2 s and has ended after 0.5 s
    // in all. The tolerance of 0.03 leaves room for the frame steps.
    EXPECT_EQ(image.color.a, 0);
    Advance(0.2);
    EXPECT_NEAR(image.color.a, 0.5, 0.03);
    Advance(0.3);
    EXPECT_EQ(image.color.a, 1);
    image.color.a = 0.7;  // a picture already shown is left as it is
    EXPECT_TRUE(catalogue().GetBookSprite("http://s/known.png", &image));
    // Had the second call started another fade, alpha would have moved away from 0.7 during this
    // time.
    Advance(0.2);
    EXPECT_EQ(image.color.a, 0.7);
    // The sprite is in the cache, but without an image to put it on the call still gives false.
    EXPECT_FALSE(catalogue().GetBookSprite("http://s/known.png", nullptr));
}

TEST_F(Catalogue, DownloadListAndSearchResultsServeTheirBooks) {
    // Two entries share the code B1, and FindBookData has to give the first of them.
    LocalDataMgr::Instance().WriteDownLoadBookList({{"http://s/a.png", "B1", "First", "story", false},
                                                   {"http://s/b.png", "B1", "Second", std::nullopt, false}});
    EXPECT_TRUE(catalogue().CheckDownLoad("B1"));
    EXPECT_FALSE(catalogue().CheckDownLoad("B2"));
    auto found = catalogue().FindBookData("B1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bookName, "First");
    EXPECT_TRUE(found->MadeByBrenvik());
    EXPECT_EQ(catalogue().FindBookData("B2"), nullptr);

    std::vector<std::string> steps;
    // Two separate books with the same code, one for each search. Each callback carries its
    // round's number, so steps shows that progress and completion reach both books, in the order
    // they were added.
    for (int search = 0; search < 2; ++search) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "B1";
        book->ProgressAction = [&steps, search](const std::string& code, const std::string& progress) {
            steps.push_back(std::to_string(search) + " " + code + " " + progress);
        };
        book->DownloadOverAction = [&steps, search](const std::string& code) { steps.push_back(std::to_string(search) + " done " + code); };
        catalogue().SetSearchData(book);
    }
    auto other = std::make_shared<PictureBooks>();
    other->bookCode = "B9";
    catalogue().SetSearchData(other);
    catalogue().SetBookDownloading("B1", "40");
    catalogue().SetBookDownloaded("B1");
    catalogue().SetBookDownloading("B9", "10");  // no callbacks set
    EXPECT_EQ(steps, (std::vector<std::string>{"0 B1 40", "1 B1 40", "0 done B1", "1 done B1"}));
}

TEST_F(Catalogue, LogoutClearsTheImageWaitAndAdvertKindsOnly) {
    LoadHomeAndAdverts();
    catalogue().LoadShowTabBookIcon();
    // One image is finished first, so that clearing has some progress to reset and not just a list
    // of addresses.
    Loaded(catalogue().mainUIwaitDownRes.front());
    catalogue().ClearData();
    EXPECT_TRUE(catalogue().mainUIwaitDownRes.empty());
    EXPECT_EQ(catalogue().DownloadWaitCount, 0);
    // An empty wait does not count as finished here: nothing is left to wait for, yet the answer
    // is false until a new wait has been gathered and completed.
    EXPECT_FALSE(catalogue().WaitMainuiDownloaderIsover());
    EXPECT_TRUE(catalogue().adsListForBig.empty());
    EXPECT_TRUE(catalogue().adsListForSuspension.empty());
    // The full advert list, the home data and the mark of the first load outlive the logout; only
    // the lists by kind and the image wait have to be built again.
    EXPECT_EQ(catalogue().adsList.size(), 4u);
    EXPECT_NE(catalogue().MainUiData(), nullptr);
    EXPECT_TRUE(catalogue().FirstBookDataIsLoad());
}

}  // namespace
}  // namespace folimo
