/*
 * Checks the request paths and page addresses that the client uses. Paths are constants compared
 * as plain text, so a difference of one letter or one slash already fails. Hosts and full page
 * addresses come from functions that follow the settings, which is why the host test writes its
 * settings before it calls them.
 */
#include <cstdlib>

#include "net/api/URLConstants.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class URLConstantsTest : public test::TestApp {};

TEST_F(URLConstantsTest, RestPathsLiveUnderTheApiPrefix) {
    const std::string_view kPaths[] = {
        URLConstants::AppKeyUrl, URLConstants::UpdateVersion, URLConstants::SysBegin, URLConstants::CollectUrlNew,
        URLConstants::SendCodeEmail, URLConstants::MainUIData, URLConstants::ReadOverReportV4,
        URLConstants::GuideList, URLConstants::Retainedcapital, URLConstants::PhoneVerify,
    };
    for (auto p : kPaths) EXPECT_TRUE(p.starts_with("/api/pb/")) << p;
    // One path under another root, so it is kept out of the loop above.
    EXPECT_TRUE(URLConstants::ZoHoPhone.starts_with("/webapi/"));
}

TEST_F(URLConstantsTest, OddSpellingsAreKeptAsTheServerHasThem) {
    EXPECT_EQ(URLConstants::UpdateVersion, "/api/pb/versionpgrade/find/");
    EXPECT_EQ(URLConstants::SendCodeEmail, "/api/pb/login/user/email/verifyCode/");
    EXPECT_EQ(URLConstants::SendCodePhone, "/api/pb/login/user/phone/verifyCode");
    EXPECT_EQ(URLConstants::RankNew, "/api/pb/getPbListByTypeId/37");
}

TEST_F(URLConstantsTest, HostsComeFromSettingsWithoutATrailingSlash) {
    // The first host is given with a slash at its end and the second without; either way a path
    // beginning with a slash must not end up with two.
    rt().mutableSettings().Set("url_host", "http://127.0.0.1:9000/");
    rt().mutableSettings().Set("static_host", "https://pages.example.test");
    EXPECT_EQ(URLConstants::URL_HOST(), "http://127.0.0.1:9000");
    EXPECT_EQ(URLConstants::PrivacyUrl(), "https://pages.example.test/static/qevbookprivacy/index.html");
    EXPECT_EQ(URLConstants::AgreementUrl(), "https://pages.example.test/service/index.html");
    EXPECT_EQ(URLConstants::FeedbackUrl(), "https://pages.example.test/static/feedback.html");
    EXPECT_FALSE(URLConstants::SERVER_URL().empty());
    EXPECT_EQ(URLConstants::CurrEnvironment(), URLConstants::EnvironmentRelease);
}

}  // namespace
