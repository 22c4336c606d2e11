/*
 * Runs HotfixLoader's download step against scripted answers and checks what a native patch
 * library does to the running app. The fixture publishes a signed description and the library
 * bytes, and the tests then probe AppUtils::IsChinese, whose answer for 'A' tells whether the
 * patch is in. The signer's public key sits in the runtime settings and must be there before the
 * step runs, so it is set again after a scripted restart.
 */
#include "platform/hotpatch/HotPatchRuntime.h"

#include "framework/tools/AppUtils.h"
#include "shell/PlainRequestApp.h"
#include "shell/hotfix/HotfixLoader.h"
#include "support/PatchSigning.h"

using namespace folimo;
using A = ScriptedHttpClient::Answer;

namespace {
constexpr const char* kInfoUrl = "http://api.test/api/pb/sys/hot-patching/download";
constexpr const char* kFileUrl = "https://cdn.test/patch.so";

class HotPatchRuntimeTest : public test::PlainRequestApp {
protected:
    HotPatchRuntimeTest() { rt().mutableSettings().Set("hotfix_public_key", signer.publicKey()); }

    // Serves the patch library and its information, signed over signedBytes, and runs the step.
    void DownLoad(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& signedBytes) {
        // The size comes from bytes even when signedBytes differ, so passing {1} as signedBytes
        // leaves the length right and makes the signature the mismatch.
        json::Json data{{"version", Application::version()}, {"sourceId", "s1"}, {"fileUrl", kFileUrl},
                        {"size", bytes.size()}, {"signature", signer.Sign(signedBytes)}};
        http->Route(HttpMethod::Get, kInfoUrl, A::Reply(200, json::DumpCompact(json::Json{{"code", 200}, {"data", data}})));
        http->Route(HttpMethod::Get, kFileUrl, A::Reply(200, std::string(bytes.begin(), bytes.end())));
        auto task = HotfixLoader::instance().DownLoad();
        Finish(task);
    }

    test::PatchSigner signer;
};
}  // namespace

TEST_F(HotPatchRuntimeTest, APatchReplacesAnOperationUntilTheRuntimeEnds) {
    const auto patch = test::TestPatchBytes("folimo_test_patch");
    ASSERT_FALSE(patch.empty());
    EXPECT_FALSE(AppUtils::IsChinese(u'A'));

    DownLoad(patch, patch);

    EXPECT_TRUE(AppUtils::IsChinese(u'A')) << "the replacement answers";
    EXPECT_TRUE(AppUtils::IsChinese(u'中')) << "and calls the original for the rest";
    EXPECT_FALSE(AppUtils::IsChinese(u'b'));
    std::string why;
    EXPECT_FALSE(rt().Service<HotPatchRuntime>().Load(patch, why)) << "an entry is patched once";
    EXPECT_NE(why.find("patched already"), std::string::npos) << why;

    // DownLoad is not run after the restart, so nothing in this test loads the patch again.
    Restart();
    EXPECT_FALSE(AppUtils::IsChinese(u'A')) << "a new Runtime starts unpatched";
    EXPECT_TRUE(AppUtils::IsChinese(u'中'));
}

TEST_F(HotPatchRuntimeTest, ARefusedPatchReplacesNothing) {
    struct Case {
        const char* library;
        bool signedOtherBytes;
        const char* logged;
    };
    // The first row serves the library that loads in the test above, but with a wrong signature.
    // The other three are signed correctly and are refused for what they contain, each with its
    // own log text.
    const Case cases[] = {
        {"folimo_test_patch", true, "signature"},
        {"folimo_test_patch_unknown", false, "no app operation named _ZN6folimo8AppUtils15NoSuchOperationEv"},
        {"folimo_test_patch_unpadded", false, "IsSafeSegment"},
        {"folimo_test_patch_version", false, "app version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        RestartScripted();
        rt().mutableSettings().Set("hotfix_public_key", signer.publicKey());
        const auto bytes = test::TestPatchBytes(c.library);
        ASSERT_FALSE(bytes.empty());
        // Cleared after the restart, so text logged earlier cannot satisfy the check on c.logged.
        log.Clear();

        DownLoad(bytes, c.signedOtherBytes ? std::vector<std::uint8_t>{1} : bytes);

        EXPECT_FALSE(AppUtils::IsChinese(u'A')) << "not even the good entry";
        EXPECT_TRUE(AppUtils::IsChinese(u'中'));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(Files::IsSafeSegment("a.b")) << "the platform operation is untouched";
    }
}
