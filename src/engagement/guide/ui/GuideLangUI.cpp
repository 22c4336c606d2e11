/*
 * Runs the language question from the mascot's entry to the release of the page guides. Ask plays
 * the entry and the spoken question, then shows the buttons; a tap goes through OnClickLangBtn to
 * GuideLogic, and the answer comes back to ReceiveGuideLang. Success leads to Confirm, which
 * closes the panel and calls GuideNextStep; a failure leaves the panel open for another tap. The
 * buttons can be tapped only while a choice is awaited.
 */
#include "engagement/guide/ui/GuideLangUI.h"

#include <string>

#include "engagement/guide/GuideLogic.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/ui/GuideSkeleton.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/resources/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GuideLangUI);
FOLIMO_REGISTER_UI_ACTION(GuideLangUI, OnClickLangBtn);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<GuideLangUI>("GuideLangUI")
        .Field("TigerAnim", &GuideLangUI::TigerAnim)
        .Field("HookEnAnim", &GuideLangUI::HookEnAnim)
        .Field("HookCnAnim", &GuideLangUI::HookCnAnim)
        .Field("EnBtn", &GuideLangUI::EnBtn)
        .Field("CnBtn", &GuideLangUI::CnBtn);
    return true;
}();

constexpr std::string_view kSaveFailed = "Failed modified";

void SetShown(Component* component, bool shown) {
    if (component) component->node()->SetActive(shown);
}
}  // namespace

void GuideLangUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    SetChoicesInteractable(false);
    ShowChoices(false);
    Ask(Ct()).Forget();
}

Task<> GuideLangUI::Ask(CancellationToken ct) {
    co_await PlaySkeletonToEnd(TigerAnim.get(), "in", ct);
    // Without a SoundManager the question is skipped and the choices appear right after the entry
    // animation.
    if (SoundManager* sound = SoundManager::Instance())
        co_await sound->PlayVoice(std::string("Sound/guide_lang"), TigerAnim.get(), "speak", {}, ct);
    ShowChoices(true);
    SetChoicesInteractable(true);
}

void GuideLangUI::OnClickLangBtn(int lang) {
    // Blocks a second tap while the answer is on its way; ReceiveGuideLang gives the buttons back
    // on failure.
    SetChoicesInteractable(false);
    // Only 1 means English; any other number is taken as Chinese.
    const bool english = lang == static_cast<int>(GuideConstant::LangType::English);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(english ? AmplitudeEventName::GuideEnglish : AmplitudeEventName::GuideChinese);
    LocaliZationMgr::SetLanguage(english ? LanguageTypeVorn::English : LanguageTypeVorn::ChineseSimplified);
    auto* guide = LogicMgr::Instance().GetLogicObjectByType<GuideLogic>();
    if (!guide) {
        // Treated like a failed save, so the buttons do not stay locked.
        ReceiveGuideLang(false);
        return;
    }
    // The answer can arrive after the panel is gone; the Ref is then empty and the answer is
    // ignored here.
    const auto answered = [self = Ref<GuideLangUI>(this)](bool success, const std::string&) {
        if (self) self->ReceiveGuideLang(success);
    };
    guide->PostGuideLangFix(english ? GuideConstant::LangType::English : GuideConstant::LangType::Chinese, answered);
}

void GuideLangUI::ReceiveGuideLang(bool success) {
    if (success) {
        Confirm(Ct()).Forget();
        return;
    }
    // The interface keeps the language just chosen; only the saved guide language waits.
    SetChoicesInteractable(true);
    CommonToastTool::ShowCommonToast(std::string(kSaveFailed));
}

Task<> GuideLangUI::Confirm(CancellationToken ct) {
    // LangType already gives the new choice, because PostGuideLangFix sets it before it calls back
    // with success.
    SkeletonGraphic* hook =
        (GuideManager::Instance().LangType() == GuideConstant::LangType::Chinese ? HookCnAnim : HookEnAnim).get();
    SetShown(hook, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath("Sound/guide_duigou", false, 1, {});
    AnimationManager::Instance().PlaySkeleton(hook, "animation1", false);
    co_await PlaySkeletonToEnd(TigerAnim.get(), "out", ct);
    CloseUIDestroy();
    // Comes after the closing, so page guides waiting for canOpen are not released while the
    // mascot is still leaving. It uses the manager and nothing of the panel just closed.
    GuideManager::Instance().GuideNextStep();
}

void GuideLangUI::ShowChoices(bool shown) {
    SetShown(EnBtn.get(), shown);
    SetShown(CnBtn.get(), shown);
}

void GuideLangUI::SetChoicesInteractable(bool interactable) {
    for (Button* choice : {EnBtn.get(), CnBtn.get()})
        if (choice) choice->SetInteractable(interactable);
}

}  // namespace folimo
