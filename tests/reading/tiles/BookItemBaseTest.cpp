/*
 * Checks that a tile's event subscription follows its node's active state: one subscription while
 * shown, however often it is toggled, and none while inactive or destroyed. The counting tile
 * subscribes through the two hooks it overrides, and each test sends the event directly and reads
 * the count.
 */
#include <gtest/gtest.h>

#include "framework/event/BrenvikEventManager.h"
#include "framework/ui/ClassExtent.h"
#include "platform/runtime/Node.h"
#include "reading/tiles/BookItemBase.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

constexpr std::string_view kEvent = "TileTestEvent";

// A tile whose one handler counts what reaches it.
class CountingTile : public BookItemBase {
public:
    int heard = 0;
    void RegisterEventMessage() override {
        ClassExtent::addEvent(this, kEvent, BrenvikEventHandle::Of<&CountingTile::OnEvent>(this));
    }
    void UnRegisterEventMessage() override {
        ClassExtent::removeEvent(this, kEvent, BrenvikEventHandle::Of<&CountingTile::OnEvent>(this));
    }

private:
    void OnEvent(const EventParamsPtr&) { ++heard; }
};

class BookItemBaseTest : public test::TestApp {
protected:
    Node* tileNode = rt().Scene().CreateChild("tile");
    CountingTile* tile = tileNode->AddComponent<CountingTile>();
};

TEST_F(BookItemBaseTest, TileShownAgainAndAgainIsSubscribedOnce) {
    // If hiding left the old subscription in place, ten rounds on top of the first showing would
    // give a count of 11.
    for (int i = 0; i < 10; ++i) {
        tileNode->SetActive(false);
        tileNode->SetActive(true);
    }
    BrenvikEventManager::Instance().SendEventMessage(kEvent);
    EXPECT_EQ(tile->heard, 1);
}

TEST_F(BookItemBaseTest, InactiveOrDestroyedTileHearsNothing) {
    tileNode->SetActive(false);
    BrenvikEventManager::Instance().SendEventMessage(kEvent);
    EXPECT_EQ(tile->heard, 0);

    tileNode->SetActive(true);
    Node::Destroy(tileNode);
    // The tile's memory is still readable until the next frame, but its subscription must already
    // be gone.
    BrenvikEventManager::Instance().SendEventMessage(kEvent);
    EXPECT_EQ(tile->heard, 0);
    RunFrames(1);  // freed here: the sanitizer build stops if it were still registered
    BrenvikEventManager::Instance().SendEventMessage(kEvent);
}

}  // namespace
}  // namespace folimo
