/*
 * Tests the three ways of getting a single shared object: LogicMgr's modules by type,
 * SingletonBase and Singleton. The instances belong to the current runtime, so state set in one is
 * visible to later calls until Restart puts a new runtime in place. Two classes with the same
 * short name in different namespaces show that modules are kept apart by their full name.
 */
#include "framework/core/LogicMgr.h"
#include "framework/core/Singleton.h"
#include "framework/core/SingletonBase.h"
#include "support/TestApp.h"

namespace folimo {
namespace first {
class SameNameLogic : public LogicBase {
    // The constructor is private, so the manager needs friendship to create the module.
    friend class folimo::LogicMgr;
    SameNameLogic() = default;

public:
    int value = 0;
};
}  // namespace first
namespace second {
class SameNameLogic : public LogicBase {
public:
    int value = 0;
};
}  // namespace second

class FailingLogic : public LogicBase {
public:
    // Stands for a module whose start fails; the manager must catch this rather than let it reach
    // the caller.
    FailingLogic() { throw std::runtime_error("cannot start"); }
};

class SessionService : public SingletonBase<SessionService> {
public:
    SessionService() = default;
    int logins = 0;
};

class FrameworkService : public Singleton<FrameworkService> {
public:
    FrameworkService() = default;
    int value = 0;
};

namespace {

class Singletons : public test::TestApp {};

TEST_F(Singletons, LogicModulesAreOnePerFullClassName) {
    auto* a = LogicMgr::Instance().GetLogicObjectByType<first::SameNameLogic>();
    auto* b = LogicMgr::Instance().GetLogicObjectByType<first::SameNameLogic>();
    auto* c = LogicMgr::Instance().GetLogicObjectByType<second::SameNameLogic>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // The two types are unrelated, so their addresses can be compared only as void pointers.
    EXPECT_NE(static_cast<void*>(a), static_cast<void*>(c));
    EXPECT_TRUE(LogicMgr::Instance().logicDic.contains("folimo::first::SameNameLogic"));
}

TEST_F(Singletons, LogicThatCannotBeCreatedGivesNullAndALogLine) {
    EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<FailingLogic>(), nullptr);
    EXPECT_TRUE(log.Contains("创建实例失败，请检查。"));
    // The failed attempt leaves no entry behind, so the dictionary never holds a module that was
    // not built.
    EXPECT_FALSE(LogicMgr::Instance().logicDic.contains("folimo::FailingLogic"));
}

TEST_F(Singletons, SingletonBaseIsCreatedOnceAndASecondConstructionThrows) {
    SessionService& s = SessionService::Instance();
    s.logins = 3;
    EXPECT_EQ(&SessionService::Instance(), &s);
    try {
        // The public constructor makes this compile; the check happens at run time, while the
        // first instance exists.
        SessionService extra;
        FAIL() << "a second construction must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "folimo::SessionService单例！");
    }
    // The failed construction left the first instance and its state in place.
    EXPECT_EQ(SessionService::Instance().logins, 3);
}

TEST_F(Singletons, DirectConstructionOfASingletonMakesItTheInstance) {
    {
        // Being constructed directly registers this local object, so instance() returns it instead
        // of making another. It holds the place only until the block ends.
        FrameworkService direct;
        direct.value = 5;
        EXPECT_EQ(&FrameworkService::instance(), &direct);
        EXPECT_THROW(FrameworkService(), std::logic_error);
    }
    // The direct one unregistered itself; a fresh one is made on request.
    EXPECT_EQ(FrameworkService::instance().value, 0);
    EXPECT_EQ(&FrameworkService::instance(), &FrameworkService::instance());
}

TEST_F(Singletons, ANewRuntimeStartsWithoutInstances) {
    SessionService::Instance().logins = 9;
    LogicMgr::Instance().GetLogicObjectByType<second::SameNameLogic>()->value = 4;
    // References obtained before this point must not be used after it; the instances are requested
    // again and start from zero.
    Restart();
    EXPECT_EQ(SessionService::Instance().logins, 0);
    EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<second::SameNameLogic>()->value, 0);
}

}  // namespace
}  // namespace folimo
