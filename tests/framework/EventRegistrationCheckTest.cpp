#include "framework/event/BrenvikEventManager.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Registers and forgets to unregister: the fault the check is for.
class ForgetfulListener : public Component {
public:
    void OnPing(const EventParamsPtr&) {}

protected:
    void Awake() override {
        BrenvikEventManager::Instance().RegisterEventMessage("Ping", BrenvikEventHandle::Of<&ForgetfulListener::OnPing>(this));
    }
};

class TidyListener : public ForgetfulListener {
protected:
    void OnDestroy() override {
        BrenvikEventManager::Instance().UnRegisterEventMessage("Ping", BrenvikEventHandle::Of<&ForgetfulListener::OnPing>(this));
    }
};

class RegistrationCheck : public test::TestApp {};

TEST_F(RegistrationCheck, AFreedComponentLeftOnTheBusStopsTheRun) {
#ifndef FOLIMO_CHECK_REGISTRATIONS
    GTEST_SKIP() << "checked in the sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* tidy = rt().Scene().CreateChild("tidy");
    tidy->AddComponent<TidyListener>();
    Node::Destroy(tidy);
    RunFrames(1);  // unregistered in its OnDestroy: fine

    EXPECT_DEATH(
        {
            Node* forgetful = rt().Scene().CreateChild("forgetful");
            forgetful->AddComponent<ForgetfulListener>();
            Node::Destroy(forgetful);
            RunFrames(1);
        },
        "");
#endif
}

}  // namespace
