/*
 * Measures the time one full frame of a fixed, busy screen takes to draw. BuildScreen fills the
 * runtime's scene with Box nodes that carry Picture sprites, flat colours and texts. The benchmark
 * then draws that same unchanged scene over and over, with the building and the first draw kept
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using namespace folimo;

namespace {
// Pushes four bytes a pixel, row by row, with the alpha last. Where x + y is a multiple of 7 the
// alpha is 128, so the picture has see-through diagonals to blend. At size 64, x = 63 gives red 63
// * 255 / 64 = 251.
std::shared_ptr<Sprite> Picture(int size) {
    ImageData image{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int v : {x * 255 / size, y * 255 / size, 128, (x + y) % 7 == 0 ? 128 : 255})
                image.rgba.push_back(static_cast<std::uint8_t>(v));
    return Sprite::Create(Texture2D::Create(std::move(image)));
}

// Both anchors and the pivot sit at (0, 0), so x and y are the offset from the parent's corner and
// w and h are the plain size.
Node* Box(Node& parent, const std::string& name, double x, double y, double w, double h) {
    Node* n = parent.CreateChild(name);
    auto& rt = n->rectTransform();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({w, h});
    return n;
}

// A full-screen picture, 200 images (sprites and flat colours, some see-through) and 100 texts
// of Latin and Chinese letters on a 1920 x 1080 screen.
void BuildScreen(Runtime& rt) {
    Screen::SetResolution(1920, 1080);
    Node* canvas = rt.Scene().CreateChild("Canvas");
    canvas->AddComponent<Canvas>();
    Node* area = Box(*canvas, "Area", -960, -540, 1920, 1080);
    area->AddComponent<Image>()->SetSprite(Picture(256));
    const auto icon = Picture(64);
    for (int i = 0; i < 200; ++i) {
        // Twenty columns of ten rows: image 57 is in column 17, row 2, at (1632, 200).
        auto* image = Box(*area, "Image" + std::to_string(i), (i % 20) * 96, (i / 20) * 100, 90, 90)->AddComponent<Image>();
        if (i % 2 == 0) image->SetSprite(icon);
        image->color = i % 5 == 0 ? Color{1, 1, 1, 0.6} : Color{0.9, 0.8, 1, 1};
    }
    const auto font = std::make_shared<Font>(Font{"Default", {}});
    for (int i = 0; i < 100; ++i) {
        auto* text = Box(*area, "Text" + std::to_string(i), (i % 10) * 192, (i / 10) * 100 + 50, 180, 40)->AddComponent<Text>();
        text->SetFont(font);
        text->fontSize = 24;
        text->color = Color::black();
        text->SetText("Book " + std::to_string(i) + " 绘本故事");
    }
}

void BM_DrawFrame1080p(benchmark::State& state) {
    Runtime rt(RuntimeOptions::ForTests(std::filesystem::temp_directory_path() / "folimo-bench-render"));
    rt.SetLogSink([](LogLevel, std::string_view) {});
    BuildScreen(rt);
    auto& renderer = rt.Service<ScreenRenderer>();
    renderer.Draw();  // the glyphs are cached from the first frame on
    // DoNotOptimize keeps the compiler from dropping a frame nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw().rgba.data());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrame1080p)->Unit(benchmark::kMillisecond);
}  // namespace
