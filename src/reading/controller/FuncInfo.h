#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace folimo {

// One action posted to the main thread.
struct FuncInfo {
    using Param = std::map<std::string, std::string>;
    using Action = std::function<void(const Param&)>;

    std::string name;
    Action action;
    Param param;
};

// The main-thread action queue: any thread posts, the main thread drains once a frame.
class FuncQueue {
public:
    void Post(FuncInfo info);
    // Runs every posted action in order, once each. The lock is held throughout, so a worker's
    // post waits for the next drain while a post from a running action joins this one. A
    // throwing action is logged and the drain goes on.
    void Drain();

private:
    std::recursive_mutex mutex_;
    std::vector<FuncInfo> funcQueue_;
};

}  // namespace folimo
