/*
 * Declares the component behind the Settings tab. Its Ref members are filled by name from layout
 * data, and its language methods share one piece of state, the choice waiting for an answer.
 */
#pragma once

#include <string>

#include "engagement/guide/GuideManager.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class OFF;
class Text;
class Toggle;

// The Settings tab: the app's version, the music switch, the guide and interface language
// and the privacy page.
class SettingsUI : public Component {
public:
    SettingsUI() = default;
    // Copies the layout references only. currChangingLang starts again at its default, so a
    // language change under way is not carried into the copy.
    SettingsUI(const SettingsUI& other)
        : Component(other),
          checkText(other.checkText),
          MusicActive(other.MusicActive),
          tipBut(other.tipBut),
          tipPos(other.tipPos),
          tip(other.tip),
          EnToggle(other.EnToggle),
          CnToggle(other.CnToggle) {}

    Ref<Text> checkText;
    Ref<OFF> MusicActive;
    Ref<Button> tipBut;
    Ref<Node> tipPos;
    Ref<Node> tip;
    Ref<Toggle> EnToggle;
    Ref<Toggle> CnToggle;
    // The choice last sent, read by ReceiveGuideLang when the answer comes. It is not the current
    // language: until a first change, English is only a starting value.
    GuideConstant::LangType currChangingLang = GuideConstant::LangType::English;

    void MusicTipOnlick();
    void HiddenTip();
    void CheckOnClick();
    void EnterOnClick();
    void GuideEnLangChange(bool isOn);
    void GuideCnLangChange(bool isOn);
    void ReceiveGuideLang(bool success, const std::string& message);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void InitLangToggles();
    void ChangeGuideLang(GuideConstant::LangType lang);
};

}  // namespace folimo
