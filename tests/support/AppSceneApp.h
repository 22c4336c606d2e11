#pragma once

#include <filesystem>

#include "shell/AppScene.h"
#include "support/TestApp.h"

namespace folimo::test {

// A TestApp whose scene is the app's own, built as the runner builds it, reading its
// shipped assets from assetsPath (the app's assets/ when empty).
class AppSceneApp : public TestApp {
protected:
    explicit AppSceneApp(std::filesystem::path assetsPath = {}) : TestApp(std::move(assetsPath)) { AppScene::Build(rt()); }
};

}  // namespace folimo::test
