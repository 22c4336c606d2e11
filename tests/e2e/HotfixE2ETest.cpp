/*
 * Runs the hot-patch download step against a local server and judges it by its effects: the stored
 * files, the server's request log and a changed function result. One test publishes a freshly
 * signed patch and restarts the app to show that the kept file is loaded without a second
 * download. The other uses the sample patch from the build folder, then serves it with one bit
 * changed and expects a signature error. In both, Restart separates the two runs, and the data
 * folder carries state across it.
 */
#include <gtest/gtest.h>


#include "DevServerProcess.h"
#include "folimo/BuildPaths.h"
#include "framework/tools/AppUtils.h"
#include "net/request/NetWorkMgr.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "shell/hotfix/HotfixLoader.h"
#include "support/PatchSigning.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The hot-patch step over the real client against the local server, at real pace.
class HotfixE2E : public test::TestApp {
protected:
    void TearDown() override { Shutdown(); }

    // Settings are written before the step starts, then frames run until its task completes. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    void DownLoad(const devserver::DevServerProcess& server, const std::string& publicKey) {
        rt().mutableSettings().Set("url_host", server.Url(""));
        rt().mutableSettings().Set("hotfix_public_key", publicKey);
        rt().mutableSettings().Set("hotfix_allow_loopback_http", true);
        auto task = HotfixLoader::instance().DownLoad();
        ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }, 20)) << "the step did not end within 20 s";
    }
    // Publishes bytes under files/hotfix/patch.so of root, with their information and signature.
    void Publish(const std::filesystem::path& root, const std::vector<std::uint8_t>& bytes, const std::string& signature) {
        // The origin placeholder in the file address is written literally, because the fixture is
        // published before the server starts and its address is not yet known. The version is the
        // running app's own, the same value that names the folder in which the patch is stored.
        ASSERT_TRUE(Files::CreateDirectories(root / "files/hotfix"));
        ASSERT_TRUE(Files::WriteBytes(root / "files/hotfix/patch.so", bytes));
        const json::Json data{{"version", Application::version()}, {"sourceId", "e2e-1"},
                              {"fileUrl", "{{origin}}/files/hotfix/patch.so"}, {"fileName", "patch.so"},
                              {"size", bytes.size()}, {"signature", signature}};
        ASSERT_TRUE(Files::CreateDirectories(root / "api/GET/sys/hot-patching"));
        ASSERT_TRUE(Files::WriteText(root / "api/GET/sys/hot-patching/download.json",
                                     json::DumpCompact(json::Json{{"code", 200}, {"data", data}})));
    }

    test::TempDir fixtures;
};

TEST_F(HotfixE2E, ThePatchIsStoredRecordedAndLoadedAndKeptForTheNextStart) {
    test::PatchSigner signer;
    const auto patch = test::TestPatchBytes("folimo_test_patch");
    ASSERT_FALSE(patch.empty());
    Publish(fixtures.path(), patch, signer.Sign(patch));
    devserver::DevServerProcess server({fixtures.path()});
    ASSERT_TRUE(server.running()) << server.Log();
    // Reads the log anew at each call, so the same lambda gives the count before and after the
    // restart.
    const auto fileGets = [&] { return Count(server.Log(), "GET /files/hotfix/patch.so"); };

    DownLoad(server, signer.publicKey());
    const auto folder = dataPath() / "hotfix" / Application::version();
    EXPECT_EQ(Files::ReadBytes(folder / "patch.so"), patch);
    EXPECT_EQ(Files::ReadText(folder / "hotfix_config.json"), R"({"sourceId":"e2e-1"})");
    // The letter A is not Chinese, so a true answer can come only from the patched function. The
    // same call gives false right after Restart, which shows that the patch does not stay active
    // by itself.
    EXPECT_TRUE(AppUtils::IsChinese(u'A')) << "the patch is loaded\n" << log.All();
    EXPECT_EQ(fileGets(), 1) << server.Log();

    Restart();
    EXPECT_FALSE(AppUtils::IsChinese(u'A'));
    DownLoad(server, signer.publicKey());
    EXPECT_TRUE(AppUtils::IsChinese(u'A')) << "loaded from the kept file\n" << log.All();
    EXPECT_EQ(fileGets(), 1) << "the same sourceId sends no file request\n" << server.Log();
}

TEST_F(HotfixE2E, TheLocalServersSamplePatchLoadsWithTheBuildsKeyAndOneChangedByteIsRefused) {
    const std::filesystem::path built = std::string(FOLIMO_BINARY_DIR) + "/tools/devserver/fixtures";
    const auto publicKey = Files::ReadText(std::string(FOLIMO_BINARY_DIR) + "/tools/devserver/hotpatch-key/hotfix_public.key");
    auto sample = Files::ReadBytes(built / "files/hotfix/patch.so");
    ASSERT_TRUE(publicKey && sample);
    // Keeps the first line only; if there is no newline, find gives npos and substr takes the
    // whole text.
    const std::string key = publicKey->substr(0, publicKey->find('\n'));
    {
        // The inner block stops this server before the one with the changed patch is started.
        devserver::DevServerProcess server({built});
        DownLoad(server, key);
        NetWorkMgr::Instance().InitRequestHead();
        EXPECT_TRUE(log.Contains("hot patch: the sample patch runs")) << log.All();
    }

    Restart();
    // Without clearing, the first run's message would still be in the log and the final check for
    // its absence would fail.
    log.Clear();
    (*sample)[sample->size() / 2] ^= 1;
    ASSERT_TRUE(Files::CreateDirectories(fixtures.path() / "files/hotfix"));
    ASSERT_TRUE(Files::WriteBytes(fixtures.path() / "files/hotfix/patch.so", *sample));
    // Removes the patch kept by the first run. The sourceId has not changed, so a kept file would
    // be loaded without any request and the changed bytes would never be fetched.
    std::filesystem::remove_all(dataPath() / "hotfix");
    // The fixture folder holds only the changed patch and is listed ahead of the build folder,
    // which still supplies the description with the original signature. The bytes and the
    // signature therefore disagree.
    devserver::DevServerProcess changed({fixtures.path(), built});
    DownLoad(changed, key);
    NetWorkMgr::Instance().InitRequestHead();
    EXPECT_TRUE(log.Contains("signature does not match")) << log.All();
    EXPECT_FALSE(log.Contains("hot patch: the sample patch runs"));
}

}  // namespace
