#pragma once

#include "folimo/BuildPaths.h"
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageData.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

namespace folimo::test {

using Pixel = std::array<int, 4>;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// The pixel at (x, y) counted from the lower-left corner, as screen points are.
inline Pixel ScreenPixel(const ImageData& frame, int x, int y) {
    const auto* p = &frame.rgba[(static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Pixels inside [x0, x1) x [y0, y1) (screen points) that differ from background.
inline int CountUnlike(const ImageData& frame, Pixel background, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += ScreenPixel(frame, x, y) != background;
    return n;
}

// Pixels inside [x0, x1) x [y0, y1) (screen points) of exactly that colour.
inline int CountLike(const ImageData& frame, Pixel colour, int x0, int y0, int x1, int y1) {
    return (x1 - x0) * (y1 - y0) - CountUnlike(frame, colour, x0, y0, x1, y1);
}

// The font from the default font setting.
inline std::shared_ptr<Font> DefaultFont() { return std::make_shared<Font>(Font{"Default", {}}); }

// A root canvas over the whole screen, without scaling: its units are screen pixels.
inline Node* MakeCanvas(std::string name, int sortingOrder = 0) {
    Node* n = Runtime::Require().Scene().CreateChild(std::move(name));
    n->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return n;
}

// A rectangle with its lower-left corner at (x, y) in its parent, which has its pivot at its lower-left corner.
inline Node* MakeBox(Node& parent, std::string name, double x, double y, double width, double height) {
    Node* n = parent.CreateChild(std::move(name));
    auto& rt = n->rectTransform();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({width, height});
    return n;
}

// Places a canvas's children from its lower-left corner, as MakeBox expects.
inline Node* MakeScreenCanvas(std::string name, int sortingOrder = 0) {
    Node* canvas = MakeCanvas(std::move(name), sortingOrder);
    Node* area = canvas->CreateChild("Area");
    auto& rt = area->rectTransform();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({0, 0});
    return area;
}

inline Image* AddImage(Node& n, Color color) {
    auto* image = n.AddComponent<Image>();
    image->color = color;
    return image;
}

inline Text* AddText(Node& n, const std::string& value, int size, Color color = Color::black()) {
    auto* text = n.AddComponent<Text>();
    text->SetFont(DefaultFont());
    text->fontSize = size;
    text->color = color;
    text->SetText(value);
    return text;
}

inline const ImageData& DrawScreen() { return Runtime::Require().Service<ScreenRenderer>().Draw(); }

// Keeps a drawn picture in the build folder for a look by eye.
inline void KeepSnapshot(const ImageData& frame, const std::string& name) {
    const auto folder = std::filesystem::path(FOLIMO_BINARY_DIR) / "render-snapshots";
    Files::CreateDirectories(folder);
    Files::WriteBytes(folder / (name + ".png"), EncodePng(frame));
}

// A TestApp on a small screen, so drawing stays quick under the sanitizers.
class RenderTest : public TestApp {
protected:
    RenderTest() { Screen::SetResolution(kWidth, kHeight); }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
};

}  // namespace folimo::test
