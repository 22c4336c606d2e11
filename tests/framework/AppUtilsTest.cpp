/*
 * Checks the static helpers of AppUtils and the camera lookup of AppInstance. The angle and
 * ideograph tests pass fixed values to plain functions, while the layer and camera tests build
 * nodes in the scene of a running test app. The record tests write a small JSON entity below the
 * app's data path and read it back through the same helper class.
 */
#include "framework/tools/AppInstance.h"
#include "framework/tools/AppUtils.h"
#include "platform/files/Files.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// The angle is that of from minus to, counter-clockwise from the positive x axis: {3,3} less {2,2}
// is {1,1}, so 45. Straight down gives -90 and straight left 180, so callers must expect negative
// results.
TEST(AppUtils, AngleLiesInTheHalfOpenCircle) {
    struct Case {
        Vector2 from, to;
        float degrees;
    };
    const Case kCases[] = {
        {{0, 1}, {0, 0}, 90}, {{-1, 0}, {0, 0}, 180}, {{0, -1}, {0, 0}, -90},
        {{1, 0}, {0, 0}, 0},  {{3, 3}, {2, 2}, 45},   {{0, 0}, {0, 0}, 0},  // a zero vector has no direction
    };
    for (const auto& c : kCases)
        EXPECT_NEAR(AppUtils::GetAngle360(c.from, c.to), c.degrees, 1e-4) << c.from.x << "," << c.from.y;
}

TEST(AppUtils, ChineseIsTheCommonIdeographRange) {
    EXPECT_FALSE(AppUtils::CheckStringContainChinese("abc"));
    EXPECT_FALSE(AppUtils::CheckStringContainChinese(""));
    EXPECT_TRUE(AppUtils::CheckStringContainChinese("class 一"));
    EXPECT_TRUE(AppUtils::CheckStringContainChinese("龥"));  // U+9FA5, the last one
    // Kana and ideographic punctuation are encoded below the tested range, so Japanese letters
    // alone do not count.
    EXPECT_FALSE(AppUtils::CheckStringContainChinese("ぁ、。"));
    // The literal is split so that the 8 does not join the hex escape. Masking these three bytes
    // without checking them would yield U+4E2D, a real ideograph, so the decoder has to verify
    // continuation bytes.
    EXPECT_FALSE(AppUtils::CheckStringContainChinese("\xE4" "8-")) << "a lead byte without its continuation";
    // After a bad lead byte, decoding must resume at the very next byte. Skipping three bytes
    // would swallow the start of the ideograph and miss it.
    EXPECT_TRUE(AppUtils::CheckStringContainChinese("\xE4" "中")) << "the next character still counts";
    EXPECT_TRUE(AppUtils::IsChinese(u'中'));
    EXPECT_FALSE(AppUtils::IsChinese(u'\u9FA6'));
}

class AppUtilsScene : public test::TestApp {};

TEST_F(AppUtilsScene, LayerGoesToTheTopAndBack) {
    Node* panel = rt().Scene().CreateChild("panel");
    AppUtils::AdjUiLayer(panel, UILayerEnum::MAX_TOP, 450);
    ASSERT_NE(panel->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(panel->GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(panel->GetComponent<Canvas>()->sortingOrder, 450);
    EXPECT_NE(panel->GetComponent<GraphicRaycaster>(), nullptr);
    // RESET takes both components off again within the call: no frame runs before the checks.
    AppUtils::AdjUiLayer(panel, UILayerEnum::RESET, 0);
    EXPECT_EQ(panel->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(panel->GetComponent<GraphicRaycaster>(), nullptr);
    AppUtils::AdjUiLayer(nullptr, UILayerEnum::MAX_TOP, 1);  // nothing to do
}

// A lookup that finds nothing must not be remembered, and neither must a camera whose node is
// gone.
TEST_F(AppUtilsScene, InterfaceCameraIsFoundAgainAfterItWasDestroyed) {
    EXPECT_EQ(AppInstance::MainUICamera(), nullptr);
    Node* first = rt().Scene().CreateChild("Camera");
    auto* camera = first->AddComponent<Camera>();
    EXPECT_EQ(AppInstance::MainUICamera(), camera);
    Node::Destroy(first);
    RunFrames(1);
    auto* second = rt().Scene().CreateChild("Camera")->AddComponent<Camera>();
    EXPECT_EQ(AppInstance::MainUICamera(), second);
}

}  // namespace

namespace {
struct Record {
    std::string sourceId;
};
FOLIMO_ENTITY(Record, sourceId)

class AppUtilsConfig : public test::TestApp {};
}  // namespace

// Neither folder a nor b is created here, so the write has to make both. The second write replaces
// the text instead of appending to it.
TEST_F(AppUtilsConfig, ARecordIsWrittenWithItsFolderAndReadBack) {
    const auto path = dataPath() / "a" / "b" / "record.json";
    ASSERT_TRUE(AppUtils::WriteConfig(Record{"s1"}, path));
    EXPECT_EQ(Files::ReadText(path), R"({"sourceId":"s1"})");
    ASSERT_TRUE(AppUtils::WriteConfig(Record{"s2"}, path));
    auto back = AppUtils::ReadConfig<Record>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sourceId, "s2");
}

// Absent file, cut-off JSON and valid JSON of the wrong shape give the same empty result, not a
// default Record.
TEST_F(AppUtilsConfig, NoFileOrAnUnreadableOneIsNoRecord) {
    EXPECT_FALSE(AppUtils::ReadConfig<Record>(dataPath() / "missing.json"));
    ASSERT_TRUE(Files::WriteText(dataPath() / "cut.json", R"({"sourceId":)"));
    EXPECT_FALSE(AppUtils::ReadConfig<Record>(dataPath() / "cut.json"));
    ASSERT_TRUE(Files::WriteText(dataPath() / "list.json", R"(["s1"])"));
    EXPECT_FALSE(AppUtils::ReadConfig<Record>(dataPath() / "list.json"));
}

TEST_F(AppUtilsConfig, APathWithoutAFolderWritesNothing) {
    const auto before = std::filesystem::current_path();
    // With the working directory moved here, a file written by the bare name would land where the
    // next check looks. The directory belongs to the whole process, so it is put back at the end;
    // EXPECT, unlike ASSERT, lets that line run after a failed check.
    std::filesystem::current_path(dataPath());
    EXPECT_FALSE(AppUtils::WriteConfig(Record{"s1"}, "record.json"));
    EXPECT_FALSE(Files::Exists(dataPath() / "record.json"));
    std::filesystem::current_path(before);
}
