/*
 * Runs the my-books logic against a scripted HTTP client and checks what goes out (method, path,
 * body, token) and what comes back through callbacks, bus events and stored paging numbers. The
 * fixture subscribes a recorder to five bus events and then sets the module up. A test scripts the
 * answers first, starts an operation, runs a few frames so that the asynchronous work can finish,
 * and only then looks at the results. Rows of a case table share one module, so requests are
 * cleared between rows while module state such as flags carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/records/DownLoadBook.h"
#include "home/mybooks/MyBooksDataControll.h"
#include "home/mybooks/MyBooksDataList.h"
#include "home/mybooks/MyBooksScrollviewBase.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/LoginTestApp.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using Answer_ = ScriptedHttpClient::Answer;

// What the module sent on the bus, each event with its payload in words.
struct MybooksEvents {
    // Kept in order of arrival and compared as a whole, so a missing, extra or repeated event
    // fails a test. A "?" stands for a payload that is absent or of another type.
    std::vector<std::string> seen;
    void OnUnLike(const EventParamsPtr& p) {
        auto* u = dynamic_cast<const UnLikeEventData*>(p.get());
        // A successful removal of book a is recorded as "UnLikeEvent true a". The event carries a
        // single code, even when several books were removed at once.
        seen.push_back(u ? std::string("UnLikeEvent ") + (u->success ? "true " : "false ") + u->unLikeBookCode : "?");
    }
    void OnDeleted(const EventParamsPtr& p) {
        auto* b = dynamic_cast<const CommonBoolDataEventParams*>(p.get());
        seen.push_back(b ? std::string("DeleteBookPostEvent ") + (b->boolData ? "true" : "false") : "?");
    }
    void OnLikeOver(const EventParamsPtr&) { seen.push_back("PostLikeOver"); }
    void OnReadingOver(const EventParamsPtr&) { seen.push_back("PostReadingOver"); }
    void OnFirstData(const EventParamsPtr& p) {
        auto* d = dynamic_cast<const CommonDataEventParams*>(p.get());
        const auto* lists = d ? As<MyBooksDataList>(d->data) : nullptr;
        // Only the favourites are counted: two usable entries give "FillMyBooksFirstData 2",
        // whatever the other lists hold.
        seen.push_back(lists ? "FillMyBooksFirstData " + std::to_string(lists->userLikeBooks.list.size()) : "?");
    }
};

class Mybooks : public LoginApp {
protected:
    Mybooks() {
        // The request table expects this exact text in the Authorization header, so the word
        // Bearer is part of the stored token.
        UserMgr::Instance().UserEntity.Token = "Bearer t1";
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::UnLikeEvent, BrenvikEventHandle::Of<&MybooksEvents::OnUnLike>(&events));
        bus.RegisterEventMessage(BrenvikEventName::DeleteBookPostEvent,
                                 BrenvikEventHandle::Of<&MybooksEvents::OnDeleted>(&events));
        bus.RegisterEventMessage(BrenvikEventName::PostLikeOver, BrenvikEventHandle::Of<&MybooksEvents::OnLikeOver>(&events));
        bus.RegisterEventMessage(BrenvikEventName::PostReadingOver,
                                 BrenvikEventHandle::Of<&MybooksEvents::OnReadingOver>(&events));
        bus.RegisterEventMessage(BrenvikEventName::FillMyBooksFirstData,
                                 BrenvikEventHandle::Of<&MybooksEvents::OnFirstData>(&events));
        // Sets the lists up once for each test. Two tests call Init again, to show that a repeat
        // resets the paging and does not report a finished download twice.
        mybooks().Init();
    }
    // Static, so that the captureless lambdas in the case tables can call it. The result of the
    // lookup is dereferenced unchecked, so the logic object must already be registered.
    static MybooksLogic& mybooks() { return *LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }
    // Every answer of the server, whatever the path.
    void AnswerAll(const Answer_& a) {
        // Drops the answers scripted before and the requests recorded so far. The checks for
        // exactly one request depend on this when they run in a loop.
        http->Clear();
        // These lists are fetched with Get and rely on the default method of Answer; the paths in
        // the next group are posted to and must name Post.
        for (const char* path : {"/api/pb/mybooks/list", "/api/pb/mybooks/user/like/list",
                                 "/api/pb/mybooks/user/download/list", "/api/pb/mybooks/user/reading/list",
                                 "/api/pb/mybooks/user/read/record/list"})
            Answer(path, a);
        for (const char* path : {"/api/pb/mybooks/user/like", "/api/pb/mybooks/user/like/remove",
                                 "/api/pb/mybooks/user/islike", "/api/pb/mybooks/user/download",
                                 "/api/pb/mybooks/user/download/remove", "/api/pb/mybooks/user/download/synchro",
                                 "/api/pb/mybooks/user/reading/v2"})
            Answer(path, a, HttpMethod::Post);
    }
    // Makes a student account the current login. Nothing here undoes it, so later operations in
    // the same test still see the seat.
    static void SeatChild(std::int64_t id) {
        StudentAccountData child;
        child.id = id;
        // The same token as the fixture's without the Bearer prefix, so the expected header stays
        // "Bearer t1" after the switch to a student login.
        child.jwtToken = "t1";
        UserMgr::Instance().StudentAccount = child;
        UserMgr::Instance().UserLoginType = LoginType::student;
    }

    // The subscriptions made in the constructor hold the address of this member. GoogleTest builds
    // a new fixture for each test, so it starts out empty.
    MybooksEvents events;
};

TEST_F(Mybooks, EachOperationSendsItsMethodPathAndBody) {
    struct Case {
        const char* name;
        std::function<void(Mybooks&)> start;
        HttpMethod method;
        const char* path;  // with its query
        const char* body;  // "" for none
    };
    // Builds a starter that asks the controller of one type for page 2. Using 2 rather than 1
    // shows that the argument reaches the query. If no controller has the type, nothing is sent
    // and the check for one request fails. The type is captured by value because the returned
    // lambda outlives this call.
    const auto page = [](MyBooksDataCtrType type) {
        return [type](Mybooks&) {
            for (const auto& controller : mybooks()._dataCtrList)
                if (controller->controType == type) controller->GetPageDataByNum(2).Forget();
        };
    };
    const Case kCases[] = {
        {"first pages", [](Mybooks&) { mybooks().GetAllFirstData(); }, HttpMethod::Get,
         "/api/pb/mybooks/list?pageNo=1&pageSize=20", ""},
        {"favourites", page(MyBooksDataCtrType::like), HttpMethod::Get,
         "/api/pb/mybooks/user/like/list?pageNo=2&pageSize=20", ""},
        {"downloads", page(MyBooksDataCtrType::download), HttpMethod::Get,
         "/api/pb/mybooks/user/download/list?pageNo=2&pageSize=20", ""},
        {"being read", page(MyBooksDataCtrType::reading), HttpMethod::Get,
         "/api/pb/mybooks/user/reading/list?pageNo=2&pageSize=20", ""},
        {"already read", page(MyBooksDataCtrType::readEnd), HttpMethod::Get,
         "/api/pb/mybooks/user/read/record/list?pageNo=2&pageSize=20", ""},
        {"like", [](Mybooks&) { mybooks().PostLikeBook("a", nullptr); }, HttpMethod::Post,
         "/api/pb/mybooks/user/like", R"({"bookCode":"a"})"},
        {"download", [](Mybooks&) { mybooks().PostDownloadBook("a", nullptr); }, HttpMethod::Post,
         "/api/pb/mybooks/user/download", R"({"bookCode":"a"})"},
        {"one unlike", [](Mybooks&) { mybooks().PostRemoveLike("a", nullptr); }, HttpMethod::Post,
         "/api/pb/mybooks/user/like/remove", R"(["a"])"},
        {"unlikes", [](Mybooks&) { mybooks().RemoveLikes({"a", "b"}, nullptr); }, HttpMethod::Post,
         "/api/pb/mybooks/user/like/remove", R"(["a","b"])"},
        {"like state", [](Mybooks&) { mybooks().GetBookLikeState("a", nullptr); }, HttpMethod::Post,
         "/api/pb/mybooks/user/islike", R"({"bookCode":"a"})"},
        {"is like", [](Mybooks&) { mybooks().IsLike("a", [](bool) {}); }, HttpMethod::Post,
         "/api/pb/mybooks/user/islike", R"({"bookCode":"a"})"},
        {"removed downloads", [](Mybooks&) { mybooks().PostRemoveDownload({"a", "b"}).Forget(); }, HttpMethod::Post,
         "/api/pb/mybooks/user/download/remove", R"(["a","b"])"},
        {"reading, no seat", [](Mybooks&) { mybooks().PostReadingBook("a", nullptr).Forget(); }, HttpMethod::Post,
         "/api/pb/mybooks/user/reading/v2", R"({"bookCode":"a"})"},
        {"reading on seat 7",
         [](Mybooks&) {
             // Has to come before the post, which then adds "seatId":7 to the body. This row
             // stands last because the seat stays set, and the row without a seat must run before
             // it.
             SeatChild(7);
             mybooks().PostReadingBook("a", nullptr).Forget();
         },
         HttpMethod::Post, "/api/pb/mybooks/user/reading/v2", R"({"bookCode":"a","seatId":7})"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A success without data is enough here, since only the outgoing request is examined.
        AnswerAll(Ok("null"));
        c.start(*this);
        RunFrames(3);
        // An assertion rather than an expectation, because front() on an empty list is undefined.
        // Demanding exactly one also catches an operation that sends its request twice.
        ASSERT_EQ(http->requests().size(), 1u);
        const auto& sent = http->requests().front();
        EXPECT_EQ(sent.method, c.method);
        // Compared as text, so the order of the query parameters counts: pageNo comes before
        // pageSize.
        EXPECT_EQ(sent.url, std::string(kHost) + c.path);
        EXPECT_EQ(sent.headers.Find("Authorization"), std::optional<std::string>("Bearer t1"));
        // Rows with an empty body text skip this check. The others are compared as parsed JSON, so
        // spacing in the sent text does not matter.
        if (*c.body) EXPECT_EQ(json::ParseJson(sent.body), json::ParseJson(c.body));
    }
}

TEST_F(Mybooks, AListWithoutAPathRequestsNothingAndHasNoPages) {
    MyBooksDataControll none(MyBooksDataCtrType::none);
    auto fetched = none.GetFirstData();
    RunFrames(2);
    // The task must finish although no request was made, and its result is an empty page rather
    // than null, so callers can read the list without a null check.
    ASSERT_TRUE(fetched.IsCompleted());
    ASSERT_TRUE(fetched.Result());
    EXPECT_TRUE(fetched.Result()->list.empty());
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::none), 0);
}

// What each answer leads to: the callback's value (none when it is not called) and the events.
TEST_F(Mybooks, AnswersReachTheCallerAndTheListsAsTheirCodesSay) {
    struct Case {
        const char* name;
        std::function<void(std::vector<int>&)> start;  // the callback appends 1 or 0
        Answer_ answer;
        // A list rather than a flag: empty means the callback never ran, {0} that it ran with
        // false, and {1, 1} would reveal a second call.
        std::vector<int> called;
        std::vector<std::string> raised;
    };
    // The callback keeps a reference to the vector, which therefore has to live until the frames
    // have run. The bool is stored as 1 or 0.
    const auto into = [](std::vector<int>& calls) { return [&calls](bool ok) { calls.push_back(ok); }; };
    const auto likeState = [into](std::vector<int>& calls) { mybooks().GetBookLikeState("a", into(calls)); };
    const auto isLike = [into](std::vector<int>& calls) { mybooks().IsLike("a", into(calls)); };
    const auto like = [into](std::vector<int>& calls) { mybooks().PostLikeBook("a", into(calls)); };
    const auto unlikes = [into](std::vector<int>& calls) { mybooks().RemoveLikes({"a", "b"}, into(calls)); };
    const auto unlike = [into](std::vector<int>& calls) { mybooks().PostRemoveLike("a", into(calls)); };
    // This operation takes no callback, so its outcome shows only in the event.
    const auto removed = [](std::vector<int>&) { mybooks().PostRemoveDownload({"a"}).Forget(); };
    // A refusal and a lost connection are different outcomes. A refused like still calls back with
    // false and raises PostLikeOver, whereas without an answer neither happens. Removing downloads
    // is the exception: it raises its event with false in both situations. The like state may
    // arrive as the text "1" or the number 1, and a text such as "x" counts as not liked. Removing
    // a and b names only a in the event.
    const Case kCases[] = {
        {"like state \"1\"", likeState, Ok(R"({"isLike":"1"})"), {1}, {}},
        {"like state 1", likeState, Ok(R"({"isLike":1})"), {1}, {}},
        {"like state \"x\"", likeState, Ok(R"({"isLike":"x"})"), {0}, {}},
        {"like state refused", likeState, Code(500), {0}, {}},
        {"is like 1", isLike, Ok(R"({"isLike":1})"), {1}, {}},
        {"is like 0", isLike, Ok(R"({"isLike":0})"), {0}, {}},
        {"is like refused", isLike, Code(500), {0}, {}},
        {"is like, no answer", isLike, Answer_::ConnectionFailure(), {}, {}},
        {"like", like, Ok("null"), {1}, {"PostLikeOver"}},
        {"like refused", like, Code(500), {0}, {"PostLikeOver"}},
        {"like, no answer", like, Answer_::ConnectionFailure(), {}, {}},
        {"unlikes", unlikes, Ok("null"), {1}, {"UnLikeEvent true a"}},
        {"unlikes refused", unlikes, Code(500), {0}, {"UnLikeEvent false a"}},
        {"one unlike: no callback", unlike, Ok("null"), {}, {"UnLikeEvent true a"}},
        {"removed downloads", removed, Ok("null"), {}, {"DeleteBookPostEvent true"}},
        {"removed downloads refused", removed, Code(500), {}, {"DeleteBookPostEvent false"}},
        {"removed downloads, no answer", removed, Answer_::ConnectionFailure(), {}, {"DeleteBookPostEvent false"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AnswerAll(c.answer);
        // The recorder gathers over the whole test, so it is emptied to leave only the events of
        // this row.
        events.seen.clear();
        std::vector<int> calls;
        c.start(calls);
        RunFrames(3);
        EXPECT_EQ(calls, c.called);
        EXPECT_EQ(events.seen, c.raised);
    }
}

TEST_F(Mybooks, AReadingStartWithoutDataKeepsTheTraceIdAndRaisesNothing) {
    // Stores a known id first; without it, the later check could not tell an id that was kept from
    // one that was never set.
    AnswerAll(Ok(R"({"traceId":41})"));
    mybooks().PostReadingBook("a", nullptr).Forget();
    RunFrames(3);
    ASSERT_EQ(mybooks().traceld, 41);
    AnswerAll(Ok("null"));
    events.seen.clear();
    bool called = false;
    // The answer is a success with null data. That is not treated as a completed start: the
    // callback stays silent and the id remains 41, yet the book is still added to the read books.
    mybooks().PostReadingBook("b", [&called](bool) { called = true; }).Forget();
    RunFrames(3);
    EXPECT_EQ(mybooks().traceld, 41);
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.seen.empty());
    ASSERT_TRUE(UserMgr::Instance().ReadBooks());
    EXPECT_TRUE(UserMgr::Instance().ReadBooks()->contains("b")) << "the book counts as read";
}

TEST_F(Mybooks, TheFirstPagesSetEachListsPagingAndReachTheLists) {
    // One answer carries the paging of four lists. The numbers fit pages of 20: 45 favourites fill
    // 3 pages and 21 downloads fill 2. One list is null and two lack their entries, so that
    // partial answers are covered too.
    AnswerAll(Ok(R"({"userLikeBooks":{"pageNum":1,"pageSize":20,"totalPage":3,"total":45,
                     "list":[{"bookCode":"L1"},null,{"bookCode":"L2"}]},
                     "userReadingBooks":{"pageNum":1,"totalPage":1,"total":3},
                     "userReadRecordBooks":null,
                     "userDownloadBooks":{"pageNum":1,"totalPage":2,"total":21}})"));
    mybooks().GetAllFirstData();
    RunFrames(3);
    EXPECT_EQ(events.seen, std::vector<std::string>{"FillMyBooksFirstData 2"}) << "a null entry names no book";
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::like), 3);
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::reading), 1);
    // The null list in the answer leaves this type with no pages.
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::readEnd), 0);
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::download), 2);
    EXPECT_EQ(mybooks().LikeDataCtr->total, 45);

    // Repeats the request with a refusal, to show that no event is raised and the numbers from the
    // first answer survive.
    AnswerAll(Code(500));
    events.seen.clear();
    mybooks().GetAllFirstData();
    RunFrames(3);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::like), 3) << "a refused answer changes nothing";

    mybooks().Init();
    EXPECT_EQ(mybooks().TotalPageNum(MyBooksDataCtrType::like), 0) << "a new entry pages afresh";
}

TEST_F(Mybooks, APageThatDidNotComeIsNullButTheFirstPageIsAlwaysThere) {
    const auto& favourites = mybooks().LikeDataCtr;
    AnswerAll(Ok(R"({"pageNum":2,"pageSize":20,"totalPage":3,"total":45,"list":[{"bookCode":"L21"}]})"));
    auto second = favourites->GetPageDataByNum(2);
    RunFrames(3);
    ASSERT_TRUE(second.IsCompleted() && second.Result());
    EXPECT_EQ(second.Result()->list.size(), 1u);
    EXPECT_EQ(favourites->pageNum, 2);
    EXPECT_EQ(favourites->totalPage, 3);

    // Three ways for a page to fail: a refusal code, a success with null data, and a reply with
    // status 200 whose body cannot be parsed.
    for (const Answer_& failing : {Code(500), Ok("null"), Answer_::Reply(200, "not json")}) {
        AnswerAll(failing);
        // Both requests are under way together and meet the same failure. The later page comes
        // back null, while the first page is replaced by an empty one with totalPage 0.
        auto page = favourites->GetPageDataByNum(3);
        auto first = favourites->GetFirstData();
        RunFrames(3);
        ASSERT_TRUE(page.IsCompleted() && first.IsCompleted());
        EXPECT_FALSE(page.Result());
        ASSERT_TRUE(first.Result());
        EXPECT_EQ(first.Result()->totalPage, 0);
        EXPECT_EQ(favourites->pageNum, 2) << "the numbers stay those of the last page received";
    }
}

TEST_F(Mybooks, TheDownloadSynchronisationIsDueUntilTheServerTookIt) {
    EXPECT_TRUE(mybooks().NeedUpLocalDownRecord) << "due at creation";
    struct Case {
        const char* name;
        std::vector<std::string> downloads;
        Answer_ answer;
        bool due;
    };
    // The rows share the module and the flag is not reset between them, so the row that clears it
    // has to be last. An empty download list is still sent, as an empty array.
    const Case kCases[] = {
        {"none downloaded, refused", {}, Code(500), true},
        {"no answer", {"a"}, Answer_::ConnectionFailure(), true},
        {"two downloaded, taken", {"a", "b"}, Ok("null"), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AnswerAll(c.answer);
        auto& records = LoadBookDataMgr::Instance().DownloadBooks;
        // The records belong to a shared manager and would otherwise pile up from row to row.
        records.clear();
        for (const auto& code : c.downloads) records.push_back(DownLoadBook{std::nullopt, code});
        int calls = 0;
        mybooks().UpLocalDownRecord([&calls] { ++calls; }).Forget();
        RunFrames(3);
        EXPECT_EQ(calls, 1) << "the lists are asked for whatever came of it";
        ASSERT_EQ(http->requests().size(), 1u);
        // Created as an array explicitly, because a default Json value is null and would not equal
        // the [] sent for no downloads.
        json::Json codes = json::Json::array();
        for (const auto& code : c.downloads) codes.push_back(code);
        EXPECT_EQ(json::ParseJson(http->requests().front().body), codes);
        EXPECT_EQ(mybooks().NeedUpLocalDownRecord, c.due);
    }
    // The flag is false before the first login. The second one finds it already true and must
    // leave it so. It is checked without running frames, so the handler has to act during the
    // send.
    for (int login = 0; login < 2; ++login) BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
    EXPECT_TRUE(mybooks().NeedUpLocalDownRecord) << "every login makes it due again";
}

TEST_F(Mybooks, AFinishedDownloadIsReportedOnceHoweverOftenTheListsAreSetUp) {
    // The fixture has already called Init once. If this second call added another DownloadEnd
    // subscription, two requests would go out and the count below would fail.
    mybooks().Init();
    AnswerAll(Ok("null"));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DownloadEnd,
                                                     std::make_shared<CommonStringDataEventParams>("B9"));
    RunFrames(3);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests().front().url, std::string(kHost) + "/api/pb/mybooks/user/download");
    EXPECT_EQ(json::ParseJson(http->requests().front().body), json::Json({{"bookCode", "B9"}}));
}

// A list that records the first pages it was given.
class RecordingList : public MyBooksScrollviewBase {
public:
    std::vector<std::int32_t> firstPages;  // their totals
    // Records -1 for a null page, which keeps it apart from an empty page with total 0.
    void IniFirstPageData(std::shared_ptr<CommonPage> page) override { firstPages.push_back(page ? page->total : -1); }
};

TEST_F(Mybooks, APageReachesItsListOnlyWhileTheListLives) {
    auto* list = rt().Scene().CreateChild("Downloads")->AddComponent<RecordingList>();
    // The type selects which list is requested; here it leads to the download path checked below.
    list->scrollType = MyBooksDataCtrType::download;
    AnswerAll(Ok(R"({"pageNum":1,"totalPage":2,"total":21,"list":[]})"));
    mybooks().TryGetFirstPageData(list).Forget();
    RunFrames(3);
    EXPECT_EQ(list->firstPages, std::vector<std::int32_t>{21});
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests().front().url, std::string(kHost) + "/api/pb/mybooks/user/download/list?pageNo=1&pageSize=20");

    AnswerAll(Code(500));
    mybooks().TryGetFirstPageData(list).Forget();
    RunFrames(3);
    EXPECT_EQ(list->firstPages, (std::vector<std::int32_t>{21, 0})) << "an empty first page stands in";

    // A later page and a refetch that did not come still reach the list: it is no longer busy.
    for (const bool refetch : {false, true}) {
        // Marked busy by hand. The refusal scripted above still applies, so both calls have to
        // clear the flag even though their page fails.
        list->IsUpdateing = true;
        if (refetch)
            mybooks().TryupdatePageData(2, list).Forget();
        else
            mybooks().TryGetPageByNum(list, 2).Forget();
        RunFrames(3);
        EXPECT_FALSE(list->IsUpdateing) << (refetch ? "refetch" : "next page");
    }

    // The answer is delayed so that the node is destroyed while the request is pending, and the
    // ten frames then outlast the delay. From there on the test does not touch the list and checks
    // only the log.
    AnswerAll(Ok(R"({"pageNum":1,"totalPage":1,"total":3,"list":[]})").After(5));
    mybooks().TryGetFirstPageData(list).Forget();
    Node::Destroy(list->node());
    RunFrames(10);
    EXPECT_TRUE(log.Contains("a My books page came after its list was gone"));

    // The scroll type is left at its default, which is none, so no controller matches and neither
    // a request nor a first page may follow.
    auto* none = rt().Scene().CreateChild("None")->AddComponent<RecordingList>();
    http->Clear();
    mybooks().TryGetFirstPageData(none).Forget();
    RunFrames(3);
    EXPECT_TRUE(http->requests().empty()) << "no list is of type none";
    EXPECT_TRUE(none->firstPages.empty());
}

}  // namespace
