/*
 * Fills the update prompt from the entity it is opened with and handles its two buttons. InitUI
 * passes the entity to InitUpdate, which sets the version, decides whether the close button shows
 * and has the notes split into rows copied from a template. The update button opens the store page
 * and leaves the panel as it is; the close button lets the login flow go on.
 */
#include "shell/update/UpdatePanel.h"

#include "framework/log/PicBookDebug.h"
#include "framework/tools/AppUtils.h"
#include "platform/device/OpenUrlService.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/startup/AutoFlowStateMgr.h"
#include "shell/update/UpdateFindEntity.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(UpdatePanel);
FOLIMO_REGISTER_UI_ACTION(UpdatePanel, UpdateBtnClick);
FOLIMO_REGISTER_UI_ACTION(UpdatePanel, CloseBtnClick);

namespace {
// The variable exists so that its initializer runs and registers the fields during static
// initialization.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<UpdatePanel>("UpdatePanel")
        .Field("close", &UpdatePanel::close)
        .Field("tf", &UpdatePanel::tf)
        .Field("content", &UpdatePanel::content)
        .Field("version", &UpdatePanel::version);
    return true;
}();

// Chinese lines keep their words together: no line break at their spaces.
std::string WithNoBreakSpaces(const std::string& line) {
    std::string out;
    // Going byte by byte is sound for UTF-8, where a space byte never occurs inside a longer
    // character.
    for (const char c : line) {
        if (c == ' ') {
            out += "\u00A0";
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

void UpdatePanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    if (const auto* entity = As<UpdateFindEntity>(data)) InitUpdate(*entity);
}

// A missing upgradeType compares unequal to "1", so the prompt can be closed then too.
void UpdatePanel::InitUpdate(const UpdateFindEntity& entity) {
    if (version) version->SetText(entity.versionNo.value_or(""));
    // Only a forced update keeps the user here; any other kind can be closed.
    if (close) close->SetActive(entity.upgradeType != "1");
    InitUpdateInfo(entity.upgradeExplain.value_or(""));
}

void UpdatePanel::InitUpdateInfo(const std::string& data) {
    if (!tf || !content) {
        PicBookDebug::LogError("update prompt: the layout has no note rows");
        return;
    }
    std::string_view rest = data;
    // "a\n\nb" makes three rows with an empty one in the middle, and empty notes make one empty
    // row.
    while (true) {
        const auto end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        Node* row = Node::Instantiate(*tf->node(), content->node());
        row->SetActive(true);
        row->GetComponent<Text>()->SetText(checkString(line) ? WithNoBreakSpaces(line) : line);
        // Must come before the next step: npos + 1 wraps to 0, so rest would stay the same and the
        // loop would not end.
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
}

bool UpdatePanel::isChinese(char16_t c) { return AppUtils::IsChinese(c); }
bool UpdatePanel::checkString(std::string_view str) { return AppUtils::CheckStringContainChinese(str); }

void UpdatePanel::UpdateBtnClick() {
    const std::string package = Runtime::Require().settings().GetString("app_package_id");
    Runtime::Require().Service<OpenUrlService>().OpenStorePage(std::string(StorePagePrefix) + package,
                                                               std::string(StorePackage));
}

void UpdatePanel::CloseBtnClick() {
    AutoFlowStateMgr::EnterOnce();
    CloseUIDestroy();
}

}  // namespace folimo
