#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/ProfileTestApp.h"
#include "accounts/deeplink/ProcessDeepLinkMngr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/deeplink/ScriptedDeepLinkService.h"

namespace folimo::test {
namespace {

class DeepLinks : public ProfileApp {
protected:
    void Activate(const std::string& url) {
        static_cast<ScriptedDeepLinkService&>(rt().Service<DeepLinkService>()).Activate(url);
        RunFrames(1);
    }
};

TEST_F(DeepLinks, OnlyTheAppsOwnLinksOpenAPageAndOnlyWithoutAParent) {
    struct Case {
        const char* name;
        const char* url;
        bool parent;
        std::vector<std::string> opens;
        bool signUp;  // the sign-up page is asked for
    };
    const Case kCases[] = {
        {"reset link", "folimo://p?a@b.c?1", false, {"SetPasswordNewUIName"}, false},
        {"other form part", "folimo://p?a@b.c?0", false, {}, true},
        {"a word is no 1", "folimo://p?a@b.c?true", false, {}, true},
        {"a parent is signed in", "folimo://p?a@b.c?1", true, {}, false},
        {"no parts", "folimo://p", false, {}, false},
        {"another scheme", "other://p?a@b.c?1", false, {}, false},
        {"no address", "folimo://p?x?1", false, {}, false},
    };
    ASSERT_NE(ProcessDeepLinkMngr::Instance(), nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        log.Clear();
        UserMgr::Instance().UserLoginType = c.parent ? LoginType::parent : LoginType::none;
        UserMgr::Instance().UserEntity.status = c.parent ? 1 : 0;
        Activate(c.url);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(log.All().find("not built yet: CreatAccountNewName") != std::string::npos, c.signUp);
        // Outside input is never quoted in the log.
        EXPECT_EQ(log.All().find("p?"), std::string::npos) << log.All();
        ClassExtent::closeUI(this, UILayoutConstants::SetPasswordNewUIName, false);
        Advance(0.2);
    }
}

}  // namespace
}  // namespace folimo::test
