#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/host/HostService.h"

namespace folimo {

// The host of tests: it records every call and request, answers calls from a table of
// results, and delivers callbacks and messages when the test says so, at once.
class ScriptedHost final : public HostService {
public:
    struct Call {
        std::string method;
        std::vector<HostValue> args;
        friend bool operator==(const Call&, const Call&) = default;
    };
    struct Request {
        int id;
        IosRequest values;
        friend bool operator==(const Request&, const Request&) = default;
    };

    void SendIosRequest(int id, const IosRequest& values) override { requests.push_back({id, values}); }

    // Delivered now, as the host does on the main thread.
    void SendCallback(const std::string& method, const std::optional<std::string>& argument = std::nullopt) {
        DeliverCallback(method, argument);
    }
    void SendMessage(int functionCode, const std::string& json, const std::string& extra = {}) {
        DeliverMessage(functionCode, json, extra);
    }

    // What calls of a method answer; empty for a method not listed.
    std::map<std::string, HostValue, std::less<>> results;
    // The classes NewObject makes.
    std::vector<std::string> classes;
    std::vector<Call> calls;
    std::vector<Request> requests;

    // The calls of one method, in order.
    std::vector<Call> CallsOf(std::string_view method) const;

protected:
    bool HasClass(const std::string& className) const override;
    HostValue Invoke(std::string_view method, const std::vector<HostValue>& args) override;
};

}  // namespace folimo
