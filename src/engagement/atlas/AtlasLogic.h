#pragma once

#include <memory>
#include <string>

#include "framework/core/LogicBase.h"
#include "framework/localization/LocaReplaceKey.h"
#include "framework/records/AtlasResult.h"
#include "net/entities/AtlasRecordResult.h"

namespace folimo {

class LogicMgr;

// The sticker album's logic module. For now it holds what the text placeholders read (the
// pending new sticker and the sticker whose detail page was opened last) and takes the
// sticker a finished book gained.
class AtlasLogic : public LogicBase, public StickerAlbum {
public:
    static constexpr int PeopleNumWithoutSticker = 6;
    static constexpr int PeoplePerCount = 7;

    std::shared_ptr<AtlasResult> GetNowAtlasID;  // the pending new sticker, or null
    std::shared_ptr<AtlasResult> currentAltas;   // the sticker opened last, or null

    std::shared_ptr<AtlasResult> GetNewAtlasResult() const override { return GetNowAtlasID; }
    std::shared_ptr<AtlasResult> GetCurrentAltas() const override { return currentAltas; }
    // The open sticker's collectors: its count times 7, or 6 while none is open.
    int GetAltasReadPeopleNum() const override;
    // The post-login chain's sticker-album answer.
    virtual void AtlasDataGetCallback(const std::string& text);
    // Asks for the sticker album and returns at once; the answer goes to AtlasDataGetCallback.
    void AtlasDataGet();
    // Queues every sticker picture for the image cache once the album is in.
    virtual void DownLoadAtlasIcon();
    // The sticker part of a finished book's report: a gained sticker becomes the pending new
    // sticker, is stored and announced with "GetNewAtlas"; null or no gain is only logged.
    virtual void SetGetAtlas(std::shared_ptr<AtlasRecordResult> atlasRecordResult);

protected:
    friend class LogicMgr;
    AtlasLogic() = default;
};

}  // namespace folimo
