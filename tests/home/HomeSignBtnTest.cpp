/*
 * Tests how the check-in button follows the status the server reports. A scripted answer is set
 * first; creating the button or sending the update event then asks for the status, and a few
 * frames later SignManager holds it and the button has changed its look. Animated() sums up the
 * animated look, and the requests kept by the HTTP client show how often the status was asked for.
 */
#include <string>

#include "HomeApp.h"
#include "engagement/sign/SignManager.h"
#include "framework/resources/ResourcesMgr.h"
#include "home/buttons/HomeFunBtn.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

namespace folimo::test {
namespace {

using Answer = ScriptedHttpClient::Answer;

class HomeSignBtn : public HomeApp {
protected:
    // The three frames give the status request time to be answered, so a test must script its
    // answer before calling this.
    HomeFunBtn* CheckInButton() {
        auto* button = ResourcesMgr::Instance().CreateItem<HomeFunBtn>(UILayoutConstants::HomeFunctionBtnPath);
        button->node()->SetParent(rt().Scene().Find("Canvas/UIRoot"), false);
        HomeFunctionResult data;
        data.relationType = 1;
        data.relationContent = "SignUIName";
        button->Init(data, nullptr);
        RunFrames(3);
        return button;
    }
    // Status(1) yields {"code":200,"data":{"checkinStatus":1}}.
    static Answer Status(int status) {
        return Answer::Reply(200, R"({"code":200,"data":{"checkinStatus":)" + std::to_string(status) + "}}");
    }
    // Bodies come in the order of sending, and requests to other addresses are skipped.
    std::vector<std::string> StatusBodies() const {
        std::vector<std::string> bodies;
        for (const auto& r : http->requests())
            if (r.url.ends_with("/api/pb/checkin/user/status")) bodies.push_back(r.body);
        return bodies;
    }
    // The animated look: the check-in animation looping, showing its own picture.
    static bool Animated(const HomeFunBtn& button) {
        // True only if every part fits, so a false result does not say which part differed. Tests
        // that expect the still look therefore check the plain image as well. The picture is
        // tested for null because two missing pictures would otherwise compare equal.
        const auto track = button.anim->animationState().GetCurrent(0);
        const auto picture = Resources::LoadSprite(HomeFunBtn::SignAnimPath);
        return button.anim->node()->activeSelf() && !button.image->enabled() && track &&
               track->animationName == HomeFunBtn::SignAnimName && track->loop && picture &&
               button.animPicture->sprite() == picture;
    }
};

TEST_F(HomeSignBtn, TheCheckInButtonAnimatesWhileARewardWaits) {
    struct Case {
        int status;
        bool animated;
    };
    // Statuses 1 and 3 mean a reward is waiting; 2 and 4 do not. The node receives the special
    // name only in the animated cases.
    for (const Case c : {Case{1, true}, Case{3, true}, Case{2, false}, Case{4, false}}) {
        CheckinStatus(Status(c.status));
        HomeFunBtn* button = CheckInButton();
        EXPECT_EQ(SignManager::Instance().checkinStatus, c.status);
        EXPECT_EQ(Animated(*button), c.animated) << c.status;
        EXPECT_EQ(button->node()->name() == HomeFunBtn::SignNodeName, c.animated) << c.status;
        if (!c.animated) EXPECT_TRUE(button->image->enabled()) << c.status;
        Node::Destroy(button->node());
    }
    // front() on an empty list is undefined, so an empty one has to stop the test here.
    ASSERT_FALSE(StatusBodies().empty());
    EXPECT_EQ(StatusBodies().front(), R"({"userId":""})") << "the guest's id, as text";
}

TEST_F(HomeSignBtn, EachReturnOfTheHomeScreenAsksAgainAndNoAnswerKeepsTheLook) {
    CheckinStatus(Status(1));
    HomeFunBtn* button = CheckInButton();
    ASSERT_TRUE(Animated(*button));
    // Creating the button already asks for the status, so later requests are counted from this
    // number.
    const std::size_t asked = StatusBodies().size();

    CheckinStatus(Status(4));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdateQianDaoBtnAnim);
    RunFrames(3);
    EXPECT_EQ(StatusBodies().size(), asked + 1);
    EXPECT_FALSE(Animated(*button));
    EXPECT_TRUE(button->image->enabled() && button->image->sprite() ==
                                                Resources::LoadSprite("Image/UI_2_0/HomeBtnLanImage/check-in1"))
        << "the still picture is back";
    // Once given, the name remains even though the animation has stopped; it cannot be used to
    // tell whether the button is animated.
    EXPECT_EQ(button->node()->name(), HomeFunBtn::SignNodeName) << "the name stays";

    // The first reply carries status 1, which would start the animation if its code of 500 were
    // ignored. After each failure the 4 from the last good answer has to stand.
    for (const Answer& failed : {Answer::Reply(200, R"({"code":500,"data":{"checkinStatus":1}})"),
                                 Answer::Reply(200, R"({"code":200})"), Answer::Reply(200, "")}) {
        CheckinStatus(failed);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdateQianDaoBtnAnim);
        RunFrames(3);
        EXPECT_FALSE(Animated(*button)) << failed.body;
        EXPECT_EQ(SignManager::Instance().checkinStatus, 4) << failed.body;
    }
}

TEST_F(HomeSignBtn, AnAnswerForADestroyedButtonIsDropped) {
    // The delay outlasts the three frames CheckInButton runs, so the answer comes in only after
    // the button was destroyed. SignManager still has to store it.
    CheckinStatus(Status(1).After(5));
    HomeFunBtn* button = CheckInButton();
    Node::Destroy(button->node());
    RunFrames(10);
    EXPECT_EQ(SignManager::Instance().checkinStatus, 1) << "the status is kept for the check-in step";
}

}  // namespace
}  // namespace folimo::test
