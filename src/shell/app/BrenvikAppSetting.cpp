/*
 * Holds the music switch and the latest storage figures, and connects both to the event bus.
 * InitAppSetting loads the saved switch, announces it and subscribes to the two memory events.
 * Later changes go through SetMusicOffOn, which saves and announces them, while the destructor
 * undoes the subscription.
 */
#include "shell/app/BrenvikAppSetting.h"

#include <memory>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/runtime/Provider.h"

namespace folimo {

// Lets code that asks for a MusicSwitch reach this singleton without naming its class.
FOLIMO_PROVIDE(MusicSwitch, []() -> MusicSwitch* { return &BrenvikAppSetting::Instance(); });

namespace {
// The result points into params, so it is valid only as long as they are; null when params is null
// or of another type.
const std::string* StringData(const EventParamsPtr& params) {
    auto* s = dynamic_cast<const CommonStringDataEventParams*>(params.get());
    return s ? &s->strData : nullptr;
}
}  // namespace

BrenvikAppSetting::~BrenvikAppSetting() {
    // Without an earlier init there is nothing to remove, and the bus is not touched.
    if (!registered_) return;
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::totalMemory, BrenvikEventHandle::Of<&BrenvikAppSetting::TotalMemory>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::surplusMemory,
                               BrenvikEventHandle::Of<&BrenvikAppSetting::SurplusMemory>(this));
}

void BrenvikAppSetting::InitAppSetting() {
    // Runs on every init, so a repeated call reloads the saved switch and announces it again.
    _musicSetting = LocalDataMgr::Instance().GetMusicSetting();
    SendMusicSetting();
    if (registered_) return;  // a second init must not double the handlers
    registered_ = true;
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::totalMemory, BrenvikEventHandle::Of<&BrenvikAppSetting::TotalMemory>(this));
    bus.RegisterEventMessage(BrenvikEventName::surplusMemory,
                             BrenvikEventHandle::Of<&BrenvikAppSetting::SurplusMemory>(this));
}

void BrenvikAppSetting::SetMusicOffOn(bool on) {
    // Set before sending, because SendMusicSetting takes its payload from the member.
    _musicSetting = on;
    LocalDataMgr::Instance().SaveMusicSetting(on ? 1 : 0);
    SendMusicSetting();
}

void BrenvikAppSetting::SendMusicSetting() const {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::MusicSetting,
                                                     std::make_shared<CommonBoolDataEventParams>(_musicSetting));
}

void BrenvikAppSetting::TotalMemory(const EventParamsPtr& params) {
    // A payload of another type leaves the previous figure in place.
    if (const auto* text = StringData(params)) totalMemory = *text;
}

void BrenvikAppSetting::SurplusMemory(const EventParamsPtr& params) {
    if (const auto* text = StringData(params)) surplusMemory = *text;
}

}  // namespace folimo
