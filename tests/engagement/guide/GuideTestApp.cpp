/*
 * Builds the guides and pages the guide tests use, sets their clock, and reads back what was
 * opened. Pages are opened and closed through the app's own UI calls and events, so the guide code
 * reacts as it would in the app. The three reading helpers search the same list of openings on the
 * event bus and change nothing in it.
 */
#include "folimo/BuildPaths.h"
#include "engagement/guide/GuideTestApp.h"

#include <algorithm>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/ui/ClassExtent.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo::test {

namespace {
// A page with no behaviour of its own, so whatever a test sees on it was put there by the code
// under test.
class PlainTestPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(PlainTestPanel);
}  // namespace

GuideActionData GuideLine(int element, std::string voiceEn, std::string voiceZh) {
    GuideActionData line;
    line.leadContentEn = "Tap here";
    line.leadContentZh = "点这里";
    line.fingerRelationElement = element;
    line.voicePacketEnUrl = std::move(voiceEn);
    line.voicePacketZhUrl = std::move(voiceZh);
    return line;
}

// The lines go into a single group, which is added even when there are none, so such a guide has
// one empty group. The interval is in minutes: 1 makes a reminder due at 60 seconds.
GuideData MakeGuide(std::int64_t id, GuideConstant::TriggerType type, int rate, int page, int minutes,
                    std::vector<GuideActionData> lines) {
    GuideData guide;
    guide.id = id;
    guide.triggerType = static_cast<int>(type);
    guide.triggerRate = rate;
    guide.pageLocation = page;
    guide.triggerTime = minutes;
    guide.leadType = 1;
    GuideChildData group;
    group.leadResGroups = std::move(lines);
    guide.relationLeadSubs.push_back(std::move(group));
    return guide;
}

// Tests begin at local midnight on May 31, which is 16:00 UTC on May 30, so local and UTC dates
// differ from the start.
GuideApp::GuideApp() : LoginApp(FOLIMO_TEST_FIXTURES) {
    wallClock().SetUtcOffset(8 * 3600);
    SetLocalTime(std::chrono::sys_days{std::chrono::year{2024} / 5 / 31});
}

// The 8 hours taken off here must equal the offset the constructor sets, or the local date would
// be wrong.
void GuideApp::SetLocalTime(std::chrono::sys_days day, std::chrono::hours hour) {
    wallClock().Set(day + hour - std::chrono::hours(8));
}

// Gives the page only if it ended up on top of the stack under this name, otherwise null. The
// plain pointer does not keep the page alive after it is closed.
UIBase* GuideApp::OpenPage(std::string_view name) {
    ClassExtent::openUI(this, kPlainPanelPath, name);
    const auto& stack = UIManager::Instance()->uiStack;
    UIBase* top = stack.empty() ? nullptr : stack.back().get();
    return top && top->uiName == name ? top : nullptr;
}

void GuideApp::ClosePage(std::string_view name, bool hide) {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(std::string(name), hide));
}

// The pointers refer to data held by the bus's records and are valid as long as those records are.
// Openings under the guide's name with other data, or none, are left out.
std::vector<const GuideDataParam*> GuideApp::GuideOpens() {
    std::vector<const GuideDataParam*> out;
    for (const auto& open : bus().opened)
        if (open->uiName == GuideConstant::GuideUIName)
            if (auto* param = dynamic_cast<const GuideDataParam*>(open->data.get())) out.push_back(param);
    return out;
}

std::vector<const GuideData*> GuideApp::ReminderOpens() {
    std::vector<const GuideData*> out;
    for (const auto& open : bus().opened)
        if (open->uiName == GuideConstant::GuideIndulgeUIName)
            if (auto* guide = As<GuideData>(open->data)) out.push_back(guide);
    return out;
}

// Counts by name alone, whatever data came with the opening, which suits the language page.
int GuideApp::OpensOf(std::string_view name) {
    const auto names = bus().OpenedNames();
    return static_cast<int>(std::ranges::count(names, name));
}

}  // namespace folimo::test
