/*
 * Checks the logic behind the My books lists without its screen, by calling MybooksLogic and its
 * data controllers against a local server. Results come back in three ways, and the fixture has a
 * means for each: an event whose payload is copied into firstPages, callbacks turned into plain
 * booleans by Asked, and tasks polled while frames run. The single test is one long sequence in
 * which each count builds on the changes before it, so its steps can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/records/DownLoadBook.h"
#include "home/mybooks/MyBooksDataControll.h"
#include "home/mybooks/MyBooksDataList.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's My books lists on the local server: seeded, paged, and changed by likes,
// unlikes, removed downloads and the download synchronisation.
class MybooksE2E : public AppSceneApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        // Listens before anything is requested, so the first pages can't be missed.
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::FillMyBooksFirstData, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                auto* d = dynamic_cast<const CommonDataEventParams*>(p.get());
                // The lists are copied out of the event, so they stay readable after its
                // parameters are gone. A payload of another type leaves firstPages empty.
                if (const auto* lists = d ? As<MyBooksDataList>(d->data) : nullptr) firstPages = *lists;
            }));
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        // The token shows that the guest session has arrived; Init follows only then.
        RunUntil([] { return !UserMgr::Instance().UserEntity.Token.empty(); });
        mybooks().Init();
    }
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done)) << "not within 10 s\n" << log.All(); }
    static MybooksLogic& mybooks() { return *LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }

    // The codes of a page of the favourites.
    std::vector<std::string> Favourites(int page) {
        auto fetch = mybooks().LikeDataCtr->GetPageDataByNum(page);
        RunUntil([&fetch] { return fetch.IsCompleted(); });
        std::vector<std::string> codes;
        if (fetch.Result())
            for (const auto& book : fetch.Result()->list) codes.push_back(book->bookCode.value_or(""));
        return codes;
    }
    // Turns a callback call into a plain answer. The optional keeps "not answered yet" apart from
    // "answered false"; the wait ends on either answer. After a timeout the test is already marked
    // as failed, and false is returned.
    bool Asked(const std::function<void(MybooksLogic::BoolCallback)>& ask) {
        std::optional<bool> answer;
        ask([&answer](bool ok) { answer = ok; });
        RunUntil([&answer] { return answer.has_value(); });
        return answer.value_or(false);
    }

    devserver::DevServerProcess server;
    // Empty until the first-data event has come, which is what the test waits on.
    std::optional<MyBooksDataList> firstPages;
};

TEST_F(MybooksE2E, AGuestsListsArePagedAndFollowLikesRemovalsAndTheSynchronisation) {
    mybooks().GetAllFirstData();
    RunUntil([this] { return firstPages.has_value(); });
    EXPECT_EQ(firstPages->userLikeBooks.list.size(), 20u);
    EXPECT_EQ(firstPages->userLikeBooks.total, 45);
    EXPECT_EQ(firstPages->userReadingBooks.total, 3);
    EXPECT_EQ(firstPages->userReadRecordBooks.total, 0);
    EXPECT_EQ(firstPages->userDownloadBooks.total, 21);
    // Rounded up: 45 books in pages of 20 fill two pages and leave 5 for a third.
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::like), 3);
    ASSERT_FALSE(firstPages->userLikeBooks.list.empty());
    const auto& first = *firstPages->userLikeBooks.list.front();
    EXPECT_EQ(first.bookCode, "LB001");
    EXPECT_EQ(first.coverUrl, server.Url("/static/covers/LB001.png"));
    EXPECT_EQ(Favourites(3).size(), 5u) << "45 favourites: 20, 20 and 5";

    // LB002 is asked about before and after its removal, so the later false shows a change and not
    // a book that was never liked.
    EXPECT_TRUE(Asked([](auto cb) { mybooks().IsLike("LB002", cb); }));
    EXPECT_TRUE(Asked([](auto cb) { mybooks().RemoveLikes({"LB001", "LB002"}, cb); }));
    EXPECT_FALSE(Asked([](auto cb) { mybooks().GetBookLikeState("LB002", cb); }));
    EXPECT_TRUE(Asked([](auto cb) { mybooks().PostLikeBook("moonboat-1", cb); }));
    const auto page1 = Favourites(1);
    ASSERT_FALSE(page1.empty());
    EXPECT_EQ(page1.front(), "moonboat-1") << "the newest favourite first";
    // 45 less the two removed, plus moonboat-1, makes 44.
    EXPECT_EQ(mybooks().LikeDataCtr->total, 44);

    bool removed = false;
    // The outcome of the removal is taken from this event, not from the task, which is let go. An
    // event of another type or one carrying false doesn't end the wait below.
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::DeleteBookPostEvent, BrenvikEventHandle::Anonymous([&removed](const EventParamsPtr& p) {
            auto* b = dynamic_cast<const CommonBoolDataEventParams*>(p.get());
            removed = b && b->boolData;
        }));
    mybooks().PostRemoveDownload({"LB049", "LB050"}).Forget();
    RunUntil([&removed] { return removed; });

    // Stands in for the records this device holds. Only one of the two raises the server's count:
    // 21 - 2 + 1 = 20.
    LoadBookDataMgr::Instance().DownloadBooks = {DownLoadBook{std::nullopt, std::string("MB1001")},
                                                 DownLoadBook{std::nullopt, std::string("LB051")}};
    bool synchronised = false;
    mybooks().UpLocalDownRecord([&synchronised] { synchronised = true; }).Forget();
    RunUntil([&synchronised] { return synchronised; });
    EXPECT_FALSE(mybooks().NeedUpLocalDownRecord);
    // Fetched again after the synchronisation, so both the total and the new front entry come from
    // the server.
    auto downloads = mybooks().DownloadDataCtr->GetFirstData();
    RunUntil([&downloads] { return downloads.IsCompleted(); });
    ASSERT_TRUE(downloads.Result() && !downloads.Result()->list.empty());
    EXPECT_EQ(downloads.Result()->total, 20) << "21, less two removed, and one of this device's";
    EXPECT_EQ(downloads.Result()->list.front()->bookCode, "MB1001");
}

}  // namespace
