#pragma once

#include <string>

#include "framework/core/SingletonBase.h"
#include "framework/event/BaseEventParams.h"
#include "framework/sound/SoundManager.h"

namespace folimo {

// The music switch, and the device storage figures as the host last reported them.
class BrenvikAppSetting : public SingletonBase<BrenvikAppSetting>, public MusicSwitch {
public:
    BrenvikAppSetting() = default;
    ~BrenvikAppSetting();

    void InitAppSetting();
    bool MusicSetting() const override { return _musicSetting; }
    void SetMusicOffOn(bool on);

    void TotalMemory(const EventParamsPtr& params);
    void SurplusMemory(const EventParamsPtr& params);

    std::string totalMemory;
    std::string surplusMemory;

private:
    void SendMusicSetting() const;

    bool _musicSetting = true;
    bool registered_ = false;
};

}  // namespace folimo
