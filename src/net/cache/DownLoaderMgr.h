#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include "framework/core/SingletonBase.h"
#include "framework/core/TypeName.h"
#include "framework/log/PicBookDebug.h"
#include "net/cache/BaseDownloader.h"

namespace folimo {

// One instance of each downloader class, by the class's full name, made on first request.
class DownLoaderMgr : public SingletonBase<DownLoaderMgr> {
public:
    // Null, with an error logged, when the downloader cannot be made.
    template <class T>
    T* GetDownLoader() {
        const std::string key = FullTypeName<T>();
        if (auto it = downloaders_.find(key); it != downloaders_.end()) return static_cast<T*>(it->second.get());
        std::unique_ptr<BaseDownloader> made;
        try {
            made.reset(new T());
        } catch (const std::exception& e) {
            PicBookDebug::LogError("cannot make the downloader ", key, ": ", e.what());
            return nullptr;
        }
        T* raw = static_cast<T*>(made.get());
        downloaders_.emplace(key, std::move(made));
        return raw;
    }

private:
    std::map<std::string, std::unique_ptr<BaseDownloader>> downloaders_;
};

}  // namespace folimo
