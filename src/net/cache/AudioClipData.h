#pragma once

#include <string>
#include <utility>

#include "net/cache/CacheFileName.h"
#include "platform/audio/AudioType.h"
#include "platform/runtime/Object.h"

namespace folimo {

// One request of the guide-audio queue; fileName is its cache name.
class AudioClipData : public Object {
public:
    AudioClipData(std::string address, AudioType type)
        : Url(std::move(address)), fileName(CacheFileName(Url)), audioType(type) {}

    std::string Url;
    std::string fileName;
    AudioType audioType;
    int downLoadCount = 0;  // network attempts so far
};

}  // namespace folimo
