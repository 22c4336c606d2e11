/*
 * Checks that a tile whose book gets queued opens the wait panel on the pages that follow reading,
 * and not on the home page. Two tiles of the same book hear the same queueing event, yet only one
 * panel may open. A listener on the open event records what each request for that panel carried,
 * and the test compares the number and the book.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/records/PictureBooks.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "reading/tiles/BookItemForSingle.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class TileWaitPanel : public AppSceneApp {
protected:
    TileWaitPanel() {
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::OPEN_UI, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                // Other panels and payloads of another type are passed over, so the record holds
                // requests for the wait panel alone.
                auto* open = dynamic_cast<const OpenUIEventParams*>(p.get());
                if (open && open->uiName == UILayoutConstants::BookDownWaitName) opens.push_back(open->data);
            }));
    }

    // The page is set only after the book, and both must be in place before the queueing event,
    // since the page decides whether the panel opens.
    BookItemForSingle* Tile(const std::shared_ptr<PictureBooks>& book, const std::string& page) {
        auto* tile = ResourcesMgr::Instance().CreateItem<BookItemForSingle>(UILayoutConstants::BookItem);
        if (!tile) return nullptr;
        tile->node()->SetParent(&rt().Scene(), false);
        tile->Init(book);
        tile->SetPage(page);
        return tile;
    }
    static void Queue(const std::string& code) {
        auto payload = std::make_shared<CommonDictDataEventParams>();
        payload->dictData = {{"bookCode", code}};
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::BookItemShowQueuing, payload);
    }

    std::vector<ObjectPtr> opens;  // the open data of each "openUI" of the wait panel
};

TEST_F(TileWaitPanel, PagesAfterReadingKeepTheUserWaitingInOnePanel) {
    struct Case {
        const char* page;
        std::size_t opens;
    };
    for (const Case c : {Case{"Complete Reading Page", 1}, Case{"Reading Log", 1}, Case{"Home Page", 0}}) {
        SCOPED_TRACE(c.page);
        opens.clear();
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "B1";
        BookItemForSingle* tiles[] = {Tile(book, c.page), Tile(book, c.page)};
        ASSERT_NE(tiles[0], nullptr);
        ASSERT_NE(tiles[1], nullptr);
        // Another book comes first. If the tiles did not compare codes, this event would already
        // add an entry.
        Queue("B2");
        Queue("B1");
        ASSERT_EQ(opens.size(), c.opens);
        if (c.opens) {
            auto* opened = As<std::shared_ptr<PictureBooks>>(opens.front());
            ASSERT_NE(opened, nullptr);
            // Compares pointers: the panel gets the very book object the tiles hold, not a copy.
            EXPECT_EQ(*opened, book);
            EXPECT_NE(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::BookDownWaitName), nullptr);
        }
        // An open panel left from this page would affect the next one, since both tiles share a
        // single panel. On the home page there is none to close.
        ClassExtent::closeUI(this, UILayoutConstants::BookDownWaitName, false);
        for (auto* tile : tiles) Node::Destroy(tile->node());
        RunFrames(1);
    }
}

}  // namespace
