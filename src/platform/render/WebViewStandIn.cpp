#include <algorithm>

#include "platform/render/GraphicDrawing.h"
#include "platform/render/TextLayout.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Font.h"
#include "platform/webview/WebPage.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewService.h"

namespace folimo {

void DrawWebViewStandIns(ImageData& frame, FontLibrary& fonts) {
    auto* service = Runtime::Require().FindService<WebViewService>();
    if (!service) return;
    const ClipRegion screen(frame.width, frame.height);
    // Web views lie over the whole interface; screen points count from the lower-left corner.
    const Affine2D toPixels{1, 0, 0, -1, 0, static_cast<double>(frame.height)};
    const GraphicTarget target{frame, screen, toPixels, Color::white()};
    constexpr int kTextSize = 14;
    constexpr double kMargin = 8;
    for (const WebView* view : service->views()) {
        if (!view->drawn() || !view->page() || view->page()->drawsItself()) continue;
        const WebViewFrame f = view->displayedFrame();
        // The view's y is measured from the top, so it is turned round here: with a frame 1000
        // high, y 100 and height 300, the rect starts at 600, and toPixels maps it back to rows
        // 100 to 400.
        const Rect r{static_cast<double>(f.x), static_cast<double>(frame.height - f.y - f.height),
                     static_cast<double>(f.width), static_cast<double>(f.height)};
        const double alpha = view->displayedAlpha();
        if (const ImageData* picture = view->page()->picture(); picture && picture->IsValid()) {
            Paint p = Paint::Flat(Rgba8::From(Color::white(), alpha));
            p.texture = picture;
            p.texels = {0, 0, static_cast<double>(picture->width), static_cast<double>(picture->height)};
            p.texelFromLocal = MapOntoTexels(r, p.texels);
            FillQuad(frame, {r, toPixels}, screen, p);
            continue;
        }
        FillQuad(frame, {r, toPixels}, screen, Paint::Flat(Rgba8::From(Color::white(), alpha)));

        TextLayoutRequest req;
        req.face = fonts.FaceFor(Font{});
        req.runs = {TextRun{view->url(), Color{0.55, 0.55, 0.55, alpha}, kTextSize, false, false, {}, {}}};
        req.baseSize = kTextSize;
        // A view narrower than both margins gets width zero, not a negative one.
        req.width = std::max(0.0, r.width - 2 * kMargin);
        req.height = std::max(0.0, r.height - 2 * kMargin);
        req.alignment = TextAnchor::UpperLeft;
        req.truncate = true;
        const Rect box{r.x + kMargin, r.y + kMargin, req.width, req.height};
        DrawTextLayout(LayOutText(fonts, req), fonts, box, target);
    }
}

}  // namespace folimo
