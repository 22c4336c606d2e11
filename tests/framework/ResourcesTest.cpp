/*
 * Covers three resource helpers on fixture assets: filling a list from a template, playing
 * skeleton animations with a completion callback, and loading panel layouts as templates or as
 * scene items. Time moves only through Advance, so the animation cases can check the moments just
 * before and after an animation ends. Failures are observed through null results, log lines and a
 * completion that still runs.
 */
#include "folimo/BuildPaths.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiProbePanel.h"
#include "framework/resources/AnimationManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "support/TestApp.h"

namespace folimo {

// An item of a list built by CreatBook.
class BookProbe : public Component {};
FOLIMO_REGISTER_COMPONENT(BookProbe);

namespace {
using test::kProbePath;
using test::ProbePanel;

class ResourcesTest : public test::TestApp {
protected:
    // Loads assets from the test fixtures, where the probe panel's layout is found.
    ResourcesTest() : TestApp(FOLIMO_TEST_FIXTURES) {}

    bool LoggedError(std::string_view text) {
        const auto errors = log.Errors();
        return std::any_of(errors.begin(), errors.end(), [&](const auto& e) { return e.find(text) != std::string::npos; });
    }

    // A skeleton with a one-second "idle" and a half-second "wave".
    SkeletonGraphic* MakeSkeleton() {
        auto data = std::make_shared<SkeletonData>();
        data->name = "Hero";
        data->animations.emplace("idle", SkeletonData::Animation{"idle", 1.0, {}});
        data->animations.emplace("wave", SkeletonData::Animation{"wave", 0.5, {}});
        auto* element = rt().Scene().CreateChild("Hero")->AddComponent<SkeletonGraphic>();
        // The data has to be set before playing, since animations are looked up in it by name.
        element->SetSkeletonData(data);
        return element;
    }
};

TEST_F(ResourcesTest, CreatBookReusesChildrenInOrderAndCopiesTheTemplateForTheRest) {
    struct Case {
        int children, num;
    };
    // With 5 children and 3 asked, the first three are reused, the last two are switched off and
    // the count stays 5. With 2 children and 4 asked, two copies are added. The other rows cover
    // an exact fit and an empty parent.
    const Case cases[] = {{5, 3}, {2, 4}, {3, 3}, {0, 2}};
    Node templateNode("Template");
    templateNode.AddComponent<BookProbe>();
    // A scale other than 1 lets the check below prove that copies get their scale reset rather
    // than inheriting the template's.
    templateNode.rectTransform().SetLocalScale({2, 2, 2});
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.children) + " children, " + std::to_string(c.num) + " asked";
        Node* parent = rt().Scene().CreateChild("List");
        std::vector<Node*> existing;
        for (int i = 0; i < c.children; ++i) {
            existing.push_back(parent->CreateChild("Child" + std::to_string(i)));
            existing.back()->AddComponent<BookProbe>();
            // Children with odd indexes start inactive, so reuse must switch them on and not just
            // leave them as found.
            existing.back()->SetActive(i % 2 == 0);
        }

        const auto items = ResourceManager::Instance().CreatBook<BookProbe>(templateNode, parent, c.num);

        ASSERT_EQ(items.size(), static_cast<std::size_t>(c.num)) << what;
        // Surplus children are kept, so the parent never ends up with fewer than it had.
        EXPECT_EQ(parent->childCount(), static_cast<std::size_t>(std::max(c.children, c.num))) << what;
        for (int i = 0; i < c.num; ++i) {
            ASSERT_NE(items[i], nullptr) << what;
            Node* node = items[i]->node();
            EXPECT_EQ(node, parent->GetChild(i)) << what << ", item " << i;
            EXPECT_TRUE(node->activeSelf()) << what << ", item " << i;
            if (i < c.children) {
                EXPECT_EQ(node, existing[i]) << what << ", item " << i;
            } else {
                EXPECT_EQ(node->name(), "Template") << what << ", item " << i;
                EXPECT_EQ(node->rectTransform().localScale().x, 1) << what << ", item " << i;
            }
        }
        for (int i = c.num; i < c.children; ++i) EXPECT_FALSE(existing[i]->activeSelf()) << what << ", child " << i;
        // Clears the list away before the next row builds its own.
        Node::Destroy(parent);
    }
}

