/*
 * Pins down when two event handles count as equal and what calling one does. A handle from Of is
 * identified by its target and member function, one from Bind by its target and a number, and one
 * from Anonymous only by being a copy of the same handle.
 */
#include <gtest/gtest.h>

#include "framework/event/EventHandle.h"

using namespace folimo;

namespace {
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
struct Panel {
    virtual ~Panel() = default;
    int refreshed = 0;
    int closed = 0;
    void Refresh() { ++refreshed; }
    void Close() { ++closed; }
};
// The panel part sits behind another base, so its address differs from the object's.
struct MyPanel : Other, Panel {};

using Action = EventHandle<>;
}  // namespace

TEST(EventHandle, EqualsByTargetAndOperation) {
    MyPanel p, q;
    const Action refresh = Action::Of<&Panel::Refresh>(&p);
    EXPECT_EQ(refresh, Action::Of<&Panel::Refresh>(&p)) << "a fresh handle of the same pair";
    // The cast shifts the pointer past the Other part, so the raw address differs from &p, yet the
    // handle must still match.
    EXPECT_EQ(refresh, Action::Of<&Panel::Refresh>(static_cast<Panel*>(&p))) << "made in base-class code";
    EXPECT_NE(refresh, Action::Of<&Panel::Close>(&p));
    EXPECT_NE(refresh, Action::Of<&Panel::Refresh>(&q));
}

TEST(EventHandle, CallsItsOperationOnItsTarget) {
    MyPanel p;
    Action::Of<&Panel::Refresh>(static_cast<Panel*>(&p))();
    Action::Of<&Panel::Close>(&p)();
    EXPECT_EQ(p.refreshed, 1);
    EXPECT_EQ(p.closed, 1);
}

TEST(EventHandle, BoundAndAnonymousLambdasHaveTheirOwnIdentity) {
    MyPanel p;
    int calls = 0;
    const auto bound = Action::Bind(&p, 1, [&] { ++calls; });
    // The two lambdas differ, but only the target and the number 1 are compared.
    EXPECT_EQ(bound, Action::Bind(static_cast<Panel*>(&p), 1, [] {}));
    EXPECT_NE(bound, Action::Bind(&p, 2, [] {}));

    const auto anonymous = Action::Anonymous([&] { ++calls; });
    const auto copy = anonymous;
    EXPECT_EQ(anonymous, copy);
    EXPECT_NE(anonymous, Action::Anonymous([&] { ++calls; }));
    EXPECT_NE(anonymous, Action());

    // The handle and the copy each add one to the same captured counter, which gives 2.
    bound();
    copy();
    EXPECT_EQ(calls, 2);
}
