#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/image/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "reading/BookControllerApp.h"

namespace folimo {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << v.x << " x " << v.y; }
}  // namespace folimo

namespace folimo::test {

// A picture of w x h pixels that reads as a book cover: a sky, a sun and a hill, in
// colours chosen by hue (0 to 1).
inline std::shared_ptr<Sprite> CoverPicture(int w, int h, double hue = 0.1) {
    ImageData image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    const auto channel = [hue](double shift, double light) {
        return static_cast<std::uint8_t>(255 * std::clamp(light + 0.35 * std::cos(6.283 * (hue + shift)), 0.0, 1.0));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool sun = std::hypot(u - 0.72, (v - 0.28) * h / w) < 0.11;
            const bool hill = v > 0.68 - 0.12 * std::sin(3.2 * u + hue * 6);
            if (sun) {
                p[0] = 255, p[1] = 214, p[2] = 90;
            } else if (hill) {
                p[0] = channel(0.45, 0.35), p[1] = channel(0.2, 0.62), p[2] = channel(0.7, 0.35);
            } else {
                p[0] = channel(0.0, 0.7 - 0.2 * v), p[1] = channel(0.66, 0.72 - 0.1 * v), p[2] = channel(0.33, 0.82);
            }
            p[3] = 255;
        }
    return Sprite::Create(Texture2D::Create(std::move(image)));
}

// The app's scene with the controller's doubles, a screen-space canvas that tiles are
// placed on, and a record of the sounds played.
class TileTestScene : public BookControllerApp {
protected:
    TileTestScene() {
        Screen::SetResolution(960, 540);
        audio = &rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>());
        board = rt().Scene().CreateChild("TileBoard");
        board->AddComponent<Canvas>()->sortingOrder = 100;  // under the panels the tiles open
        board->AddComponent<CanvasScaler>();
        board->AddComponent<GraphicRaycaster>();
        AddImage(*board, Color{0.96, 0.93, 0.87, 1});
    }

    // A copy of the tile layout at path, placed on the board at (x, y).
    template <class T>
    T* Place(std::string_view path, Vector2 at = {0, 0}) {
        const Node* layout = Resources::LoadLayout(path);
        EXPECT_NE(layout, nullptr) << path << "\n" << log.All();
        if (!layout) return nullptr;
        Node* placed = Node::Instantiate(*layout, board);
        placed->rectTransform().SetAnchoredPosition(at);
        return placed->GetComponent<T>();
    }

    // A cover the cover queue has already loaded.
    static void CacheCover(const std::string& url, int w, int h, double hue = 0.1) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = CoverPicture(w, h, hue);
        LoadBookDataMgr::Instance().dicSprite[url] = std::move(icon);
    }
    // A cover arriving from the cover queue, as its download sends it.
    static void ArriveCover(const std::string& url, int w, int h) {
        auto params = std::make_shared<IconDownLoadOverParams>();
        params->bookIcon = std::make_shared<BookIcon>(url);
        params->bookIcon->sprite = CoverPicture(w, h);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, std::move(params));
    }
    // The book as the download list records it once it is on the device.
    static void PutOnDevice(const std::string& code) {
        LoadBookDataMgr::Instance().DownloadBooks.push_back(DownLoadBook{std::nullopt, code, code, std::nullopt, false});
    }

    // How often a clip whose path ends with name was started.
    long Played(std::string_view name) const {
        return std::count_if(audio->played().begin(), audio->played().end(),
                             [name](const RecordingAudioOutput::Played& p) { return p.clip.ends_with(name); });
    }

    // Draws the screen once covers have faded in, and keeps it under name.
    void Snapshot(const std::string& name) {
        Advance(LoadBookDataMgr::kFadeInSeconds + 0.1);
        KeepSnapshot(DrawScreen(), name);
    }

    RecordingAudioOutput* audio = nullptr;
    Node* board = nullptr;  // the canvas the tiles are placed on
};

}  // namespace folimo::test