// Callers may chain their next step on the completion, so it must run even when there is no
// skeleton or no such animation.
TEST_F(ResourcesTest, WhenNothingCanPlayTheCompletionRunsAtOnce) {
    SkeletonGraphic* element = MakeSkeleton();
    struct Case {
        SkeletonGraphic* element;
        const char* animation;
        const char* error;
    };
    const Case cases[] = {{nullptr, "idle", "skeleton 为空"}, {element, "walk", "找不到这个动画:walk"}};
    for (const auto& c : cases) {
        log.Clear();
        int calls = 0;
        AnimationManager::Instance().PlaySkeleton(c.element, c.animation, false, [&calls] { ++calls; });
        // Checked before any time passes: the callback runs inside PlaySkeleton itself.
        EXPECT_EQ(calls, 1) << c.error;
        EXPECT_TRUE(LoggedError(c.error)) << log.All();
        EXPECT_EQ(element->animationState().GetCurrent(0), nullptr) << "nothing plays: " << c.error;
        // Longer than either animation, so a second, delayed call would show.
        Advance(2);
        EXPECT_EQ(calls, 1) << c.error;
    }
}

TEST_F(ResourcesTest, ALoopingAnimationCallsBackOnceAtTheEndOfItsFirstLoop) {
    SkeletonGraphic* element = MakeSkeleton();
    int calls = 0;
    AnimationManager::Instance().PlaySkeleton(element, "idle", true, [&calls] { ++calls; });
    const auto current = element->animationState().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName, "idle");
    EXPECT_TRUE(current->loop);
    // The loop lasts 1.0 s. At 0.9 nothing has ended, at 1.1 the first loop has, and by 4.1 three
    // more loops have ended without another call.
    Advance(0.9);
    EXPECT_EQ(calls, 0);
    Advance(0.2);
    EXPECT_EQ(calls, 1);
    Advance(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, OnlyTheCompletionOfTheAskedAnimationCounts) {
    SkeletonGraphic* element = MakeSkeleton();
    int calls = 0;
    AnimationManager::Instance().PlaySkeleton(element, "idle", false, [&calls] { ++calls; });
    // Replaces "idle" on the same track before it can end. "wave" takes 0.5 s, so it is complete
    // at 0.6 and must not trigger the callback that waits for "idle".
    element->animationState().SetAnimation(0, "wave", false);
    Advance(0.6);
    EXPECT_EQ(calls, 0) << "wave completed, not idle";
    // Passes no callback of its own, so the single call counted below is the one still waiting
    // from the first request. The wait is tied to the animation's name, not to one particular
    // playback.
    AnimationManager::Instance().PlaySkeleton(element, "idle", false);
    Advance(1.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, PanelLayoutsLoadAsTemplatesAndCreateItemPlacesACopyAtTheSceneRoot) {
    const Node* layout = ResourcesMgr::Instance().LoadPanelObject(kProbePath);
    ASSERT_NE(layout, nullptr);
    // The loaded layout is a template and stays outside the scene; only copies of it are placed
    // there.
    EXPECT_FALSE(layout->inScene());
    EXPECT_EQ(ResourcesMgr::Instance().LoadPanelObject("prefabs/UI/Test/NoSuchPanel"), nullptr);

    auto* item = ResourcesMgr::Instance().CreateItem<ProbePanel>(kProbePath);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->node()->parent(), &rt().Scene());
    // The component on the copy was created exactly once.
    EXPECT_EQ(item->created, 1);
    EXPECT_EQ(ResourcesMgr::Instance().CreateItem<ProbePanel>("prefabs/UI/Test/NoSuchPanel"), nullptr);
    // The layout itself exists here, unlike in the line above; the missing component alone makes
    // the result null.
    EXPECT_EQ(ResourcesMgr::Instance().CreateItem<BookProbe>(kProbePath), nullptr) << "its root has no such component";
}

}  // namespace
}  // namespace folimo
