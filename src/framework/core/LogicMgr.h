#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include "framework/core/LogicBase.h"
#include "framework/core/TypeName.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// One logic module per class, keyed by the class's full name, created on first
// request and never removed. A module may keep its constructor private and
// befriend LogicMgr.
class LogicMgr {
public:
    static LogicMgr& Instance() { return RuntimeStatic<LogicMgr>::Get(); }

    template <class T>
    T* GetLogicObjectByType() {
        const std::string key = FullTypeName<T>();
        if (auto it = logicDic.find(key); it != logicDic.end()) return static_cast<T*>(it->second.get());
        std::unique_ptr<LogicBase> made;
        try {
            made.reset(new T());
        } catch (const std::exception&) {
            made.reset();
        }
        if (!made) {
            LogCreationFailed();
            return nullptr;
        }
        T* raw = static_cast<T*>(made.get());
        logicDic.emplace(key, std::move(made));
        return raw;
    }

    std::map<std::string, std::unique_ptr<LogicBase>> logicDic;

private:
    static void LogCreationFailed();
};

}  // namespace folimo
