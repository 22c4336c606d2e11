/*
 * Carries calls down to a host and its answers back up. Answers may be posted from other threads
 * into a queue guarded by a mutex; OnFrameBegin takes out those that are due and hands each to the
 * bound receiver or to the connected iOS entry. The receiver map, the receiver name and the entry
 * are used without the mutex, so they belong to the main thread.
 */
#include "platform/host/HostService.h"

#include "platform/host/sim/SimulatedHost.h"

namespace folimo {

std::unique_ptr<HostService> HostService::CreateDefault(Runtime& rt) { return std::make_unique<SimulatedHost>(rt); }

HostValue HostObject::Call(std::string_view method, const std::vector<HostValue>& args) {
    return host_.Invoke(method, args);
}

// The class name is checked but not kept: each object forwards its calls to this host's Invoke.
// The object holds a reference to the host and must not outlive it.
std::unique_ptr<HostObject> HostService::NewObject(const std::string& className) {
    if (!HasClass(className)) {
        PlatformLog::Error("the host has no class " + className);
        return nullptr;
    }
    return std::make_unique<HostObject>(*this);
}

// The pointer is not owned, so it must be unbound before the receiver is destroyed. Binding a name
// again replaces its receiver.
void HostService::BindReceiver(const std::string& objectName, HostReceiver* receiver) {
    receivers_[objectName] = receiver;
}

// Searches by pointer, so a receiver bound under several names loses them all.
void HostService::UnbindReceiver(HostReceiver* receiver) {
    std::erase_if(receivers_, [receiver](const auto& entry) { return entry.second == receiver; });
}

bool HostService::ConnectIos(IosEntry entry) {
    iosEntry_ = std::move(entry);
    return true;
}

void HostService::DisconnectIos() { iosEntry_ = nullptr; }

void HostService::PostCallback(std::string method, std::optional<std::string> argument) {
    // The leading 0 is a placeholder for the frame, which Post fills in.
    Post({0, false, 0, std::move(method), std::move(argument)});
}

void HostService::PostMessage(int functionCode, std::string json, std::string extra) {
    Post({0, true, functionCode, std::move(json), std::move(extra)});
}

void HostService::Post(Pending pending) {
    Runtime& rt = Runtime::Require();
    // The frame counter is read on the main thread only. Other threads use -1, which is below any
    // frame number from 0 up and so is due at the next frame start.
    pending.postedFrame = rt.IsMainThread() ? rt.time().frameCount : -1;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(pending));
}

void HostService::OnFrameBegin() {
    const std::int64_t frame = Runtime::Require().time().frameCount;
    std::deque<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // Stops at the first entry not yet due, which keeps posting order. If frame 5 posts an
        // entry and a worker then adds one with -1, both go out at frame 6.
        while (!pending_.empty() && pending_.front().postedFrame < frame) {
            due.push_back(std::move(pending_.front()));
            pending_.pop_front();
        }
    }
    // A handler may call the host again; what that posts waits for the next frame.
    for (const Pending& p : due) {
        if (p.ios)
            DeliverMessage(p.functionCode, p.name, p.argument.value_or(""));
        else
            DeliverCallback(p.name, p.argument);
    }
}

void HostService::DeliverCallback(const std::string& method, const std::optional<std::string>& argument) {
    // The receiver is looked up at delivery, not at posting, so one bound in between still gets
    // the callback.
    auto it = receivers_.find(receiverName_);
    if (receiverName_.empty() || it == receivers_.end()) {
        PlatformLog::Warning("host callback " + method + " dropped: no receiver registered");
        return;
    }
    it->second->OnHostCallback(method, argument);
}

void HostService::DeliverMessage(int functionCode, const std::string& json, const std::string& extra) {
    if (!iosEntry_) {
        PlatformLog::Warning("host message " + std::to_string(functionCode) + " dropped: nothing connected");
        return;
    }
    // A copy: the entry may disconnect itself.
    const IosEntry entry = iosEntry_;
    entry(functionCode, json, extra);
}

}  // namespace folimo
