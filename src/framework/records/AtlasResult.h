#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/records/PictureBooks.h"
#include "platform/json/Entity.h"

namespace folimo {

// A sticker of the album, with the book that gains it.
struct AtlasResult {
    int atlasId = 0;
    std::optional<std::string> atlasName;
    std::optional<std::string> atlasExplain;
    std::optional<std::string> gainExplain;
    std::optional<std::string> picUrl;
    std::optional<std::string> audioUrl;
    std::shared_ptr<PictureBooks> pictureBook;
    std::optional<std::string> relPbName;
    int gainStats = 0;
    int rowNum = 0;
    int count = 0;

    bool IsGet() const { return gainStats == 1; }
    // Takes every field of other; the linked book is shared, not copied.
    void SetData(const AtlasResult& other) { *this = other; }
};
FOLIMO_ENTITY(AtlasResult, atlasId, atlasName, atlasExplain, gainExplain, picUrl, audioUrl, pictureBook, relPbName,
              gainStats, rowNum, count)

}  // namespace folimo
