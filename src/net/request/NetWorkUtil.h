#pragma once

#include "framework/core/SingletonBase.h"

namespace folimo {

enum class NetworkStatus { None = 0, FlowNetWork = 1, WIFINetWork = 2 };

// Network reachability as the platform reports it; a local network wins over carrier data.
class NetWorkUtil : public SingletonBase<NetWorkUtil> {
public:
    NetWorkUtil() = default;
    NetworkStatus getNetworkStatus() const;
};

}  // namespace folimo
