#pragma once

#include <string>
#include <string_view>

#include "ReadingApp.h"
#include "platform/analytics/RecordingAnalyticsClient.h"
#include "platform/host/ScriptedHost.h"
#include "platform/json/Json.h"

namespace folimo::test {

// The reading scene with the controller on the platform's own bridge over the scripted host.
class BridgeApp : public ReadingApp {
protected:
    BridgeApp() { controller().SetSdkLogicImplement(nullptr); }

    ScriptedHost& scripted() { return static_cast<ScriptedHost&>(rt().Service<HostService>()); }

    // The bodies posted to path, in order.
    std::vector<json::Json> Posted(std::string_view path) const {
        std::vector<json::Json> bodies;
        for (const auto& r : http->requests())
            if (r.url.ends_with(path)) bodies.push_back(json::ParseJson(r.body).value_or(json::Json()));
        return bodies;
    }
    // The analytics events of that name, by their properties.
    std::vector<json::Json> Events(std::string_view name) {
        std::vector<json::Json> found;
        for (const auto& e : static_cast<RecordingAnalyticsClient&>(rt().Service<AnalyticsClient>()).events)
            if (e.name == name) found.push_back(e.properties);
        return found;
    }
    // The callback of the book's unpack, recording what it hears.
    void BindUnpack(const std::string& code) {
        controller().BindFunc(code, "CallSDKDecompress", [this, code](const json::Json& j) {
            unpackAnswers.push_back(code + " " + json::DumpCompact(j));
        });
    }

    std::vector<std::string> unpackAnswers;
};

}  // namespace folimo::test
