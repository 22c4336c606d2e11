#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/event/BaseEventParams.h"

namespace folimo {

// The app's publish/subscribe bus: named events delivered at once, on the sender's
// thread, in registration order. It catches nothing: a throwing handler ends the
// send and the exception goes on to the sender.
class BrenvikEventManager {
public:
    BrenvikEventManager();
    ~BrenvikEventManager();
    BrenvikEventManager(const BrenvikEventManager&) = delete;
    BrenvikEventManager& operator=(const BrenvikEventManager&) = delete;

    static BrenvikEventManager& Instance();

    // Appends; a handler registered twice runs twice.
    void RegisterEventMessage(std::string_view eventName, BrenvikEventHandle handle);
    // Removes the last registration equal to handle.
    void UnRegisterEventMessage(std::string_view eventName, const BrenvikEventHandle& handle);
    // Calls the handlers registered when the send began; changes made by a handler
    // take effect from the next send.
    void SendEventMessage(std::string_view eventName, EventParamsPtr obj = nullptr);

    // Whether the name has an entry, even an empty one.
    bool HasEntry(std::string_view eventName) const;

private:
    using HandlerList = std::vector<BrenvikEventHandle>;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // A list in the middle of a send is shared with that send and replaced, never changed in place.
    static HandlerList& Writable(std::shared_ptr<HandlerList>& list);

    std::unordered_map<std::string, std::shared_ptr<HandlerList>, NameHash, std::equal_to<>> eventCallback;
};

}  // namespace folimo
