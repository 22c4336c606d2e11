/*
 * Loads layouts and other assets from the fixture folder and checks the node trees they produce. A
 * layout is read into a template that stays outside the scene, and Node::Instantiate makes copies
 * whose references and button actions must point into the copy itself. The tests go from finding
 * and reading a template, through copies that are tapped and changed, to layouts with mistakes,
 * which must fail as a whole with a reason. The last ones read layout text directly, without going
 * through Resources.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/IconAtlas.h"
#include "platform/resources/LayoutReader.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// The layout's root component; its Play is bound to the button in the file.
class LayoutProbe : public Component {
public:
    // Counted for each instance, so a tap can be traced to the copy whose root received it.
    int plays = 0;
    void Play() { ++plays; }
};
// Registration makes the type and its Play method known by name, which is how the text of a layout
// refers to them.
FOLIMO_REGISTER_COMPONENT(LayoutProbe);
FOLIMO_REGISTER_UI_ACTION(LayoutProbe, Play);

class LayoutFiles : public test::TestApp {
protected:
    // Hands the fixture folder to the app, so that the paths given to Resources are looked up
    // there.
    LayoutFiles() : TestApp(FOLIMO_TEST_FIXTURES) {}
};
}  // namespace

TEST_F(LayoutFiles, ALayoutIsFoundInAnyLetterCaseAndReadOnce) {
    // The same pointer for each spelling shows that letter case is ignored both in finding the
    // file and in remembering the template. The template is not owned by the caller.
    const Node* a = Resources::LoadLayout("Prefabs/UI/SamplePanel");
    ASSERT_NE(a, nullptr) << log.All();
    EXPECT_EQ(Resources::LoadLayout("prefabs/ui/samplepanel"), a);
    EXPECT_EQ(Resources::LoadLayout("PREFABS/UI/SAMPLEPANEL"), a);
    EXPECT_FALSE(a->inScene()) << "a template stays out of the scene";
    EXPECT_EQ(Resources::LoadLayout("prefabs/ui/NoSuchPanel"), nullptr);
    EXPECT_TRUE(log.Contains("no layout at \"prefabs/ui/NoSuchPanel\""));
}

TEST_F(LayoutFiles, NestedNodesAndTheirComponentsComeFromTheFile) {
    const Node* layout = Resources::LoadLayout("prefabs/UI/SamplePanel");
    ASSERT_NE(layout, nullptr) << log.All();
    // The path starts below the root, so the root's own name is not part of it.
    const Node* title = layout->Find("Header/Title");
    ASSERT_NE(title, nullptr);
    auto* text = title->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(layout->Find("Header")->GetComponent<Image>()->color, (Color{0.2, 0.4, 0.8, 1}));
    EXPECT_EQ(layout->Find("Header")->rectTransform().pivot(), (Vector2{0.5, 1}));
    EXPECT_EQ(layout->GetComponent<Canvas>()->sortingOrder, 200);
    // The node is found by path although it is switched off.
    EXPECT_FALSE(layout->Find("Tabs")->activeSelf());
    const Node* list = layout->Find("List");
    // The file can only name the content node by its path; after loading, the reference must be
    // the rect of that very node in the same tree.
    EXPECT_EQ(list->GetComponent<ScrollRect>()->content.get(), &layout->Find("List/Content")->rectTransform());
    EXPECT_EQ(list->GetComponent<ScrollRect>()->movementType, ScrollRect::MovementType::Clamped);
    ASSERT_NE(list->GetComponent<SkeletonGraphic>()->skeletonData(), nullptr);
    EXPECT_NE(list->GetComponent<SkeletonGraphic>()->skeletonData()->FindAnimation("wave"), nullptr);
}

TEST_F(LayoutFiles, TwoCopiesOfALayoutAreIndependentAndWired) {
    const Node* layout = Resources::LoadLayout("Prefabs/UI/SamplePanel");
    ASSERT_NE(layout, nullptr) << log.All();
    Node* first = Node::Instantiate(*layout);
    // Made last from the same layout, with the same sorting order, so this copy lies on top and
    // receives the tap below.
    Node* second = Node::Instantiate(*layout);
    RunFrames(1);

    // A change in one copy must reach neither the other copy nor the template, from which later
    // copies are made.
    first->Find("Header/Title")->GetComponent<Text>()->SetText("Changed");
    EXPECT_EQ(second->Find("Header/Title")->GetComponent<Text>()->text(), "Hello");
    EXPECT_EQ(layout->Find("Header/Title")->GetComponent<Text>()->text(), "Hello");

    // Each copy's button calls its own root; the copy drawn on top takes the tap.
    Node* play = second->Find("Header/Play");
    EXPECT_TRUE(ui::Tap(*play));
    // The count belongs to the copy that was tapped. A button still bound to the template or to
    // the other copy would leave this at 0.
    EXPECT_EQ(second->GetComponent<LayoutProbe>()->plays, 1);
    EXPECT_EQ(first->GetComponent<LayoutProbe>()->plays, 0);
    EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.get(), play->GetComponent<Image>());

    // References point into each copy.
    for (Node* copy : {first, second}) {
        EXPECT_EQ(copy->Find("List")->GetComponent<ScrollRect>()->content.get(), &copy->Find("List/Content")->rectTransform());
        EXPECT_EQ(copy->Find("Tabs/TabB")->GetComponent<Toggle>()->group(), copy->Find("Tabs")->GetComponent<ToggleGroup>());
    }
    // The tabs are inactive in the file, so they are switched on and given a frame before a toggle
    // is tapped.
    second->Find("Tabs")->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(second->Find("Tabs/TabA")->GetComponent<Toggle>()->isOn());
    // Turning TabB on makes the shared group turn TabA off, which works only if both toggles
    // joined the group of their own copy.
    ui::Tap(*second->Find("Tabs/TabB"));
    EXPECT_FALSE(second->Find("Tabs/TabA")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(second->Find("Tabs/TabB")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(first->Find("Tabs/TabA")->GetComponent<Toggle>()->isOn()) << "the other copy is untouched";
    EXPECT_EQ(second->Find("List")->GetComponent<SkeletonGraphic>()->animationState().GetCurrent(0)->animationName, "idle");
}

TEST_F(LayoutFiles, AnUnknownComponentPropertyOrReferenceFailsTheLoadNamingTheFile) {
    // The path is what gets loaded, while file and says must both appear in the error, so that a
    // mistake can be found from the log alone.
    const struct {
        const char* path;
        const char* file;
        const char* says;
    } cases[] = {
        {"Prefabs/UI/UnknownComponent", "UnknownComponent.json", "unknown component type Sparkles"},
        {"Prefabs/UI/UnknownProperty", "UnknownProperty.json", "unknown property Image.colour"},
        {"Prefabs/UI/DanglingReference", "DanglingReference.json", "\"Missing/Content\", which is not in the layout"},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(Resources::LoadLayout(c.path), nullptr) << c.path;
        const auto errors = log.Errors();
        // Exactly one error is allowed: a broken layout is reported once, without follow-up
        // messages.
        ASSERT_EQ(errors.size(), 1u) << c.path << "\n" << log.All();
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
    }
}

TEST_F(LayoutFiles, SpritesClipsAndIconAtlasesLoadFromTheirFolders) {
    auto sprite = Resources::LoadSprite("Sprites/icons/dot");
    ASSERT_NE(sprite, nullptr) << log.All();
    // The folder for the kind may be left out and letter case may differ, and the result is still
    // the same shared sprite.
    EXPECT_EQ(Resources::LoadSprite("Icons/Dot"), sprite) << "read once";
    Node* node = rt().Scene().CreateChild("Dot");
    auto* image = node->AddComponent<Image>();
    image->SetSprite(sprite);
    // Native size takes the sprite's own measure, 4 x 2, as the size of the rect.
    image->SetNativeSize();
    EXPECT_EQ(node->rectTransform().sizeDelta(), (Vector2{4, 2}));

    auto clip = Resources::LoadAudioClip("Sound/beep");
    ASSERT_NE(clip, nullptr) << log.All();
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);

    auto atlas = Resources::LoadIconAtlas("Icons/EmojiOne");
    ASSERT_NE(atlas, nullptr) << log.All();
    ASSERT_NE(atlas->Find("taoxin"), nullptr);
    EXPECT_EQ(atlas->Find("jifen")->x, 64);
    // An icon the atlas does not have gives null, so callers must test the result.
    EXPECT_EQ(atlas->Find("heart"), nullptr);
}

TEST_F(LayoutFiles, OtherAssetsLoadByPathAndAMissIsNullWithALogLine) {
    EXPECT_NE(Resources::LoadSkeletonData("anim/HERO"), nullptr) << "the kind's folder name may lead the path";
    EXPECT_EQ(Resources::LoadSkeletonData("Villain"), nullptr);
    EXPECT_EQ(Resources::LoadFont("Font/NoSuchFont"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprites/NoSuchSprite"), nullptr);
    // Text comes back by value, so a miss is an empty optional here and not a null pointer.
    EXPECT_FALSE(Resources::LoadText("countryCodes").has_value());
    // The message quotes the path as the caller wrote it.
    EXPECT_TRUE(log.Contains("no skeleton at \"Villain\""));
    EXPECT_TRUE(log.Contains("no font at \"Font/NoSuchFont\""));
}

namespace {
// Reads a layout from text in memory; "inline.json" stands in for the file name. The caller owns
// the returned tree, unlike a template from Resources, and on failure gets null with the reasons
// in errors.
std::unique_ptr<Node> Read(std::string_view text, std::vector<std::string>& errors) {
    return ReadLayout(text, "inline.json", errors);
}
}  // namespace

TEST_F(LayoutFiles, RectKeysAndPropertiesApplyInTheFilesOrder) {
    std::vector<std::string> errors;
    // Sorted, sizeDelta would come last and undo the offsets; wholeNumbers would come after the value.
    const auto layout = Read(R"({"name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [100, 50],
        "offsetMin": [40, 10], "offsetMax": [-40, -10]},
        "components": [{"type": "Slider", "minValue": 0, "maxValue": 5, "wholeNumbers": true, "value": 2.6}]})",
                             errors);
    // The message looks at errors only when it holds something, as errors[0] on an empty list
    // would be invalid.
    ASSERT_NE(layout, nullptr) << (errors.empty() ? "" : errors[0]);
    // Both offsets stand as written, so they have replaced the 100 x 50 size given before them.
    EXPECT_EQ(layout->rectTransform().offsetMin(), (Vector2{40, 10}));
    EXPECT_EQ(layout->rectTransform().offsetMax(), (Vector2{-40, -10}));
    // The value is applied last, under the range 0 to 5 and the whole-number rule, so 2.6 becomes
    // 3.
    EXPECT_EQ(layout->GetComponent<Slider>()->value(), 3);
}

TEST_F(LayoutFiles, AnImageIsFilledByItsImageType) {
    std::vector<std::string> errors;
    // In a component, "type" already names its class, so the image's own type is written as
    // "imageType".
    const auto layout = Read(R"({"name": "Fill", "components": [{"type": "Image", "imageType": "Filled",
        "fillMethod": "Vertical", "fillOrigin": 0, "fillAmount": 0.25}]})",
                             errors);
    ASSERT_NE(layout, nullptr) << (errors.empty() ? "" : errors[0]);
    const auto* image = layout->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillAmount(), 0.25);
}

TEST_F(LayoutFiles, ALayoutNestedTooDeepFailsWithAReason) {
    std::string text;
    // Each round opens an object and an array, so 3000 nodes nest 6000 levels of JSON. That has to
    // end in one error and a null result, not in an exhausted stack.
    for (int i = 0; i < 3000; ++i) text += R"({"name": "N", "children": [)";
    text += "{}";
    for (int i = 0; i < 3000; ++i) text += "]}";
    std::vector<std::string> errors;
    EXPECT_EQ(Read(text, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than"), std::string::npos) << errors[0];
}
