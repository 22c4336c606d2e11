/*
 * Plays named animations on tracks and places a node on a bone. The fixture parses a small
 * skeleton from text, puts it on a canvas and writes each start, complete, end and event to one
 * trace, so a case can compare the order across the four kinds. Listeners run while frames advance
 * or inside the call that changes a track, so some traces are checked without a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonGraphic.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// The expected times follow from these values: walk lasts 2 s with its step at 0.5 s, and wave
// lasts 1 s without events.
constexpr const char* kSkeleton = R"({
  "animations": {
    "walk": {"duration": 2, "events": [{"name": "step", "time": 0.5}]},
    "wave": {"duration": 1}
  },
  "bones": {"hand": {"x": 40, "y": 30, "rotation": 15, "scaleX": 2, "scaleY": 2}}
})";

class Skeletons : public test::TestApp {
protected:
    Skeletons() {
        std::string error;
        auto data = SkeletonData::Parse(kSkeleton, "hero", error);
        EXPECT_TRUE(data) << error;
        canvas = test::MakeRootCanvas();
        skeleton = test::MakeRect(*canvas, "Hero", {200, 200})->AddComponent<SkeletonGraphic>();
        skeleton->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(*data)));
        auto& state = skeleton->animationState();
        state.Start.AddListener([this](TrackEntry& e) { trace.push_back("start " + e.animationName); });
        state.Complete.AddListener([this](TrackEntry& e) { trace.push_back("complete " + e.animationName); });
        state.End.AddListener([this](TrackEntry& e) { trace.push_back("end " + e.animationName); });
        state.Event.AddListener([this](TrackEntry&, const std::string& name) { trace.push_back("event " + name); });
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }

    Node* canvas = nullptr;
    SkeletonGraphic* skeleton = nullptr;
    std::vector<std::string> trace;
};
}  // namespace

TEST_F(Skeletons, ASingleAnimationCompletesOnceAtItsEnd) {
    skeleton->animationState().SetAnimation(0, "walk", false);
    // One frame short of the 2 s of walk, so the completion has to come with the very next frame.
    Advance(1.9, 0.1);
    EXPECT_EQ(Count("complete walk"), 0);
    Advance(0.1, 0.1);
    EXPECT_EQ(Count("complete walk"), 1);
    Advance(5, 0.1);
    // There is no end line: a finished animation that does not loop stays on its track, and five
    // more seconds do not complete it again.
    EXPECT_EQ(trace, (std::vector<std::string>{"start walk", "event step", "complete walk"}));
}

TEST_F(Skeletons, ALoopingAnimationCompletesAtTheEndOfEveryLoop) {
    skeleton->animationState().SetAnimation(0, "walk", true);
    const struct {
        double until;
        int completes;
    } steps[] = {{1.9, 0}, {2.0, 1}, {3.9, 1}, {4.0, 2}, {6.0, 3}};
    // The time reached so far. Each row gives a time since the start, so only the difference is
    // run: from 2.0 to 3.9 that is 1.9 s.
    double now = 0;
    for (const auto& s : steps) {
        Advance(s.until - now, 0.1);
        now = s.until;
        EXPECT_EQ(Count("complete walk"), s.completes) << "at " << s.until << " s";
    }
    // Once per loop, at 0.5, 2.5 and 4.5 s.
    EXPECT_EQ(Count("event step"), 3);
}

TEST_F(Skeletons, AnUnknownAnimationIsReportedAsMissingAndPlaysNothing) {
    skeleton->animationState().SetAnimation(0, "wave", true);
    // An unknown name returns nullptr and must leave the track alone, so the looping wave is still
    // current afterwards.
    EXPECT_EQ(skeleton->animationState().SetAnimation(0, "dance", false), nullptr);
    EXPECT_TRUE(log.Contains("animation not found: dance"));
    EXPECT_EQ(skeleton->animationState().GetCurrent(0)->animationName, "wave") << "the track keeps what it played";
    EXPECT_EQ(skeleton->skeletonData()->FindAnimation("dance"), nullptr);
}

TEST_F(Skeletons, QueuedEmptiedAndClearedTracksReportTheirEnds) {
    auto& state = skeleton->animationState();
    state.SetAnimation(0, "wave", false);
    // With a delay of 0, walk starts when wave has played its 1 s. The old animation reports its
    // end before the new one reports its start.
    state.AddAnimation(0, "walk", false, 0);
    Advance(1, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"start wave", "complete wave", "end wave", "start walk"}));
    trace.clear();
    // The empty animation takes the track like any other, so walk ends and a start is reported
    // under the name <empty>, both inside this call.
    state.SetEmptyAnimation(0, 0.2);
    EXPECT_EQ(trace, (std::vector<std::string>{"end walk", "start <empty>"}));
    trace.clear();
    state.SetAnimation(1, "wave", true);
    // Clearing a track ends its animation with no start after it and leaves no current entry.
    state.ClearTrack(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"start wave", "end wave"}));
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST_F(Skeletons, TimeScalesAndAnInactiveNodeHoldTheClock) {
    // At double speed, 1 s of frames plays all 2 s of walk.
    skeleton->timeScale = 2;
    skeleton->animationState().SetAnimation(0, "walk", false);
    Advance(1, 0.1);
    EXPECT_EQ(Count("complete walk"), 1);
    skeleton->animationState().SetAnimation(0, "walk", false);
    // The 3 s that follow would be more than enough to complete walk a second time; the count
    // stays at 1 because an inactive node does not advance its tracks.
    skeleton->node()->SetActive(false);
    Advance(3, 0.1);
    EXPECT_EQ(Count("complete walk"), 1);
}

TEST_F(Skeletons, ABoneFollowerSitsOnItsBone) {
    // The bone lies at 40, 30 from the skeleton, so the follower is expected at 100 + 40 = 140 and
    // 50 + 30 = 80. Rotation and scale are the bone's own, 15 and 2.
    skeleton->node()->rectTransform().SetAnchoredPosition({100, 50});
    Node* follower = test::MakeRect(*canvas, "boneFollow", {10, 10});
    auto* bone = follower->AddComponent<BoneFollower>();
    bone->skeletonGraphic = skeleton;
    bone->boneName = "hand";
    bone->followLocalScale = true;
    RunFrames(1);
    EXPECT_NEAR(follower->rectTransform().anchoredPosition().x, 140, 1e-9);
    EXPECT_NEAR(follower->rectTransform().anchoredPosition().y, 80, 1e-9);
    EXPECT_DOUBLE_EQ(follower->rectTransform().localEulerAngles().z, 15);
    EXPECT_DOUBLE_EQ(follower->rectTransform().localScale().x, 2);
    // The skeleton has no such bone, and Follow reports that by returning false.
    bone->boneName = "tail";
    EXPECT_FALSE(bone->Follow());
}
