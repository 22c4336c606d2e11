#pragma once

#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "platform/host/HostService.h"
#include "platform/host/sim/HostFace.h"
#include "platform/host/sim/MirelShelf.h"
#include "platform/ui/Ref.h"

namespace folimo {

class ReaderStandIn;

// The host of the desktop: it unpacks and installs Mirel books, opens them in the reader
// stand-in over the app's window, tells the storage of the data folder and the install id,
// and logs shares. Settings: "host_bridge_class" (the one class it offers),
// "host_free_storage" (a free-space text that replaces the measured one) and
// "host_experiment_variant" (the experiment's answer). The reader secret of "init" and of
// the iOS requests is neither logged nor kept.
class SimulatedHost final : public HostService {
public:
    explicit SimulatedHost(Runtime& rt);
    // Waits for the unpacks under way and closes the reader, which answer through this host.
    ~SimulatedHost() override;

    void SendIosRequest(int id, const IosRequest& values) override;

    // The reader open now, or null.
    ReaderStandIn* reader() const { return reader_.get(); }
protected:
    bool HasClass(const std::string& className) const override;
    HostValue Invoke(std::string_view method, const std::vector<HostValue>& args) override;

private:
    // Free and total space of the data folder as "12.5GB".
    std::string FreeStorageText() const;
    std::string TotalStorageText() const;
    void Unpack(const std::string& code, HostFace& face);
    void StartReader(const std::string& code, int page, HostFace& face);
    void Share(const std::string& text, HostFace& face);

    Runtime& rt_;
    MirelShelf shelf_;
    AndroidFace android_{*this};
    IosFace ios_{*this};
    Ref<ReaderStandIn> reader_;
    std::mutex unpackingMutex_;
    std::condition_variable unpacked_;
    std::set<std::string> unpacking_;  // codes a worker is unpacking now
};

}  // namespace folimo
