#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "../BookControllerApp.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/records/DownLoadBook.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/device/DeviceInfo.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reading/tiles/BookItemForSingle.h"

namespace folimo::test {

// What a tile's download overlay shows.
struct OverlayView {
    bool shown = false;
    std::string text;
    int fontSize = 0;
    double fill = 0;
    // The fill comes from a float percentage.
    friend bool operator==(const OverlayView& a, const OverlayView& b) {
        return a.shown == b.shown && a.text == b.text && a.fontSize == b.fontSize && std::abs(a.fill - b.fill) < 1e-6;
    }
};
inline void PrintTo(const OverlayView& v, std::ostream* os) {
    *os << (v.shown ? "on" : "off") << " \"" << v.text << "\" " << v.fontSize << " " << v.fill;
}

// The app's scene with a page canvas on which tiles are placed from their shipped layouts,
// side by side, and the sounds that played recorded.
class BookTileApp : public BookControllerApp {
protected:
    BookTileApp() {
        audio = &rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>());
        page = rt().Scene().CreateChild("TilePage");
        page->AddComponent<Canvas>();
        page->AddComponent<GraphicRaycaster>();
        auto& rect = page->rectTransform();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::FeedToRead, BrenvikEventHandle::Anonymous([this](const EventParamsPtr&) { ++opened; }));
    }

    void SetReachability(NetworkReachability r) { rt().Service<DeviceInfo>().SetInternetReachability(r); }

    // A Mirel book (unless said otherwise) with both cover addresses.
    std::shared_ptr<PictureBooks> TileBook(const std::string& code, int bookType = PictureBooks::BOOK_TYPE_MIREL) {
        auto book = Book(code, bookType);
        book->bookName = "小熊的伞 " + code;
        book->coverUrl = "https://covers.test/plain/" + code + ".png";
        book->customCoverUrl = "https://covers.test/card/" + code + ".png";
        return book;
    }
    static void MarkDownloaded(const std::shared_ptr<PictureBooks>& book) {
        LoadBookDataMgr::Instance().DownloadBooks.push_back(
            DownLoadBook{book->coverUrl, book->bookCode, book->bookName, std::nullopt, book->free});
    }

    // The next tile along the page, bound to book.
    BookItemForSingle* Place(std::string_view layout, const std::shared_ptr<PictureBooks>& book,
                             const std::string& pageName = "Home Page") {
        auto* tile = ResourcesMgr::Instance().CreateItem<BookItemForSingle>(layout);
        if (!tile) {
            ADD_FAILURE() << "no tile at " << layout << ": " << log.All();
            return nullptr;
        }
        tile->node()->SetParent(page, false);
        auto& rect = tile->node()->rectTransform();
        rect.SetAnchoredPosition({-405.0 + 270.0 * placed++, 0});
        tile->Init(book);
        tile->SetPage(pageName);
        return tile;
    }

    static OverlayView Overlay(const BookItemForSingle& tile) {
        return {tile.grayCover->activeSelf(), tile.progerss->text(), tile.progerss->fontSize, tile.loadImage->fillAmount()};
    }
    std::size_t Played(std::string_view clip) const {
        std::size_t n = 0;
        for (const auto& p : audio->played()) n += p.clip.ends_with(clip);
        return n;
    }
    static std::string Playing(const Ref<SkeletonGraphic>& skeleton) {
        const auto track = skeleton ? skeleton->animationState().GetCurrent(0) : nullptr;
        return track ? track->animationName : "";
    }

    RecordingAudioOutput* audio = nullptr;
    Node* page = nullptr;
    int placed = 0;
    int opened = 0;  // books the open rules opened ("FeedToRead")
};

}  // namespace folimo::test
