/*
 * Asks for the product of two digits and runs a stored action once it is typed. InitUI takes the
 * action, wires the keypad and draws a question; a key press then goes through ClickEvent, which
 * compares the typed text with the leading digits of the answer. A mismatch leads to Shake, which
 * empties the text when its animation completes, and a full match leads to unLockClose, which
 * waits, runs the action, sends the event and closes the panel.
 */
#include "accounts/lock/LockPanel.h"

#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "platform/anim/Tweens.h"
#include "platform/random/Random.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LockPanel);
FOLIMO_REGISTER_UI_ACTION(LockPanel, CloseLock);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<LockPanel>("LockPanel")
        .Field("numLeft", &LockPanel::numLeft)
        .Field("numRight", &LockPanel::numRight)
        .Field("answerText", &LockPanel::answerText)
        .Field("numBtnPar", &LockPanel::numBtnPar);
    return true;
}();

constexpr double kShakeStep = 0.05;
constexpr int kShakeLoops = 3;
constexpr double kSuccessWait = 0.5;
}  // namespace

void LockPanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Data that holds no function clears correctAction, so an action from an earlier opening
    // cannot run.
    const auto* action = As<std::function<void()>>(data);
    correctAction = action ? *action : nullptr;
    InitNumBtn();
    OpenLockPanel();
}

void LockPanel::InitNumBtn() {
    if (!numBtnPar) return;
    const auto keys = numBtnPar->Children();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        Text* label = keys[k]->GetComponentInChildren<Text>(true);
        if (!label) continue;
        // A key's number is its place among the children, so a child without a label still uses
        // one up.
        const int number = static_cast<int>(k) + 1;
        label->SetText(std::to_string(number));
        if (auto* button = keys[k]->GetComponent<Button>()) {
            // Without this a second InitUI would add another handler, and one tap would type its
            // digit twice.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, number] { ClickEvent(number); });
        }
    }
}

void LockPanel::OpenLockPanel() {
    const auto [left, right] = RandomNumber();
    if (numLeft) numLeft->SetText(std::to_string(left));
    if (numRight) numRight->SetText(std::to_string(right));
    answer = left * right;
}

std::pair<int, int> LockPanel::RandomNumber() {
    for (;;) {
        const int left = Random::Range(1, 10);
        const int right = Random::Range(1, 10);
        // 4 and 5 give 20 and are drawn again; 7 and 8 give 56 and are kept.
        if (std::to_string(left * right).find('0') == std::string::npos) return {left, right};
    }
}

void LockPanel::ClickEvent(int number) {
    if (!answerText) return;
    const std::string digits = std::to_string(answer);
    std::string typed = answerText->text();
    // A full answer swallows keys: while it shakes, and during the success wait.
    if (typed.size() >= digits.size()) return;
    typed += std::to_string(number);
    answerText->SetText(typed);
    // Only the digits typed so far are compared: for 56, "5" waits for more, "6" shakes at once
    // and "56" unlocks.
    if (digits.compare(0, typed.size(), typed) != 0) return Shake();
    if (typed.size() == digits.size()) unLockClose().Forget();
}

void LockPanel::Shake() {
    RectTransform& rect = answerText->node()->rectTransform();
    if (shake_) shake_->Kill();
    shake_ = tween::NewSequence();
    shake_->Append(tween::LocalMoveX(rect, -3, kShakeStep))
        .Append(tween::LocalMoveX(rect, 6, kShakeStep))
        .Append(tween::LocalMoveX(rect, -3, kShakeStep));
    shake_->SetLoops(kShakeLoops).SetLink(Liveness()).OnComplete([this] {
        if (answerText) answerText->SetText("");
    });
}

Task<> LockPanel::unLockClose() {
    // Closing the gate cancels this token, so a gate closed during the wait runs nothing.
    const CancellationToken ct = Ct();
    co_await Delay(kSuccessWait, ct);
    if (answerText) answerText->SetText("");
    // The local copy keeps the callable alive while it runs, even if the action destroys the
    // panel.
    const std::function<void()> action = correctAction;
    if (action) action();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LockIsSuccess);
    // The action may have closed the gate already; a second close would reach another gate.
    if (!ct.IsCancellationRequested()) CloseUIDestroy();
}

void LockPanel::CloseLock() { CloseUIDestroy(); }

}  // namespace folimo
