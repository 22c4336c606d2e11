#pragma once

namespace folimo {

// Whether and how the device reaches the network; the values are what the app stores and compares.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

}  // namespace folimo
