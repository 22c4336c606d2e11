#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/IPushService.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

// Push messages: reports the device's registration token to the server with the user's id,
// and routes a notification the user opened to a home-screen destination. A component of the
// app's scene.
class PushService : public Component, public IPushService {
public:
    static constexpr double StartWaitSeconds = 3.0;
    // The home-screen destinations a message's data may name, as values.
    static constexpr std::string_view SignUIName = "SignUIName";
    static constexpr std::string_view FreeBook = "FreeBook";
    static constexpr std::string_view RankingList = "RankingList";

    // The component of the scene, or null before it is created and after it is destroyed.
    static PushService* Instance();

    // Starts the push client; completes after StartWaitSeconds of frame time, whatever the
    // client's check answers. Runs after every home-data load; the handlers are attached at
    // the first check that succeeds only, so each token and message is handled once.
    Task<> FirebaseInit() override;
    void OnTokenReceived(const std::string& token);
    void SenPushToken(const std::string& token);
    void OnMessageReceived(const PushClient::Message& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependenciesChecked(const std::optional<std::string>& failure);

    bool attached_ = false;
};

}  // namespace folimo
