/*
 * Builds small canvas scenes with the shared render helpers, draws them and compares single pixels
 * with colours worked out by hand. This pins down which canvas covers which, how masks cut their
 * children and how canvas groups pass alpha down the tree. The screen is 320 x 240 and points
 * count from its lower-left corner in whole pixels, so a box's numbers can be set directly against
 * the probe points. The tests that loop over cases empty the scene first, since leftover canvases
 * would draw into the next picture.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace folimo {
namespace {

using test::kBlack;
using test::kBlue;
using test::kWhite;
using test::ScreenPixel;

// Image colours run from 0 to 1 and drawn pixels are compared as 0 to 255, so kGreen must come out
// as kGreenPixel and kBlueColor as kBlue.
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};
constexpr test::Pixel kGreenPixel{0, 255, 0, 255};

class RenderOrder : public test::RenderTest {};

// The first panel covers x and y from 0 to 200, the second x 100 to 300 and y 100 to 220. Point
// (150, 150) lies in both and shows which is on top; (50, 50) and (250, 200) lie in one panel each
// and show that the covered canvas is still drawn.
TEST_F(RenderOrder, AHigherSortingOrderCoversALowerOneWhereTheyOverlap) {
    struct Case {
        const char* what;
        int first, second;  // sorting orders, in hierarchy order
        bool nested;        // the second is a layer inside the first canvas, sorting on its own
        test::Pixel overlap;
    };
    const Case cases[] = {
        {"higher root canvas first in the hierarchy", 5, 1, false, kGreenPixel},
        {"higher root canvas last in the hierarchy", 1, 5, false, kBlue},
        {"equal orders: the later one is on top", 3, 3, false, kBlue},
        {"a nested panel with its own higher sorting", 1, 9, true, kBlue},
        {"a nested panel with its own lower sorting", 9, 1, true, kGreenPixel},
    };
    for (const auto& c : cases) {
        // Destroy detaches a node at once but frees it at the end of a frame, so a frame runs
        // before the next scene is built.
        for (Node* n : rt().Scene().Children()) Node::Destroy(n);
        RunFrames(1);
        Node* first = test::MakeScreenCanvas("First", c.first);
        test::AddImage(*test::MakeBox(*first, "Panel", 0, 0, 200, 200), kGreen);
        Node* second = nullptr;
        if (c.nested) {
            Node* layer = first->CreateChild("Layer");
            auto* canvas = layer->AddComponent<Canvas>();
            // Without this the layer's sortingOrder would not count on its own and the nested
            // cases could not differ.
            canvas->overrideSorting = true;
            canvas->sortingOrder = c.second;
            second = layer;
            // Stretches the layer over its parent with a lower-left pivot, as MakeBox needs, so
            // the second panel lands on the same pixels as in the root canvas cases.
            layer->rectTransform().SetAnchorMin({0, 0});
            layer->rectTransform().SetAnchorMax({1, 1});
            layer->rectTransform().SetSizeDelta({0, 0});
            layer->rectTransform().SetPivot({0, 0});
        } else {
            second = test::MakeScreenCanvas("Second", c.second);
        }
        test::AddImage(*test::MakeBox(*second, "Panel", 100, 100, 200, 120), kBlueColor);
        const ImageData& frame = test::DrawScreen();
        EXPECT_EQ(ScreenPixel(frame, 150, 150), c.overlap) << c.what;
        EXPECT_EQ(ScreenPixel(frame, 50, 50), kGreenPixel) << c.what << ": the first alone";
        EXPECT_EQ(ScreenPixel(frame, 250, 200), kBlue) << c.what << ": the second alone";
    }
}

// The viewport spans x 100 to 200 and y 80 to 140; unclipped, the content would span x 50 to 350
// and y 90 to 190. What remains is x 100 to 200 by y 90 to 140, above a 10 px strip where the
// viewport's own image can show.
TEST_F(RenderOrder, AMaskClipsAChildThatOverflowsIt) {
    struct Case {
        const char* what;
        bool rectMask;
        // Also picks the expected colour of the strip. For RectMask2D it is not passed on; true
        // just says that the white image stays visible.
        bool showMaskGraphic;
    };
    for (const Case c : {Case{"RectMask2D", true, true}, Case{"Mask", false, true}, Case{"Mask, graphic hidden", false, false}}) {
        for (Node* n : rt().Scene().Children()) Node::Destroy(n);
        RunFrames(1);
        Node* area = test::MakeScreenCanvas("Canvas");
        Node* viewport = test::MakeBox(*area, "Viewport", 100, 80, 100, 60);
        test::AddImage(*viewport, Color::white());
        if (c.rectMask)
            viewport->AddComponent<RectMask2D>();
        else
            viewport->AddComponent<Mask>()->showMaskGraphic = c.showMaskGraphic;
        // Overflows the viewport on every side, and leaves a white margin inside it.
        test::AddImage(*test::MakeBox(*viewport, "Content", -50, 10, 300, 100), kBlueColor);
        const ImageData& frame = test::DrawScreen();
        EXPECT_EQ(ScreenPixel(frame, 150, 120), kBlue) << c.what << ": inside";
        EXPECT_EQ(ScreenPixel(frame, 101, 81), c.showMaskGraphic ? kWhite : kBlack) << c.what << ": the mask's own graphic";
        for (auto [x, y] : {std::pair{90, 120}, {210, 120}, {150, 145}, {150, 75}})
            EXPECT_EQ(ScreenPixel(frame, x, y), kBlack) << c.what << ": outside at " << x << "," << y;
        // An exact count catches a clip edge that is one pixel off, which the probes, 5 to 10 px
        // away from the edges, would miss.
        EXPECT_EQ(test::CountLike(frame, kBlue, 0, 0, kWidth, kHeight), 100 * 50) << c.what;
    }
}

// Group alphas multiply on the way down. Half gives 255 * 0.5 = 127.5, drawn as 128; Quarter ends
// at 0.5 * 0.5 = 0.25, and 0.25 * 255 + 0.75 * 128 = 159.75, drawn as 160.
TEST_F(RenderOrder, CanvasGroupsFadeWhatIsBelowThemAndDisabledControlsAreDimmed) {
    Node* area = test::MakeScreenCanvas("Canvas");
    Node* half = test::MakeBox(*area, "Half", 0, 0, 100, 100);
    half->AddComponent<CanvasGroup>()->alpha = 0.5;
    test::AddImage(*test::MakeBox(*half, "Inner", 0, 0, 100, 100), Color::white());
    Node* quarter = test::MakeBox(*half, "Quarter", 0, 0, 50, 50);
    quarter->AddComponent<CanvasGroup>()->alpha = 0.5;
    test::AddImage(*test::MakeBox(*quarter, "Inner", 0, 0, 50, 50), Color::white());
    Node* reset = test::MakeBox(*half, "Own", 60, 60, 40, 40);
    auto* own = reset->AddComponent<CanvasGroup>();
    // Cuts the chain to Half; with the inherited 0.5 the probe at (80, 80) would be grey.
    own->ignoreParentGroups = true;
    test::AddImage(*reset, Color::white());
    Node* hidden = test::MakeBox(*area, "Hidden", 200, 0, 50, 50);
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    test::AddImage(*hidden, Color::white());
    Node* button = test::MakeBox(*area, "Button", 200, 100, 50, 50);
    auto* b = button->AddComponent<Button>();
    // The disabled look is applied to targetGraphic, so the image must be linked to the button. No
    // colours are set here, so the expected 100 rests on Button's defaults.
    b->targetGraphic = test::AddImage(*button, Color::white());
    b->SetInteractable(false);

    const ImageData& frame = test::DrawScreen();
    EXPECT_EQ(ScreenPixel(frame, 75, 25), (test::Pixel{128, 128, 128, 255})) << "white at half over black";
    // The quarter group draws over the half-faded image below it: 0.25 of white over 128.
    EXPECT_EQ(ScreenPixel(frame, 25, 25), (test::Pixel{160, 160, 160, 255}));
    EXPECT_EQ(ScreenPixel(frame, 80, 80), kWhite) << "a group that ignores its parents";
    EXPECT_EQ(ScreenPixel(frame, 225, 25), kBlack) << "alpha 0 draws nothing";
    EXPECT_EQ(ScreenPixel(frame, 225, 125), (test::Pixel{100, 100, 100, 255})) << "a disabled button's graphic";
}

}  // namespace
}  // namespace folimo
