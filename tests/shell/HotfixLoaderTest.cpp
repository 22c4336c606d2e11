/*
 * Checks when HotfixLoader::DownLoad fetches, keeps, loads or deletes a patch. A test seeds the
 * version folder with a record and perhaps a library, routes the information and file answers, and
 * runs the step. It then reads the outcome from four places: the requests made, whether 'A' counts
 * as Chinese, whether the folder exists and which sourceId is recorded. The order matters: the
 * key, the seeded files and the routes must all be in place before DownLoad starts.
 */
#include "shell/hotfix/HotfixLoader.h"

#include "framework/tools/AppUtils.h"
#include "platform/files/Files.h"
#include "shell/PlainRequestApp.h"
#include "shell/hotfix/HotfixLocalConfigData.h"
#include "shell/hotfix/HotfixUtils.h"
#include "support/PatchSigning.h"

using namespace folimo;
using A = ScriptedHttpClient::Answer;

namespace {
constexpr const char* kInfoUrl = "http://api.test/api/pb/sys/hot-patching/download";
constexpr const char* kFileUrl = "https://cdn.test/p/patch.so";

// The test patch makes 'A' count as a Chinese character.
bool Patched() { return AppUtils::IsChinese(u'A'); }

class HotfixLoaderTest : public test::PlainRequestApp {
protected:
    HotfixLoaderTest() : patch(test::TestPatchBytes("folimo_test_patch")) {
        rt().mutableSettings().Set("hotfix_public_key", signer.publicKey());
    }
    // This body runs before signer and patch are destroyed, whereas the base class destructor runs
    // after them.
    ~HotfixLoaderTest() override { Shutdown(); }

    // An empty signature leaves the field out of the JSON altogether, so the "no signature" row
    // tests a missing field and not an empty one.
    std::string Info(const std::string& sourceId, const std::string& fileUrl, std::int64_t size,
                     const std::string& signature) const {
        json::Json data{{"version", Application::version()}, {"sourceId", sourceId}, {"fileUrl", fileUrl},
                        {"fileName", "patch.so"}, {"size", size}};
        if (!signature.empty()) data["signature"] = signature;
        return json::DumpCompact(json::Json{{"code", 200}, {"message", "ok"}, {"data", data}});
    }
    std::string Body() const { return std::string(patch.begin(), patch.end()); }
    // A failed ASSERT returns from this helper alone; the calling test goes on with an incomplete
    // folder.
    void SeedVersionFolder(bool withFile, const std::string& sourceId) {
        ASSERT_TRUE(AppUtils::WriteConfig(HotfixLocalConfigData{{}, sourceId}, HotfixUtils::PatchConfigLocalPath()));
        if (withFile) {
            ASSERT_TRUE(Files::WriteBytes(HotfixUtils::PatchLocalPath(), patch));
        }
    }
    void RunDownLoad() {
        auto task = HotfixLoader::instance().DownLoad();
        Finish(task);
    }
    // A record that cannot be read gives "(none)", which keeps it apart from a record with an
    // empty sourceId.
    std::string RecordedSourceId() const {
        auto record = AppUtils::ReadConfig<HotfixLocalConfigData>(HotfixUtils::PatchConfigLocalPath());
        return record ? record->sourceId : "(none)";
    }

    test::PatchSigner signer;
    std::vector<std::uint8_t> patch;
};
}  // namespace

