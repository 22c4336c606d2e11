#pragma once

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "TileTestScene.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

// Single-book tiles placed side by side on the tile board, on Wi-Fi unless a test says otherwise.
class BookTileApp : public TileTestScene {
protected:
    BookTileApp() {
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

    // The next tile along the board, bound to book on pageName.
    BookItemForSingle* PlaceTile(std::string_view layout, const std::shared_ptr<PictureBooks>& book,
                                 const std::string& pageName = "Home Page") {
        auto* tile = Place<BookItemForSingle>(layout, {-405.0 + 270.0 * placed++, 0});
        if (!tile) return nullptr;
        tile->Init(book);
        tile->SetPage(pageName);
        return tile;
    }

    static OverlayView Overlay(const BookItemForSingle& tile) {
        return {tile.grayCover->activeSelf(), tile.progerss->text(), tile.progerss->fontSize, tile.loadImage->fillAmount()};
    }
    static std::string Playing(const Ref<SkeletonGraphic>& skeleton) {
        const auto track = skeleton ? skeleton->animationState().GetCurrent(0) : nullptr;
        return track ? track->animationName : "";
    }

    int placed = 0;
    int opened = 0;  // books the open rules opened ("FeedToRead")
};

}  // namespace folimo::test
