#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engagement/atlas/AtlasGetData.h"
#include "framework/core/LogicBase.h"
#include "framework/event/BaseEventParams.h"
#include "framework/localization/LocaReplaceKey.h"
#include "framework/records/AtlasResult.h"
#include "net/entities/AtlasRecordResult.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The sticker album's logic module: the last album answer and its counts, the pending new
// sticker (kept in the settings across restarts), the sticker whose detail page was opened
// last, and the first share's reward.
class AtlasLogic : public LogicBase, public StickerAlbum {
public:
    static constexpr int PeopleNumWithoutSticker = 6;
    static constexpr int PeoplePerCount = 7;

    ~AtlasLogic() override;

    std::shared_ptr<AtlasGetData> AtlasData;  // the last applied album, or null
    bool AtlasDataIsReady = false;             // set by the first applied album, for good
    int AtlasCount = 0;
    int GetAtlasCountDefault = 0;  // gained in common categories
    int GetAtlasCountCaiDan = 0;   // gained easter eggs
    int GetAtlasCountMiBao = 0;    // gained rare treasures
    // Every counted sticker in album order: the album's own records, not copies.
    std::vector<std::shared_ptr<AtlasResult>> _allAtlas;
    std::shared_ptr<AtlasResult> GetNowAtlasID;  // the pending new sticker, or null
    std::shared_ptr<AtlasResult> currentAltas;   // the sticker opened last, or null

    std::shared_ptr<AtlasResult> GetNewAtlasResult() const override { return GetNowAtlasID; }
    std::shared_ptr<AtlasResult> GetCurrentAltas() const override { return currentAltas; }
    // The open sticker's collectors: its count times 7, or 6 while none is open.
    int GetAltasReadPeopleNum() const override;
    int GetNumber() const { return GetAtlasCountDefault + GetAtlasCountCaiDan + GetAtlasCountMiBao; }
    // Groups outside the special categories whose stickers are all gained.
    int IsGetAtlasType() const;
    bool ExistNewAtlas() const { return GetNowAtlasID != nullptr; }

    // Asks for the sticker album and returns at once. The answer is applied unless the answer
    // to a later request came first; `answered` runs after it, whatever it held.
    void AtlasDataGet(std::function<void()> answered = {});
    // Applies an album answer as the newest; a failed or empty one changes nothing.
    virtual void AtlasDataGetCallback(const std::string& text);
    // Queues every sticker picture for the image cache once the album is in.
    virtual void DownLoadAtlasIcon();
    // The sticker part of a finished book's report: a gained sticker becomes the pending new
    // sticker, marks the album's entry gained, is stored and announced with "GetNewAtlas";
    // null or no gain is only logged.
    virtual void SetGetAtlas(std::shared_ptr<AtlasRecordResult> atlasRecordResult);
    // An album entry becomes the pending sticker, stored and announced.
    void SetGetAtlas(std::shared_ptr<AtlasResult> atlas);
    void SetGetAtlasAsNull();
    void SetCurrentAltas(std::shared_ptr<AtlasResult> atlas) { currentAltas = std::move(atlas); }
    void SetCountAllatlas();
    // The stored pending sticker against the album just applied.
    void GetLocalSaveNewAtlas();
    // Asks for the first share's reward; a share while it is asked for asks nothing more.
    Task<> GetShareReward();
    void GetShareRewardCallback(const std::string& text);
    // Any completed share asks once for the first share's reward.
    void OnShareEnd(const EventParamsPtr& params);

protected:
    friend class LogicMgr;
    AtlasLogic();

private:
    static Task<> QueueIconsWhenReady(AtlasLogic* self);
    // Album requests are numbered as they go out, so answers that arrive out of order are told apart.
    void ApplyAlbum(const std::string& text, std::uint64_t request);

    std::uint64_t albumRequests_ = 0;  // album requests sent (an answer given directly counts as one)
    std::uint64_t albumApplied_ = 0;   // the request whose answer is held
    std::uint64_t askedBeforeGrant_ = 0;  // album requests sent before the first share's grant came
    bool shareRewardAsked_ = false;       // a first-share reward request is on its way
};

}  // namespace folimo
