#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostValue.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

class HostService;

// Takes the host's callbacks on Android: a method name and at most one text.
class HostReceiver {
public:
    virtual ~HostReceiver() = default;
    virtual void OnHostCallback(const std::string& method, const std::optional<std::string>& argument) = 0;
};

// An instance of a host class: methods called by name, results at once.
class HostObject {
public:
    explicit HostObject(HostService& host) : host_(host) {}
    HostValue Call(std::string_view method, const std::vector<HostValue>& args = {});

private:
    HostService& host_;
};

// The native host below the bridge. The same host serves both faces:
// - Android: objects of a host class made by name, methods called with text, integer or
//   boolean arguments; callbacks reach the receiver bound under the name the method
//   "register" gave.
// - iOS: requests as an id and a map of texts; answers as messages (an id, a JSON object of
//   texts, an extra text) through the connected entry. Request ids double as message ids.
// Callbacks and messages are delivered on the main thread at the start of a frame, a frame
// after they were posted at the soonest. What the host is given may hold the reader secret:
// no host logs an argument or a request.
class HostService : public RuntimeService {
public:
    using IosRequest = std::map<std::string, std::string>;
    using IosEntry = std::function<void(int functionCode, const std::string& json, const std::string& extra)>;

    // The simulated host.
    static std::unique_ptr<HostService> CreateDefault(Runtime& rt);

    // Null, with a log line, when the host has no such class.
    std::unique_ptr<HostObject> NewObject(const std::string& className);

    // The receiver of the scene object of that name; unbound when it goes.
    void BindReceiver(const std::string& objectName, HostReceiver* receiver);
    void UnbindReceiver(HostReceiver* receiver);

    // True when a host answers the iOS face (the entry then gets its messages).
    bool ConnectIos(IosEntry entry);
    void DisconnectIos();
    virtual void SendIosRequest(int id, const IosRequest& values) = 0;

    // Any thread: delivered to the registered receiver, or through the iOS entry, a frame later.
    void PostCallback(std::string method, std::optional<std::string> argument = std::nullopt);
    void PostMessage(int functionCode, std::string json, std::string extra = {});

    void OnFrameBegin() override;

protected:
    friend class HostObject;
    virtual bool HasClass(const std::string& className) const = 0;
    virtual HostValue Invoke(std::string_view method, const std::vector<HostValue>& args) = 0;

    // The name "register" gave.
    void SetReceiverName(std::string name) { receiverName_ = std::move(name); }
    // At once, on the main thread.
    void DeliverCallback(const std::string& method, const std::optional<std::string>& argument);
    void DeliverMessage(int functionCode, const std::string& json, const std::string& extra);

private:
    struct Pending {
        std::int64_t postedFrame;  // -1: from another thread, due at the next frame
        bool ios;
        int functionCode;
        std::string name;  // the callback's method, or the message's JSON
        std::optional<std::string> argument;  // the callback's text, or the message's extra
    };
    void Post(Pending pending);

    std::string receiverName_;
    std::map<std::string, HostReceiver*> receivers_;
    IosEntry iosEntry_;
    std::mutex mutex_;
    std::deque<Pending> pending_;
};

}  // namespace folimo
