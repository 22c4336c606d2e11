#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/push/PushClient.h"

namespace folimo {

// For tests: the check answers as scripted, once the test lets it; tokens and messages
// arrive when the test sends them.
class RecordingPushClient final : public PushClient {
public:
    std::optional<std::string> checkFailure;  // nullopt: available
    std::vector<CheckAnswer> pendingChecks;
    int handlerSets = 0;

    void CheckAndFixDependencies(CheckAnswer answer) override { pendingChecks.push_back(std::move(answer)); }
    // Answers every check asked so far.
    void AnswerChecks() {
        auto checks = std::move(pendingChecks);
        pendingChecks.clear();
        for (auto& answer : checks) answer(checkFailure);
    }
    void Deliver(Message message) override { AnnounceMessage(message); }
    void SendToken(const std::string& token) const { AnnounceToken(token); }

protected:
    void OnHandlersSet() override { ++handlerSets; }
};

}  // namespace folimo
