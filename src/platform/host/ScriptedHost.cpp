/*
 * Stands in for a host by logging each call and looking its answer up in a table that the user of
 * the class fills. Nothing is posted by itself.
 */
#include "platform/host/ScriptedHost.h"

#include <algorithm>

namespace folimo {

std::vector<ScriptedHost::Call> ScriptedHost::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [&](const Call& c) { return c.method == method; });
    return out;
}

bool ScriptedHost::HasClass(const std::string& className) const {
    return std::find(classes.begin(), classes.end(), className) != classes.end();
}

HostValue ScriptedHost::Invoke(std::string_view method, const std::vector<HostValue>& args) {
    // Recorded before the lookup, so calls without a listed result show up too.
    calls.push_back({std::string(method), args});
    // As every host does: callbacks go to the receiver that "register" names.
    if (method == "register" && !args.empty() && args[0].text()) SetReceiverName(*args[0].text());
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = results.find(method);
    return it == results.end() ? HostValue() : it->second;
}

}  // namespace folimo
