/*
 * Checks that a component freed while still registered with the event bus or with Tick ends the
 * process, and that one which unregisters in OnDestroy does not. A table pairs the add and remove
 * step for each kind of registration. The fixture hands one pair to a new Listener, activates it
 * so that Awake registers, then destroys it and runs a frame.
 */
#include <filesystem>
#include <functional>

#include "framework/event/BrenvikEventManager.h"
#include "framework/tick/Tick.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Registers in Awake and unregisters in OnDestroy only when tidy: forgetting is the fault the check is for.
class Listener : public Component {
public:
    using Step = std::function<void(Listener*)>;
    Step registerStep, unregisterStep;
    bool tidy = false;

    void OnPing(const EventParamsPtr&) {}
    void OnTick() {}

protected:
    void Awake() override { registerStep(this); }
    void OnDestroy() override {
        if (tidy) unregisterStep(this);
    }
};

struct Registration {
    const char* where;
    Listener::Step add, remove;
};

// Each remove step builds a new handle instead of keeping the one that was added. This works
// because handles compare by target and operation.
const Registration kRegistrations[] = {
    {"the event bus",
     [](Listener* l) {
         BrenvikEventManager::Instance().RegisterEventMessage("Ping", BrenvikEventHandle::Of<&Listener::OnPing>(l));
     },
     [](Listener* l) {
         BrenvikEventManager::Instance().UnRegisterEventMessage("Ping", BrenvikEventHandle::Of<&Listener::OnPing>(l));
     }},
    {"Tick's update list", [](Listener* l) { Tick::AddUpdate(TickAction::Of<&Listener::OnTick>(l)); },
     [](Listener* l) { Tick::RemoveUpdate(TickAction::Of<&Listener::OnTick>(l)); }},
    {"Tick's late-update list", [](Listener* l) { Tick::AddLateUpdate(TickAction::Of<&Listener::OnTick>(l)); },
     [](Listener* l) { Tick::RemoveLateUpdate(TickAction::Of<&Listener::OnTick>(l)); }},
    {"Tick's fixed-update list", [](Listener* l) { Tick::AddFixUpdate(TickAction::Of<&Listener::OnTick>(l)); },
     [](Listener* l) { Tick::RemoveFixUpdate(TickAction::Of<&Listener::OnTick>(l)); }},
    {"a Tick callback", [](Listener* l) { Tick::AddCallback(TickAction::Of<&Listener::OnTick>(l), 1.0, 0); },
     [](Listener* l) { Tick::RemoveCallback(TickAction::Of<&Listener::OnTick>(l)); }},
};

class RegistrationCheck : public test::TestApp {
protected:
    void AddAndDestroy(const Registration& r, bool tidy) {
        Node* n = rt().Scene().CreateChild("listener");
        n->SetActive(false);  // Awake waits for the steps below
        auto* l = n->AddComponent<Listener>();
        l->registerStep = r.add;
        l->unregisterStep = r.remove;
        l->tidy = tidy;
        n->SetActive(true);
        Node::Destroy(n);
        // The death test's statement ends with this call, so the check must have stopped the run
        // by the end of this frame.
        RunFrames(1);
    }
};

TEST_F(RegistrationCheck, AFreedComponentLeftRegisteredStopsTheRun) {
#ifndef FOLIMO_CHECK_REGISTRATIONS
    GTEST_SKIP() << "checked in the sanitizer build";
#else
    // In this style the child process starts the test program again and runs this test from its
    // beginning, instead of forking a process that may already have threads. Earlier tidy passes
    // are therefore repeated in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& r : kRegistrations) {
        AddAndDestroy(r, /*tidy=*/true);  // unregistered in its OnDestroy: fine
        // The empty pattern accepts whatever the child prints, so only the fact that it died is
        // tested.
        EXPECT_DEATH(
            {
                // The dying run's own data folder goes first: an abort runs no destructors.
                std::filesystem::remove_all(dataPath());
                AddAndDestroy(r, /*tidy=*/false);
            },
            "")
            << r.where;
    }
#endif
}

}  // namespace
