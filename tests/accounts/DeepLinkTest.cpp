/*
 * Feeds links to a scripted deep-link service and checks which page opens, and when the address in
 * the link reaches the sign-up logic. One table covers accepted links, malformed ones, a foreign
 * scheme and a signed-in parent. The cases share one running app, so each resets the login state,
 * the kept address and the log before its link and closes both possible pages afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/ProfileTestApp.h"
#include "accounts/deeplink/ProcessDeepLinkMngr.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/deeplink/ScriptedDeepLinkService.h"

namespace folimo::test {
namespace {

class DeepLinks : public ProfileApp {
protected:
    static CreatAccountLogic& signUp() { return *LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>(); }
    void Activate(const std::string& url) {
        // The cast is unchecked and holds only while the test runtime installs the scripted
        // service under this interface.
        static_cast<ScriptedDeepLinkService&>(rt().Service<DeepLinkService>()).Activate(url);
    }
};

TEST_F(DeepLinks, OnlyTheAppsOwnLinksOpenAPageAndOnlyWithoutAParent) {
    struct Case {
        const char* name;
        const char* url;
        bool parent;
        std::vector<std::string> opens;
    };
    const std::string kSetPassword(UILayoutConstants::SetPasswordNewUIName), kSignUp(UILayoutConstants::CreatAccountNewName);
    // The last part of the link picks the page: "1" opens the password page, while "0" and "true"
    // open the sign-up. "x" is no address, so that link opens nothing despite its "1".
    const Case kCases[] = {
        {"reset link", "folimo://p?a@b.c?1", false, {kSetPassword}},
        {"other form part", "folimo://p?a@b.c?0", false, {kSignUp}},
        {"a word is no 1", "folimo://p?a@b.c?true", false, {kSignUp}},
        {"a parent is signed in", "folimo://p?a@b.c?1", true, {}},
        {"no parts", "folimo://p", false, {}},
        {"another scheme", "other://p?a@b.c?1", false, {}},
        {"no address", "folimo://p?x?1", false, {}},
    };
    ASSERT_NE(ProcessDeepLinkMngr::Instance(), nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        log.Clear();
        // Emptied for each case; otherwise the address kept by the case before would fail the
        // check made ahead of the delay.
        signUp().InputEmail = "";
        UserMgr::Instance().UserLoginType = c.parent ? LoginType::parent : LoginType::none;
        UserMgr::Instance().UserEntity.status = c.parent ? 1 : 0;
        Activate(c.url);
        ASSERT_FALSE(opened.size() > c.opens.size());
        EXPECT_TRUE(std::equal(c.opens.begin(), c.opens.end(), opened.begin()));
        // The address is kept for the sign-up 100 ms after the page opened, never before.
        Advance(0.09);
        // 0.09 s is still short of the delay, and the next step brings the total to 0.11 s, just
        // past it.
        EXPECT_EQ(signUp().InputEmail, "");
        Advance(0.02);
        EXPECT_EQ(signUp().InputEmail, c.opens.empty() ? "" : "a@b.c");
        // Outside input is never quoted in the log.
        EXPECT_EQ(log.All().find("p?"), std::string::npos) << log.All();
        // Closes both names whichever one opened, so the next case starts without a page from this
        // one.
        for (const auto& name : {kSetPassword, kSignUp}) ClassExtent::closeUI(this, name, false);
        RunFrames(2);
    }
}

}  // namespace
}  // namespace folimo::test
