// The end-of-book page's reward chain and the mascot's greeting that ends it.
#include <string_view>

#include "engagement/guide/GuideManager.h"
#include "engagement/settlement/SettlementPanel.h"
#include "engagement/settlement/SettlementSteps.h"
#include "framework/resources/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
constexpr std::string_view kChineseGreeting = "恭喜你，读完啦！快和我一起去探索更多的精彩内容吧！";
constexpr std::string_view kEnglishGreeting =
    "Congratulations, you've finished reading this story! Let's go look for more fun content together!";

void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
void Show(Text* text, bool shown) {
    if (text) text->node()->SetActive(shown);
}

// Plays the animation and sets done at its first completion (at once when it cannot play).
std::shared_ptr<bool> PlayOnce(SkeletonGraphic* element, std::string_view name, bool loop = false) {
    // The flag is shared with the callback, which may fire after the waiting coroutine has gone.
    auto done = std::make_shared<bool>(false);
    const auto over = [done] { *done = true; };
    AnimationManager::Instance().PlaySkeleton(element, name, loop, over);
    return done;
}
}  // namespace

// Start has already run inside GetLogic, so a step's panel is requested before its listeners are
// added.
void SettlementPanel::InitLogic(std::optional<SettlementData> data) {
    settlementData = std::move(data);
    logic = GetLogic();
    logic->AddEvent();
}

// Both branches rank hearts before the sticker and the sticker before the limit notice; only the
// limit step differs between accounts and guests. An answer with both rewardsFlag and a sticker
// starts with the hearts, and CloseHeartAwardName brings the sticker afterwards.
std::unique_ptr<SettlementBaseLogic> SettlementPanel::GetLogic() {
    if (!settlementData) return MakeSettlementStep<SettlementDefaultLogic>(this, settlementData);
    const SettlementData& d = *settlementData;
    if (UserMgr::Instance().IsAccountUser()) {
        if (!d.rewardsFlag && d.HasSticker()) return MakeSettlementStep<UserAtlasGetLogic>(this, settlementData);
        if (d.rewardsFlag) return MakeSettlementStep<UserAwardLogic>(this, settlementData);
        if (d.rewardsLimitFlag) return MakeSettlementStep<AccountUserAwardLimitLogic>(this, settlementData);
    } else {
        if (d.rewardsFlag) return MakeSettlementStep<UserAwardLogic>(this, settlementData);
        if (d.HasSticker()) return MakeSettlementStep<UserAtlasGetLogic>(this, settlementData);
        if (d.rewardsLimitFlag) return MakeSettlementStep<NoAccountUserLimitAwardLogic>(this, settlementData);
    }
    // A record whose sticker was not gained greets nobody here: it was the server's "nothing".
    if (!d.atlasRecordResult) ShowGuid();
    return MakeSettlementStep<SettlementDefaultLogic>(this, settlementData);
}

// The sticker follows only if hearts were really granted. The step made here is dropped as soon as
// it has started, since opening its panel is all it has to do, and logic still holds the first
// step.
void SettlementPanel::CloseHeartAwardName(const EventParamsPtr&) {
    if (settlementData && settlementData->rewardsFlag && settlementData->HasSticker())
        MakeSettlementStep<UserAtlasGetLogic>(this, settlementData);
    else
        ShowGuid();
}

// When hearts were granted they came before the sticker, so only the greeting is left. Without
// them the limit notice may still be due: with rewardsFlag false and rewardsLimitFlag true it
// opens now, and if its close sends CloseHeartAwardName, that handler goes on to the greeting.
void SettlementPanel::CloseAtlasGetUI(const EventParamsPtr&) {
    if (!settlementData || settlementData->rewardsFlag) {
        ShowGuid();
        return;
    }
    if (settlementData->rewardsLimitFlag) {
        if (UserMgr::Instance().IsAccountUser())
            MakeSettlementStep<AccountUserAwardLimitLogic>(this, settlementData);
        else
            MakeSettlementStep<NoAccountUserLimitAwardLogic>(this, settlementData);
        return;
    }
    ShowGuid();
    MakeSettlementStep<SettlementDefaultLogic>(this, settlementData);
}

void SettlementPanel::CloseAndShowTip(const EventParamsPtr&) { ShowGuid(); }
void SettlementPanel::PostLoginOver(const EventParamsPtr&) { ShowGuid(); }

// Several events can lead here, so a greeting already under way is cancelled and a new one starts
// from the entrance.
void SettlementPanel::ShowGuid() {
    greeting_.Cancel();
    greeting_ = CancellationTokenSource{};
    Greet(greeting_.Token()).Forget();
}

// Plays the mascot's entrance, wave and speech, and exit in turn, each stage waiting on a flag
// that a completion callback sets. Cancelling the token ends the wait in progress.
Task<> SettlementPanel::Greet(CancellationToken ct) {
    Show(guidParent.get(), true);
    const auto in = PlayOnce(guid.get(), "in");
    const auto inOver = [in] { return *in; };
    co_await WaitUntil(inOver, ct);

    const auto hello = PlayOnce(guid.get(), "dazhaohu");
    Show(guidTip.get(), true);
    const GuideConstant::LangType lang = GuideManager::Instance().LangType();
    const bool chinese = lang == GuideConstant::LangType::Chinese;
    const bool english = lang == GuideConstant::LangType::English;
    Show(guidText_chinese.get(), chinese);
    Show(guidText_english.get(), english);
    if (chinese && guidText_chinese) guidText_chinese->SetText(std::string(kChineseGreeting));
    if (english && guidText_english) guidText_english->SetText(std::string(kEnglishGreeting));
    // Without a sound manager the flag is set at once, so the mascot leaves instead of waiting for
    // a voice that cannot end. In a language other than these two it stays false.
    auto voiceDone = std::make_shared<bool>(false);
    if (chinese || english) {
        const auto ended = [voiceDone] { *voiceDone = true; };
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayClipByPath(chinese ? "Sound/Settlement/settlement_chinese" : "Sound/Settlement/settlement_english",
                                  false, 1, ended);
        else
            *voiceDone = true;
    }
    // Whichever ends first decides the next move. If the wave ends while the voice is still
    // running, the speaking animation loops; if the voice is already over, speaking is skipped and
    // the exit follows.
    const auto helloOrVoice = [hello, voiceDone] { return *hello || *voiceDone; };
    co_await WaitUntil(helloOrVoice, ct);
    if (!*voiceDone) PlayOnce(guid.get(), "speak", true);
    // Without a voice of the child's language the mascot keeps speaking until the page goes.
    if (!chinese && !english) co_return;

    const auto voiceOver = [voiceDone] { return *voiceDone; };
    // The looping speech has no end of its own to wait for, so the voice alone decides when the
    // mascot leaves.
    co_await WaitUntil(voiceOver, ct);
    Show(guidTip.get(), false);
    const auto out = PlayOnce(guid.get(), "out");
    const auto outOver = [out] { return *out; };
    co_await WaitUntil(outOver, ct);
    HidGuid();
}

void SettlementPanel::HidGuid() {
    // When Greet itself calls this, its last wait is already over; for another caller, the cancel
    // stops a greeting still in progress before its mascot and voice are taken away.
    greeting_.Cancel();
    Show(guidParent.get(), false);
    AnimationManager::Instance().StopAnim(guid.get(), 0, 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopClip();
}

}  // namespace folimo
