/*
 * Checks the path between screen, world and local coordinates, the scaling of the canvas to the
 * screen, and the touches and keys a component can poll. The coordinate tests set a resolution
 * first and compute by hand what it should give. The input tests put a recorder in the scene that
 * copies the polled state in every Update, then feed it taps or raw queued touches and look at its
 * frames one by one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// Records the polled touches of every frame.
class TouchRecorder : public Component {
public:
    // One entry per frame, empty when no finger is down, so an index here is a frame number since
    // the last clear.
    std::vector<std::vector<Touch>> frames;
    bool backSeen = false;

protected:
    void Update() override {
        std::vector<Touch> now;
        for (int i = 0; i < Input::touchCount(); ++i) now.push_back(Input::GetTouch(i));
        frames.push_back(now);
        // Latched, so a key press seen in one frame can still be checked after later frames.
        backSeen = backSeen || Input::GetKeyDown(KeyCode::Escape);
    }
};

class UiCamera : public test::TestApp {};
}  // namespace

TEST_F(UiCamera, AScreenPointTurnedIntoALocalPointAndBackLandsWhereItStarted) {
    Screen::SetResolution(2160, 1080);
    Node* cameraNode = rt().Scene().CreateChild("Camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    // The camera's offset and the panel's uneven scale and 30 degree turn make sure that a
    // transform left out in either direction shows up as a difference.
    cameraNode->rectTransform().SetAnchoredPosition({3, -2});
    Node* canvas = test::MakeRootCanvas();
    canvas->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    Node* panel = test::MakeRect(*canvas, "Panel", {300, 200}, {-250, 120});
    panel->rectTransform().SetLocalScale({1.5, 0.5, 1});
    panel->rectTransform().SetLocalEulerAngles({0, 0, 30});
    ASSERT_EQ(Camera::main(), camera);

    const Vector2 points[] = {{0, 0}, {1080, 540}, {400.5, 977}, {2159, 3}};
    for (Vector2 screen : points) {
        Vector2 local;
        ASSERT_TRUE(Camera::ScreenPointToLocalPointInRectangle(panel->rectTransform(), screen, camera, local));
        const Vector2 world = panel->rectTransform().LocalToWorld().Apply(local);
        const Vector2 back = camera->WorldToScreenPoint(Vector3(world)).xy();
        EXPECT_NEAR(back.x, screen.x, 1e-6) << screen.x << "," << screen.y;
        EXPECT_NEAR(back.y, screen.y, 1e-6) << screen.x << "," << screen.y;
    }
    // The panel's centre is where the tap helper presses.
    Vector2 centre;
    ASSERT_TRUE(Camera::ScreenPointToLocalPointInRectangle(panel->rectTransform(), ui::ScreenCenter(*panel), camera, centre));
    // The panel's local origin is at its centre, so the centre of the screen shape must map back
    // to (0, 0).
    EXPECT_NEAR(centre.x, 0, 1e-6);
    EXPECT_NEAR(centre.y, 0, 1e-6);
}

TEST_F(UiCamera, AReferenceLayoutScalesToTheScreenByHeight) {
    Screen::SetResolution(2160, 1080);
    Node* canvas = test::MakeRootCanvas();
    EXPECT_DOUBLE_EQ(canvas->rectTransform().rect().width, 2160);
    Screen::SetResolution(1280, 720);
    EXPECT_DOUBLE_EQ(canvas->rectTransform().rect().height, 1080);
    // The reference height is 1080, so the scale is 720 / 1080 = 2/3 and the width becomes 1280 /
    // (2/3) = 1920.
    EXPECT_DOUBLE_EQ(canvas->rectTransform().rect().width, 1920);
    Node* corner = test::MakeRect(*canvas, "Corner", {100, 100});
    corner->rectTransform().SetAnchorMin({1, 1});
    corner->rectTransform().SetAnchorMax({1, 1});
    // With anchors and pivot all at (1, 1), the top right corner of the rect sits on that of the
    // canvas.
    corner->rectTransform().SetPivot({1, 1});
    const auto corners = corner->rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 1280, 1e-9);
    EXPECT_NEAR(corners[2].y, 720, 1e-9);
    // Corner 0 is the bottom left and corner 2 the top right; 100 units shrink to 66.67 pixels, so
    // the left edge is near 1213.33.
    EXPECT_NEAR(corners[0].x, 1280 - 100 * 720.0 / 1080, 1e-9);
}

TEST_F(UiCamera, PolledInputSeesATapBeganAndEndedInConsecutiveFrames) {
    auto* recorder = rt().Scene().CreateChild("Recorder")->AddComponent<TouchRecorder>();
    RunFrames(1);
    // Drops the frame before the tap, so that index 0 is the frame in which the touch begins.
    recorder->frames.clear();
    ui::TapAt({100, 200});
    RunFrames(1);
    // The tap itself takes two frames, Began and Ended; the third is the extra one, in which the
    // touch is gone.
    ASSERT_EQ(recorder->frames.size(), 3u);
    ASSERT_EQ(recorder->frames[0].size(), 1u);
    EXPECT_EQ(recorder->frames[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder->frames[0][0].position, (Vector2{100, 200}));
    ASSERT_EQ(recorder->frames[1].size(), 1u);
    EXPECT_EQ(recorder->frames[1][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(recorder->frames[2].empty());

    // The back button arrives as the Escape key.
    ui::PressBack();
    EXPECT_TRUE(recorder->backSeen);
}

TEST_F(UiCamera, WithMultiTouchOffASecondFingerIsIgnored) {
    auto* recorder = rt().Scene().CreateChild("Recorder")->AddComponent<TouchRecorder>();
    auto& events = EventSystem::current();
    for (bool multi : {true, false}) {
        Input::SetMultiTouchEnabled(multi);
        recorder->frames.clear();
        events.QueueTouch(1, TouchPhase::Began, {10, 10});
        // Both fingers go down before the same frame, so a single recorded frame shows how many
        // were let in.
        events.QueueTouch(2, TouchPhase::Began, {500, 500});
        RunFrames(1);
        ASSERT_EQ(recorder->frames.size(), 1u);
        EXPECT_EQ(recorder->frames[0].size(), multi ? 2u : 1u) << multi;
        events.QueueTouch(1, TouchPhase::Ended, {10, 10});
        events.QueueTouch(2, TouchPhase::Ended, {500, 500});
        // One frame delivers the Ended touches and another passes with none, so the next round
        // starts with no finger down.
        RunFrames(2);
    }
}
