/*
 * Tests the collection card from its layout to its tap. The fixture records page-open events in a
 * list, builds entries and reads the cover's size. Most tests place a short card, bind an entry
 * with init and look at the cover, whose picture is either cached beforehand or arrives later
 * through the download event. The order matters: a cached picture shows during init, while a late
 * one shows only after an event reaches an active card.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ui/UILayoutConstants.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForCollection.h"
#include "reading/tiles/TileTestScene.h"

using namespace folimo;

namespace {

class CollectionCard : public test::TileTestScene {
protected:
    CollectionCard() {
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::OPEN_UI, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                // A payload of another type casts to null and is left out, so the size of the list
                // counts real page openings.
                if (auto open = std::dynamic_pointer_cast<const OpenUIEventParams>(p)) opened.push_back(open);
            }));
    }

    std::shared_ptr<CategoryPositionConten> Entry(std::string name, std::string cover) {
        auto entry = std::make_shared<CategoryPositionConten>();
        entry->name = std::move(name);
        entry->coverImg = std::move(cover);
        entry->styleType = 2;
        entry->pictureBookList.push_back(Book("CB1"));
        return entry;
    }
    BookItemForCollection* Short() { return Place<BookItemForCollection>(UILayoutConstants::ShortBookCollection); }
    static Vector2 CoverSize(const BookItemForCollection& card) { return card.cover->node()->rectTransform().rect().size(); }

    std::vector<std::shared_ptr<const OpenUIEventParams>> opened;
};

TEST_F(CollectionCard, EveryLayoutCarriesTheCardWithItsCoverAndTitle) {
    for (std::string_view path : {UILayoutConstants::LongBookCollection, UILayoutConstants::ShortBookCollection,
                                  UILayoutConstants::PhotoBookcompilationsItem}) {
        const Node* layout = Resources::LoadLayout(path);
        ASSERT_NE(layout, nullptr) << path << "\n" << log.All();
        // The card is looked up on the loaded layout itself, without placing it in a scene, so the
        // references checked here are the ones the layout stores.
        const auto* card = layout->GetComponent<BookItemForCollection>();
        ASSERT_NE(card, nullptr) << path;
        EXPECT_TRUE(card->cover && card->title && card->CoverRectTransform) << path;
        // CoverSize reads the cover image's own rectangle, so the size tests mean something only
        // if the card's separate reference points to that same rectangle.
        EXPECT_EQ(&card->cover->node()->rectTransform(), card->CoverRectTransform.get()) << path;
    }
}

struct FitCase {
    int width, height;
    Vector2 expected;
};
// Height is 222 times the picture's height over its width: 444x360 gives 180, 200x100 gives 111
// and 100x200 gives 444.
const FitCase kFitCases[] = {{444, 360, {222, 180}}, {200, 100, {222, 111}}, {100, 200, {222, 444}}};

// The width stays the layout's and the height follows the picture, from the size the
// layout gave: binding one card to other entries again never compounds.
TEST_F(CollectionCard, CoverKeepsThePicturesAspectFromTheLayoutsSize) {
    BookItemForCollection* card = Short();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(CoverSize(*card), (Vector2{222, 180}));
    // The second round starts with the cover at 222x444, left by the last case, and must still get
    // 180 for the first picture.
    for (int round = 0; round < 2; ++round)
        for (const FitCase& c : kFitCases) {
            const std::string url = "https://cdn.test/c" + std::to_string(c.width) + "x" + std::to_string(c.height);
            // The picture goes into the cache before init, since no download event follows in this
            // test to bring it later.
            CacheCover(url, c.width, c.height);
            card->init(Entry("Animals", url));
            EXPECT_EQ(CoverSize(*card), c.expected) << c.width << "x" << c.height << ", round " << round;
            EXPECT_EQ(card->cover->sprite(), LoadBookDataMgr::Instance().dicSprite[url]->sprite);
        }
    EXPECT_EQ(card->_itemOriginSize, (Vector2{222, 180}));
    EXPECT_EQ(card->title->text(), "Animals");
}

TEST_F(CollectionCard, WithoutACoverRectangleThePictureShowsAtTheLayoutsSize) {
    BookItemForCollection* card = Short();
    ASSERT_NE(card, nullptr);
    // The picture is 2:1, so any resizing would give a height of 111 instead of the layout's 180.
    card->CoverRectTransform = nullptr;
    CacheCover("https://cdn.test/wide", 200, 100);
    card->init(Entry("Wide", "https://cdn.test/wide"));
    EXPECT_EQ(CoverSize(*card), (Vector2{222, 180}));
    EXPECT_NE(card->cover->sprite(), nullptr);
}

TEST_F(CollectionCard, ACoverThatArrivesLaterRefreshesTheCardWhileItIsActive) {
    BookItemForCollection* card = Short();
    ASSERT_NE(card, nullptr);
    card->init(Entry("Later", "https://cdn.test/later"));
    EXPECT_EQ(card->cover->sprite(), nullptr);
    EXPECT_EQ(CoverSize(*card), (Vector2{222, 180}));

    // Hidden, it does not listen.
    card->node()->SetActive(false);
    ArriveCover("https://cdn.test/later", 200, 100);
    EXPECT_EQ(card->cover->sprite(), nullptr);

    // Shown again, any cover download refreshes it, its own among them.
    card->node()->SetActive(true);
    // The event is about a square picture, which would make the cover 222x222. The expected
    // 222x111 shows that the card looked up its own 200x100 picture, which arrived while it was
    // hidden.
    ArriveCover("https://cdn.test/other", 300, 300);
    EXPECT_NE(card->cover->sprite(), nullptr);
    EXPECT_EQ(CoverSize(*card), (Vector2{222, 111}));
}

TEST_F(CollectionCard, ATapOpensTheCollectionPageWithTheEntryItself) {
    BookItemForCollection* card = Short();
    ASSERT_NE(card, nullptr);
    const auto entry = Entry("Tap", "https://cdn.test/tap");
    card->init(entry);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*card->node()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->uiName, UILayoutConstants::ProjectSecondPageName);
    EXPECT_EQ(opened[0]->uiPath, UILayoutConstants::ProjectSecondPage);
    const auto* data = As<std::shared_ptr<CategoryPositionConten>>(opened[0]->data);
    ASSERT_NE(data, nullptr);
    // The pointers are compared, so a copy with equal fields would fail.
    EXPECT_EQ(data->get(), entry.get());
    EXPECT_EQ(Played("S1"), 0) << "the card plays no tap sound";
}

}  // namespace
