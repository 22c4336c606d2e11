#pragma once

#include "folimo/BuildPaths.h"

#include <filesystem>

#include "support/StandInAssets.h"

namespace folimo::test {

// The shipped assets, with the fixture home screen at its layout path (the home screen
// ships with its own feature); the fixture's MainUI carries the real home panel class.
class HomeStandInAssets : public StandInAssets {
public:
    HomeStandInAssets() {
        LinkLayout("prefabs/UI/MainUI/MainUI", std::filesystem::path(FOLIMO_TEST_FIXTURES) / "layouts/prefabs/UI/MainUI/MainUI.json");
    }
};

}  // namespace folimo::test
