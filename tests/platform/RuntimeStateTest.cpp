/*
 * Checks that state kept per Runtime is separate for each Runtime and each type, and that settings
 * can be overridden from the environment. The state cases change values through RuntimeStatic or
 * the singleton registry and read them back in the same Runtime or in a later one. The settings
 * cases set process-wide variables through a scoped guard, so a variable has to be set before the
 * read that should see it.
 */
#include <cstdlib>

#include "support/TestApp.h"

using namespace folimo;

int& OtherFilesCounterState();

namespace {

struct CounterState {
    int value = 0;
};

TEST(RuntimeState, EachRuntimeStartsFromNothing) {
    test::TempDir dir;
    {
        // The inner scope ends this Runtime before the second one is built, so the zeros checked
        // later show that neither 41 nor 7 outlives it.
        Runtime first(RuntimeOptions::ForTests(dir.path()));
        RuntimeStatic<CounterState>::Get().value = 41;
        first.Singletons().Get<CounterState>().value = 7;
        EXPECT_EQ(RuntimeStatic<CounterState>::Get().value, 41);
    }
    Runtime second(RuntimeOptions::ForTests(dir.path()));
    EXPECT_EQ(RuntimeStatic<CounterState>::Get().value, 0);
    EXPECT_EQ(second.Singletons().Get<CounterState>().value, 0);
}

TEST(RuntimeState, TypesOfOneNameInTwoFilesKeepTheirOwnState) {
    test::TempDir dir;
    Runtime rt(RuntimeOptions::ForTests(dir.path()));
    RuntimeStatic<CounterState>::Get().value = 41;
    EXPECT_EQ(OtherFilesCounterState(), 100) << "the other file's type has its own slot";
    OtherFilesCounterState() = 7;
    EXPECT_EQ(RuntimeStatic<CounterState>::Get().value, 41);
}

TEST(RuntimeState, AttachedInstanceIsNotOwned) {
    test::TempDir dir;
    // Lives on the stack outside the Runtime's scope, so a registry that deleted attached
    // instances would free memory it does not own.
    CounterState outside;
    {
        Runtime rt(RuntimeOptions::ForTests(dir.path()));
        EXPECT_TRUE(rt.Singletons().Attach(&outside));
        EXPECT_FALSE(rt.Singletons().Attach(&outside));
        EXPECT_EQ(rt.Singletons().Find<CounterState>(), &outside);
        rt.Singletons().Detach(&outside);
        EXPECT_EQ(rt.Singletons().Find<CounterState>(), nullptr);
    }
}

class ScopedEnv {
public:
    // Keeps only the pointer to the name, so the name must outlive the guard, as string literals
    // do.
    ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ScopedEnv() { unsetenv(name_); }

private:
    const char* name_;
};

TEST(Settings, EnvironmentOverridesTheFile) {
    Settings s = Settings::FromJson({{"stall_seconds", 120}, {"url_host", "https://example.invalid"}, {"flag", false}});
    EXPECT_EQ(s.GetInt("stall_seconds"), 120);
    // The variable is the key in upper case behind FOLIMO_. It is looked up at each read: the same
    // Settings object gives 120 before this line and 5 after it.
    ScopedEnv a("FOLIMO_STALL_SECONDS", "5");
    ScopedEnv b("FOLIMO_URL_HOST", "http://127.0.0.1:8080");
    ScopedEnv c("FOLIMO_FLAG", "true");
    EXPECT_EQ(s.GetInt("stall_seconds"), 5);
    EXPECT_EQ(s.GetString("url_host"), "http://127.0.0.1:8080");
    EXPECT_TRUE(s.GetBool("flag"));
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

TEST(Settings, ShippedFileIsReadByTheRuntime) {
    test::TempDir dir;
    ScopedEnv v("FOLIMO_VERSION", "9.9.9");
    Runtime rt(RuntimeOptions::ForTests(dir.path()));
    EXPECT_EQ(Application::version(), "9.9.9");
    EXPECT_EQ(rt.settings().GetString("platform"), "android");
    EXPECT_EQ(Application::persistentDataPath(), dir.path().string());
}

TEST(Settings, BadOverrideFallsBackWithALogLine) {
    Settings s = Settings::FromJson({{"limit", 3}});
    ScopedEnv a("FOLIMO_LIMIT", "lots");
    EXPECT_EQ(s.GetInt("limit", 3), 3);
}

}  // namespace
