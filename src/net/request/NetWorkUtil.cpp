/*
 * Maps the device's reachability to the app's own network status, asking the platform anew on each
 * call.
 */
#include "net/request/NetWorkUtil.h"

#include "platform/device/DeviceInfo.h"

namespace folimo {

NetworkStatus NetWorkUtil::getNetworkStatus() const {
    switch (Runtime::Require().Service<DeviceInfo>().internetReachability()) {
        case NetworkReachability::ReachableViaLocalAreaNetwork: return NetworkStatus::WIFINetWork;
        case NetworkReachability::ReachableViaCarrierDataNetwork: return NetworkStatus::FlowNetWork;
        case NetworkReachability::NotReachable: return NetworkStatus::None;
    }
    // Reached only by a value outside the listed enumerators.
    return NetworkStatus::None;
}

}  // namespace folimo
