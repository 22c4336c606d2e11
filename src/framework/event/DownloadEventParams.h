#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/event/BaseEventParams.h"

namespace folimo {

class AudioClip;  // decoded sound of the platform's audio service
class BookIcon;   // one request of the cover download queue

// Result of a cover download, success or failure.
class IconDownLoadOverParams : public BaseEventParams {
public:
    std::shared_ptr<BookIcon> bookIcon;
};

// Result of a guide-audio download.
class AudioLoadOverEventParams : public BaseEventParams {
public:
    AudioLoadOverEventParams(std::shared_ptr<AudioClip> clip, std::string url)
        : url(std::move(url)), audioClip(std::move(clip)) {}

    std::string url;
    std::shared_ptr<AudioClip> audioClip;
};

}  // namespace folimo
