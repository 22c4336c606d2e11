/*
 * Hosts one award logic at a time and ties its life to the panel's. InitUI drops the logic of an
 * earlier opening, makes a new one from the open data, starts it and sets the localised texts.
 * Unregistering only detaches the animation listener, while closing and destroying release the
 * logic altogether.
 */
#include "engagement/rewards/HeartAwardPanel.h"

#include <utility>

#include "framework/localization/LocaliZationMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(HeartAwardPanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    // The quoted names are the keys by which a layout fills these references, so they must match
    // the layout's own field names.
    SchemaBuilder<HeartAwardPanel>("HeartAwardPanel")
        .Field("heartAnim", &HeartAwardPanel::heartAnim)
        .Field("btnContainer", &HeartAwardPanel::btnContainer)
        .Field("closeBtn", &HeartAwardPanel::closeBtn)
        .Field("signUpBtn", &HeartAwardPanel::signUpBtn)
        .Field("infoObj", &HeartAwardPanel::infoObj)
        .Field("tmp", &HeartAwardPanel::tmp)
        .Field("BtnRichText", &HeartAwardPanel::BtnRichText)
        .Field("GetTitle", &HeartAwardPanel::GetTitle)
        .Field("n3", &HeartAwardPanel::n3)
        .Field("heartTwObj", &HeartAwardPanel::heartTwObj);
    return true;
}();

constexpr std::string_view kEnglishFont = "Fonts & Materials/Mostardesign - Sofia Pro Soft Bold SDF";
constexpr std::string_view kChineseFont = "Fonts & Materials/FZY4J SDF";

void SetLocalised(Text* text, std::string_view key, const std::shared_ptr<Font>& font) {
    if (!text) return;
    text->SetText(LocaliZationMgr::GetStrOnly(key));
    // When the font did not load, the text keeps the one it has.
    if (font) text->SetFont(font);
}
}  // namespace

void HeartAwardPanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    ReleaseAwardLogic();
    // Data that is missing or of another type gives null; the panel then runs no logic but still
    // gets its texts.
    heartAwardData = std::dynamic_pointer_cast<HeartAwardData>(data);
    if (heartAwardData) {
        logic = MakeHeartAwardLogic(this, heartAwardData);
        // Called after the shared pointer is stored, so the logic is already owned when its
        // virtual steps run.
        logic->Start();
        logic->AddEvent();
    }
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    const auto font = Resources::LoadFont(english ? kEnglishFont : kChineseFont);
    SetLocalised(BtnRichText.get(), "COMPLETED_PAGE_TOKEN_BUTTON", font);
    SetLocalised(GetTitle.get(), "COMPLETED_PAGE_TOKEN", font);
}

void HeartAwardPanel::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    if (logic) logic->RemoveEvent();
}

void HeartAwardPanel::OnClose() {
    UIBase::OnClose();
    ReleaseAwardLogic();
}

void HeartAwardPanel::OnDestroy() {
    UIBase::OnDestroy();
    ReleaseAwardLogic();
}

void HeartAwardPanel::ReleaseAwardLogic() {
    // OnClose and OnDestroy may both come here; the move below empties the pointer, so the second
    // call returns at once.
    if (!logic) return;
    logic->RemoveEvent();
    logic->Dispose();
    std::shared_ptr<HeartAwardBaseLogic> retired = std::move(logic);
    // The release can be reached from inside the logic's own callback, as when
    // DisappearPlayComplete closes the panel. The queued lambda holds a reference until the main
    // queue runs it, so the object is not destroyed under the method still executing. Without a
    // Runtime it goes when this function returns.
    if (Runtime* rt = Runtime::Current()) rt->MainQueue().Post([retired] {});
}

}  // namespace folimo