TEST_F(HotfixLoaderTest, TheStepFetchesVerifiesAndLoadsOnlyAGoodPatch) {
    ASSERT_FALSE(patch.empty());
    struct Case {
        const char* name;
        const char* seededRecord;  // null: no version folder
        bool seededFile;
        bool infoAnswers;
        std::string fileUrl;
        std::vector<A> fileAnswers;
        // Added to the real patch size in the information. With 1, the published size is one byte
        // more than the body that is served, which must be enough to refuse the patch.
        std::int64_t sizeDelta;
        enum { Good, OtherBytes, NoSignature } signature;
        bool allowLoopback;
        // What came of it.
        int fileGets;
        bool loaded;
        bool folderLeft;
        std::string record;
    };
    const A ok = A::Reply(200, Body());
    const A down = A::ConnectionFailure();
    // The published sourceId is "s1" throughout, so a seeded "s0" means a changed patch and a
    // seeded "s1" a known one. A known patch is not fetched again: with its file it is loaded from
    // disk, and without it the folder is deleted with no download. When a fetched patch is
    // refused, neither folder nor record is left. The rows with a refused address expect 0 file
    // requests, so the address is judged before anything is fetched from it.
    const Case cases[] = {
        {"no information", "s1", true, false, kFileUrl, {ok}, 0, Case::Good, false, 0, false, true, "s1"},
        {"no record", nullptr, false, true, kFileUrl, {ok}, 0, Case::Good, false, 1, true, true, "s1"},
        {"changed sourceId", "s0", true, true, kFileUrl, {ok}, 0, Case::Good, false, 1, true, true, "s1"},
        {"same sourceId, good file", "s1", true, true, kFileUrl, {}, 0, Case::Good, false, 0, true, true, "s1"},
        {"same sourceId, no file", "s1", false, true, kFileUrl, {ok}, 0, Case::Good, false, 0, false, false, "(none)"},
        {"three failed downloads", nullptr, false, true, kFileUrl, {down}, 0, Case::Good, false, 3, false, false, "(none)"},
        {"length is not size", nullptr, false, true, kFileUrl, {ok}, 1, Case::Good, false, 1, false, false, "(none)"},
        {"signature of other bytes", nullptr, false, true, kFileUrl, {ok}, 0, Case::OtherBytes, false, 1, false, false, "(none)"},
        {"no signature", nullptr, false, true, kFileUrl, {ok}, 0, Case::NoSignature, false, 1, false, false, "(none)"},
        {"http on another host", nullptr, false, true, "http://cdn.test/p/patch.so", {ok}, 0, Case::Good, true, 0, false, false, "(none)"},
        {"http hidden behind a user part", nullptr, false, true, "http://127.0.0.1@cdn.test/p/patch.so", {ok}, 0, Case::Good, true, 0, false, false, "(none)"},
        {"loopback http, setting off", nullptr, false, true, "http://127.0.0.1:9/p/patch.so", {ok}, 0, Case::Good, false, 0, false, false, "(none)"},
        {"loopback http, setting on", nullptr, false, true, "http://localhost:9/p/patch.so", {ok}, 0, Case::Good, true, 1, true, true, "s1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartScripted();
        rt().mutableSettings().Set("hotfix_public_key", signer.publicKey());
        rt().mutableSettings().Set("hotfix_allow_loopback_http", c.allowLoopback);
        // The restart keeps the data folder, so without this the folder left by the previous row
        // would decide the outcome of this one.
        Files::DeleteRecursive(HotfixUtils::PatchRootDir());
        if (c.seededRecord) SeedVersionFolder(c.seededFile, c.seededRecord);

        const std::vector<std::uint8_t> other{1, 2, 3};
        const std::string signature = c.signature == Case::Good ? signer.Sign(patch)
                                      : c.signature == Case::OtherBytes ? signer.Sign(other)
                                                                       : "";
        http->Route(HttpMethod::Get, kInfoUrl,
                    c.infoAnswers ? A::Reply(200, Info("s1", c.fileUrl, static_cast<std::int64_t>(patch.size()) + c.sizeDelta, signature))
                                  : A::ConnectionFailure());
        // The "good file" row has no answers to route, because its library must come from disk.
        for (const auto& a : c.fileAnswers) http->Route(HttpMethod::Get, c.fileUrl, a);
        // Confirms that the restart dropped the previous row's patch; otherwise c.loaded could be
        // met by an old one.
        ASSERT_FALSE(Patched());

        RunDownLoad();

        // Exactly one, also in the row where the connection fails: the information request is not
        // repeated, unlike the file download, which is tried three times.
        EXPECT_EQ(RequestsTo(kInfoUrl), 1);
        EXPECT_EQ(RequestsTo(c.fileUrl), c.fileGets);
        EXPECT_EQ(Patched(), c.loaded);
        EXPECT_EQ(Files::Exists(HotfixUtils::PatchLocalDir()), c.folderLeft);
        EXPECT_EQ(RecordedSourceId(), c.record);
    }
}

TEST_F(HotfixLoaderTest, TheInformationRequestCarriesAnEmptyAuthorizationAndTheCommonHeaders) {
    // An answer without data ends the step after this one request, so requests()[0] below is the
    // information request.
    http->Route(HttpMethod::Get, kInfoUrl, A::Reply(200, R"({"code":200})"));
    RunDownLoad();
    ASSERT_EQ(http->requests().size(), 1u);
    std::vector<std::string> names;
    for (const auto& h : http->requests()[0].headers) names.push_back(h.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Authorization", "eTz", "eLng", "phoneInfo"}));
    // The header is sent with an empty value, which is not the same as leaving it out.
    EXPECT_EQ(http->requests()[0].headers.Find("Authorization"), "");
}

TEST_F(HotfixLoaderTest, OtherVersionsAreDeletedBeforeTheRequestAndOfflineTheCurrentOneStays) {
    SeedVersionFolder(true, "s1");
    const std::string root = HotfixUtils::PatchRootDir();
    ASSERT_TRUE(Files::CreateDirectories(root + "/0.9.0"));
    ASSERT_TRUE(Files::WriteText(root + "/0.9.0/patch.so", "old"));
    ASSERT_TRUE(Files::CreateDirectories(root + "/foo"));
    http->Route(HttpMethod::Get, kInfoUrl, A::ConnectionFailure());

    // The task is left unfinished on purpose. The call runs as far as sending the request, so the
    // folders can be examined before any answer arrives.
    auto task = HotfixLoader::instance().DownLoad();
    ASSERT_EQ(http->requests().size(), 1u) << "the request is on its way";
    // Both "0.9.0" and "foo" are gone: a folder goes if its name is not the current version, even
    // when the name is no version at all.
    EXPECT_EQ(Files::ListSubFolders(root), std::vector<std::string>{Application::version()});
    Finish(task);

    EXPECT_TRUE(HotfixUtils::CheckPatchFile());
    EXPECT_EQ(RecordedSourceId(), "s1");
    // Without the information there is no signature to check the stored library against, so it
    // stays on disk but is not loaded.
    EXPECT_FALSE(Patched());
}
