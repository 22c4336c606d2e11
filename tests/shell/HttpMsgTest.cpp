/*
 * Checks the plain GET of HttpMsg, which turns a JSON envelope into an entity or gives null. The
 * fixture routes one answer, runs the request to its end and returns the optional entity. It also
 * counts OPEN_UI events, so a failure that opened a panel would be noticed. The remaining tests
 * look at the headers that were sent, above all at which host receives the token.
 */
#include "shell/request/HttpMsg.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "net/session/UserMgr.h"
#include "shell/PlainRequestApp.h"

using namespace folimo;
using A = ScriptedHttpClient::Answer;

namespace {
struct Entity {
    std::string name;
    int count = 0;
};
FOLIMO_ENTITY(Entity, name, count)

struct OpenCounter {
    int opened = 0;
    void OnOpen(const EventParamsPtr&) { ++opened; }
};

class HttpMsgTest : public test::PlainRequestApp {
protected:
    // The event manager is given the address of opens, so the counter must outlive the
    // registration.
    HttpMsgTest() {
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                             BrenvikEventHandle::Of<&OpenCounter::OnOpen>(&opens));
    }
    // Ends the app while opens still exists. Members are destroyed after this body but before the
    // base class destructor, which would be too late.
    ~HttpMsgTest() override { Shutdown(); }

    std::optional<Entity> Get(A answer, std::string auth = "", std::optional<HttpMsg::HeaderDic> headers = {}) {
        http->Route(HttpMethod::Get, "http://api.test/api/pb/thing", std::move(answer));
        auto task = HttpMsg::Get<Entity>("http://api.test/api/pb/thing", std::move(auth), std::move(headers));
        return Finish(task);
    }
    OpenCounter opens;
};
}  // namespace

TEST_F(HttpMsgTest, AnOkEnvelopeGivesItsDataAsTheEntity) {
    auto got = Get(A::Reply(200, R"({"code":200,"message":"ok","data":{"name":"moon","count":3}})"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name, "moon");
    EXPECT_EQ(got->count, 3);
}

TEST_F(HttpMsgTest, EveryFailureIsNullWithoutATipOrASessionChange) {
    struct Case {
        const char* name;
        A answer;
    };
    // The rows fail at different stages: the envelope's code, the HTTP status, the parsing, the
    // missing data, the conversion ("many" is no int) and the transfer. The caller sees the same
    // null for each.
    const Case cases[] = {
        {"expired session", A::Reply(200, R"({"code":10008,"message":"expired"})")},
        {"server error", A::Reply(500, R"({"code":500})")},
        {"not json", A::Reply(200, "not json")},
        {"no data", A::Reply(200, R"({"code":200,"message":"ok"})")},
        {"data of another shape", A::Reply(200, R"({"code":200,"data":{"count":"many"}})")},
        {"transfer failure", A::ConnectionFailure()},
        {"no answer within the time-out", A::NoAnswer()},
    };
    // A known login is set up first, so that a reset caused by the expired-session code 10008
    // would show.
    UserMgr& user = UserMgr::Instance();
    user.UserLoginType = LoginType::parent;
    user.UserEntity.Token = "Bearer t-1";
    for (const auto& c : cases) {
        // Drops the previous row's requests, so the count of one below belongs to this row.
        http->Clear();
        EXPECT_FALSE(Get(c.answer)) << c.name;
        EXPECT_EQ(http->requests().size(), 1u) << c.name << ": one attempt";
        EXPECT_EQ(user.UserLoginType, LoginType::parent) << c.name << ": the login is untouched";
        // The counter is not reset between rows, so once a panel opens, the later rows fail here
        // as well.
        EXPECT_EQ(opens.opened, 0) << c.name;
    }
    EXPECT_FALSE(log.Contains("expired")) << "bodies are not logged";
}

TEST_F(HttpMsgTest, HeadersAreAnEmptyAuthorizationThenTheGivenOnes) {
    Get(A::Reply(200, R"({"code":200,"data":{}})"), "", HttpMsg::HeaderDic{{"eTz", "CST +080000"}, {"eLng", "en"}, {"phoneInfo", "x"}});
    ASSERT_EQ(http->requests().size(), 1u);
    // The items are compared as a sequence, so the order of the headers counts too.
    const HttpHeaders expected{{"Authorization", ""}, {"eTz", "CST +080000"}, {"eLng", "en"}, {"phoneInfo", "x"}};
    EXPECT_EQ(http->requests()[0].headers.items(), expected.items());
}

TEST_F(HttpMsgTest, ATokenGoesOnlyToTheRestHost) {
    http->Route(HttpMethod::Get, "http://other.test/x", A::Reply(200, R"({"code":200,"data":{}})"));
    auto away = HttpMsg::Get<Entity>("http://other.test/x", "Bearer t-1", std::nullopt);
    Finish(away);
    Get(A::Reply(200, R"({"code":200,"data":{}})"), "Bearer t-1");
    ASSERT_EQ(http->requests().size(), 2u);
    // For another host the header is missing altogether, not merely empty.
    EXPECT_FALSE(http->requests()[0].headers.Find("Authorization"));
    EXPECT_EQ(http->requests()[1].headers.Find("Authorization"), "Bearer t-1");
    EXPECT_FALSE(log.Contains("t-1"));
}
