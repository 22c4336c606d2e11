#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/Resources.h"
#include "platform/ui/Font.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Shipped assets whose font is a link to a file kept elsewhere, as a packaged font often is.
class LinkedAssets {
public:
    LinkedAssets() {
        std::filesystem::create_directories(dir_.path() / "fonts");
        std::filesystem::create_symlink(std::filesystem::path(FOLIMO_SOURCE_ASSETS) / "fonts" / "FZY4J.ttc",
                                        dir_.path() / "fonts" / "Rounded.ttc");
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

class AssetLinks : public LinkedAssets, public test::TestApp {
protected:
    AssetLinks() : TestApp(root()) {}
};

TEST_F(AssetLinks, ALinkedAssetIsFoundByItsOwnName) {
    const auto font = Resources::LoadFont("Font/Rounded");
    ASSERT_NE(font, nullptr) << log.All();
    EXPECT_EQ(font->name, "Rounded");
}

}  // namespace
