/*
 * Draws the collection cards and the My Books tiles in their various layouts and states, and saves
 * one picture per language for each group. The tests check little themselves beyond the collection
 * cards being created; the result is the saved picture. Each round sets the language, fills the
 * shared board, brings the tiles into their states through bindings and events, takes the snapshot
 * and clears the board. Covers are cached before the tiles are bound, and the on-device list is
 * shared, so it has to be emptied between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/ui/Toggle.h"
#include "reading/tiles/BookItemForCollection.h"
#include "reading/tiles/MyBooksItem.h"
#include "reading/tiles/TileTestScene.h"

using namespace folimo;

namespace {

struct Language {
    LanguageTypeVorn type;
    const char* suffix;
    // One title per collection layout, in the order of the layouts array. The wide card uses the
    // first one again.
    const char* names[3];
};
const Language kLanguages[] = {
    {LanguageTypeVorn::English, "en", {"Animal Friends", "Bedtime Stories", "Four Seasons"}},
    {LanguageTypeVorn::ChineseSimplified, "zh", {"动物朋友", "睡前故事", "四季"}},
};

class TileSnapshots : public test::TileTestScene {
protected:
    TileSnapshots() { Screen::SetResolution(1280, 720); }

    void Send(std::string_view name, std::map<std::string, std::string> entries) {
        auto payload = std::make_shared<CommonDictDataEventParams>();
        payload->dictData = std::move(entries);
        BrenvikEventManager::Instance().SendEventMessage(name, std::move(payload));
    }
    std::shared_ptr<PictureBooks> CoveredBook(const std::string& code, double hue) {
        auto book = Book(code);
        book->coverUrl = "https://cdn.test/cover/" + code;
        // Cached under the book's own address before the book is returned, so a tile bound to it
        // needs no download event.
        CacheCover(*book->coverUrl, 240, 320, hue);
        return book;
    }
};

TEST_F(TileSnapshots, CollectionCards) {
    for (const Language& language : kLanguages) {
        LocaliZationMgr::SetLanguage(language.type);
        const std::string_view layouts[] = {UILayoutConstants::LongBookCollection,
                                            UILayoutConstants::ShortBookCollection,
                                            UILayoutConstants::PhotoBookcompilationsItem};
        const Vector2 places[] = {{-520, 0}, {-40, 0}, {260, 0}};
        // Three different shapes, 2:1, about 1.23:1 and 1:1, so the picture shows how each layout
        // treats its cover's aspect.
        const Vector2 pictures[] = {{640, 320}, {444, 360}, {300, 300}};
        for (int i = 0; i < 3; ++i) {
            auto entry = std::make_shared<CategoryPositionConten>();
            entry->name = language.names[i];
            entry->coverImg = "https://cdn.test/collection/" + std::to_string(i);
            // The hue goes 0.15, 0.45, 0.75, so neighbouring cards differ clearly. Later rounds
            // cache the same addresses again.
            CacheCover(*entry->coverImg, static_cast<int>(pictures[i].x), static_cast<int>(pictures[i].y), 0.15 + 0.3 * i);
            auto* card = Place<BookItemForCollection>(layouts[i], places[i]);
            ASSERT_NE(card, nullptr);
            card->init(entry);
        }
        // A wide picture on the short card: the cover keeps its aspect below a fixed width.
        auto wide = std::make_shared<CategoryPositionConten>();
        wide->name = language.names[0];
        wide->coverImg = "https://cdn.test/collection/wide";
        // On a cover 222 wide, this 2:1 picture gives a height of 111, against 180 for the 444x360
        // picture on the other short card.
        CacheCover(*wide->coverImg, 400, 200, 0.8);
        auto* card = Place<BookItemForCollection>(UILayoutConstants::ShortBookCollection, {560, 0});
        ASSERT_NE(card, nullptr);
        card->init(wide);
        Snapshot(std::string("collection-cards-") + language.suffix);
        ClassExtent::DeleteAllChild(board);
        // Lets the deleted cards be freed before the next language fills the same places.
        RunFrames(1);
    }
}

TEST_F(TileSnapshots, MyBooksTileOnEachListAndInEachState) {
    using Type = MyBooksDataCtrType;
    for (const Language& language : kLanguages) {
        LocaliZationMgr::SetLanguage(language.type);
        // The top row holds five tiles at x = -750, -450, -150, 150 and 450. The bottom row holds
        // four, shifted by half a step to -600, -300, 0 and 300, which centres both rows near the
        // middle.
        const double x0 = -750, step = 300, top = 200, bottom = -200;
        // The lists: favourites, downloads (new and selected; not on the device), reading, already read.
        PutOnDevice("LIKE");
        Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0, top})->InitWithPicBook(CoveredBook("LIKE", 0.05), 1, Type::like, nullptr);
        PutOnDevice("NEW");
        // Saved before the tile is bound, since nothing tells the tile about it later.
        MybooksLogic::SaveToFile("NEW", "1");
        auto* fresh = Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0 + step, top});
        fresh->InitWithPicBook(CoveredBook("NEW", 0.25), 1, Type::download, nullptr);
        // Sets the selected look without running the toggle's change handlers, so only the drawing
        // is affected.
        fresh->DelToggle->SetIsOnWithoutNotify(true);
        // GONE is never put on the device, which is what makes this download tile differ from the
        // one before it.
        Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0 + 2 * step, top})->InitWithPicBook(CoveredBook("GONE", 0.45), 1, Type::download, nullptr);
        PutOnDevice("READ");
        Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0 + 3 * step, top})->InitWithPicBook(CoveredBook("READ", 0.65), 1, Type::reading, nullptr);
        auto freeBook = CoveredBook("DONE", 0.85);
        freeBook->free = true;
        Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0 + 4 * step, top})->InitWithPicBook(freeBook, 1, Type::readEnd, nullptr);

        // The download states on the reading list: queued, 55 %, failed, finished.
        const char* codes[] = {"QUEUED", "HALF", "FAILED", "FINISHED"};
        // All four are bound before any event is sent, because a tile hears only what is sent
        // after it exists. None of these books is on the device yet.
        for (int i = 0; i < 4; ++i)
            Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, {x0 + (i + 0.5) * step, bottom})
                ->InitWithPicBook(CoveredBook(codes[i], 0.1 + 0.22 * i), 1, Type::reading, nullptr);
        Send(BrenvikEventName::BookItemShowQueuing, {{"bookCode", "QUEUED"}});
        Send(BrenvikEventName::Downloading, {{"code", "HALF"}, {"progress", "55"}});
        // The failed book first gets to 30%, so the error is drawn for a download already under
        // way and not for one that never began.
        Send(BrenvikEventName::Downloading, {{"code", "FAILED"}, {"progress", "30"}});
        Send(BrenvikEventName::BookItemDownloadError, {{"bookCode", "FAILED"}, {"msg", ""}});
        // The book is listed as on the device before its end is announced, so a tile that checks
        // the list while handling the event finds it.
        PutOnDevice("FINISHED");
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DownloadEnd,
                                                         std::make_shared<CommonStringDataEventParams>("FINISHED"));
        // Gives covers and finishing animations time to settle, so the snapshot does not catch
        // them halfway.
        Advance(2);
        Snapshot(std::string("my-books-tiles-") + language.suffix);
        ClassExtent::DeleteAllChild(board);
        // Without this, FINISHED would already be on the device when the next language's tile is
        // bound, and its download would no longer start from the same state.
        LoadBookDataMgr::Instance().DownloadBooks.clear();
        RunFrames(1);
    }
}

}  // namespace
