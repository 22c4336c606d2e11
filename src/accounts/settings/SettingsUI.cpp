/*
 * Fills the Settings tab and acts on its controls: the version label, the music switch, a tip, two
 * language toggles and the privacy page. A language choice runs from a toggle through
 * ChangeGuideLang, which posts it and switches the interface at once, to ReceiveGuideLang, which
 * stores it when the answer arrives. currChangingLang carries the choice across that wait.
 */
#include "accounts/settings/SettingsUI.h"

#include "engagement/guide/GuideLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/widgets/OFF.h"
#include "net/api/URLConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/app/BrenvikAppSetting.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SettingsUI);
FOLIMO_REGISTER_UI_ACTION(SettingsUI, MusicTipOnlick);
FOLIMO_REGISTER_UI_ACTION(SettingsUI, HiddenTip);
FOLIMO_REGISTER_UI_ACTION(SettingsUI, CheckOnClick);
FOLIMO_REGISTER_UI_ACTION(SettingsUI, EnterOnClick);

namespace {
// Evaluated during static initialisation for its side effect: the builder ties field names to
// members, so a key changed here must change in the layout data too.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SettingsUI>("SettingsUI")
        .Field("checkText", &SettingsUI::checkText)
        .Field("MusicActive", &SettingsUI::MusicActive)
        .Field("tipBut", &SettingsUI::tipBut)
        .Field("tipPos", &SettingsUI::tipPos)
        .Field("tip", &SettingsUI::tip)
        .Field("EnToggle", &SettingsUI::EnToggle)
        .Field("CnToggle", &SettingsUI::CnToggle);
    return true;
}();

constexpr std::string_view kLangChanged = "CHANGE LANGUAGE SUCCESSFULLY";
constexpr std::string_view kVersionCheck = "VER_CHECK_TOAST";
constexpr std::string_view kEnglishEvent = "Click Change to English Button";
constexpr std::string_view kChineseEvent = "Click Change to Chinese Button";
}  // namespace

void SettingsUI::Start() {
    if (Text* version = checkText.get()) version->SetText(Runtime::Require().version);
    // The switch starts from the stored setting and writes each change straight back. The callback
    // captures nothing, so it does not depend on this component's lifetime.
    if (OFF* music = MusicActive.get())
        music->Init(BrenvikAppSetting::Instance().MusicSetting(), [](bool on) { BrenvikAppSetting::Instance().SetMusicOffOn(on); });
    InitLangToggles();
}

void SettingsUI::OnEnable() {
    if (tipPos) tipPos->SetActive(false);
}

// Shows the guide's current language on the pair, then wires it. Both states are set before the
// new listeners are added, so this set-up posts no language change of its own. With either toggle
// missing, neither is touched.
void SettingsUI::InitLangToggles() {
    Toggle* en = EnToggle.get();
    Toggle* cn = CnToggle.get();
    if (!en || !cn) return;
    const bool english = GuideManager::Instance().LangType() == GuideConstant::LangType::English;
    en->SetIsOn(english);
    cn->SetIsOn(!english);
    en->onValueChanged.RemoveAllListeners();
    cn->onValueChanged.RemoveAllListeners();
    en->onValueChanged.AddListener([this](bool on) { GuideEnLangChange(on); });
    cn->onValueChanged.AddListener([this](bool on) { GuideCnLangChange(on); });
}

// Acts only on the toggle that turns on. A switch that reports false on one toggle and true on the
// other therefore makes one request, not two.
void SettingsUI::GuideEnLangChange(bool isOn) {
    if (isOn) ChangeGuideLang(GuideConstant::LangType::English);
}

void SettingsUI::GuideCnLangChange(bool isOn) {
    if (isOn) ChangeGuideLang(GuideConstant::LangType::Chinese);
}

void SettingsUI::ChangeGuideLang(GuideConstant::LangType lang) {
    // Set before the request, because the reply carries no language and ReceiveGuideLang reads it
    // from here. After two quick changes, either reply stores the later choice.
    currChangingLang = lang;
    const bool english = lang == GuideConstant::LangType::English;
    // The reply can come after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    if (auto* guide = LogicMgr::Instance().GetLogicObjectByType<GuideLogic>())
        guide->PostGuideLangFix(lang, [self = Ref<SettingsUI>(this)](bool success, const std::string& message) {
            if (self) self->ReceiveGuideLang(success, message);
        });
    LocaliZationMgr::SetLanguage(english ? LanguageTypeVorn::English : LanguageTypeVorn::ChineseSimplified);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(english ? kEnglishEvent : kChineseEvent);
}

void SettingsUI::ReceiveGuideLang(bool success, const std::string& message) {
    // The device keeps the choice either way; only the toast tells a failure apart.
    GuideManager::Instance().SetLangType(currChangingLang);
    if (success)
        CommonToastTool::ShowCommToastByKey(std::string(kLangChanged));
    else if (!message.empty())
        CommonToastTool::ShowCommonToast(message);
}

void SettingsUI::MusicTipOnlick() {
    if (tipPos) tipPos->SetActive(true);
}

void SettingsUI::HiddenTip() {
    if (tip) tip->SetActive(false);
}

void SettingsUI::CheckOnClick() { CommonToastTool::ShowCommToastByKey(std::string(kVersionCheck)); }

void SettingsUI::EnterOnClick() {
    CommonToastTool::OpenLockPanelNoConditions([] { CommonToastTool::OpenWebPage(URLConstants::PrivacyUrl(), true); });
}

}  // namespace folimo
