/*
 * Keeps the sticker album: it fetches the album, counts its stickers, holds the sticker just
 * gained and asks for the reward for sharing. An album answer goes through ApplyAlbum, which
 * replaces AtlasData, rebuilds _allAtlas and the counts, restores the pending sticker from local
 * storage and then sends UpdateAtlasUI. _allAtlas shares its sticker objects with AtlasData, so a
 * change made through one shows in the other, and the list has to be rebuilt whenever the album is
 * replaced. Request numbers keep a late answer from undoing newer state.
 */
#include "engagement/atlas/AtlasLogic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "engagement/atlas/AtlasShareReport.h"
#include "net/api/URLConstants.h"
#include "net/cache/BookIconDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Provider.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

// Lets code that knows only the StickerAlbum interface reach this module, looked up through
// LogicMgr when the lambda runs.
FOLIMO_PROVIDE(StickerAlbum, []() -> StickerAlbum* { return LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); });

namespace {
// Registering and unregistering both build their handle here, so the two name the same method and
// object.
BrenvikEventHandle ShareEndHandle(AtlasLogic* self) { return BrenvikEventHandle::Of<&AtlasLogic::OnShareEnd>(self); }

// The answer's data when it is a success that carries one.
std::optional<json::Json> SuccessData(const std::string& text, std::string_view what) {
    const auto envelope = json::ParseAs<BaseServerResponse>(text);
    // Text that does not parse and a code other than 200 are treated alike: logged under the
    // caller's label, with no value returned.
    if (!envelope || envelope->code != 200) {
        PicBookDebug::LogError(what, ": no success answer");
        return std::nullopt;
    }
    if (envelope->data.is_null() || envelope->data.empty()) {
        PicBookDebug::LogError(what, ": the answer has no data");
        return std::nullopt;
    }
    return envelope->data;
}
}  // namespace

AtlasLogic::AtlasLogic() { BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::ShareEnd, ShareEndHandle(this)); }

AtlasLogic::~AtlasLogic() {
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::ShareEnd, ShareEndHandle(this));
}

int AtlasLogic::GetAltasReadPeopleNum() const {
    if (!currentAltas) return PeopleNumWithoutSticker;
    // The count comes from the server: a negative one shows 0, a huge one cannot overflow.
    const std::int64_t people = std::int64_t{currentAltas->count} * PeoplePerCount;
    return static_cast<int>(std::clamp<std::int64_t>(people, 0, std::numeric_limits<int>::max()));
}

// Counts the finished groups outside the special categories. A group without a list, or with an
// empty one, counts as finished, since all_of holds for an empty range; a null sticker makes its
// group unfinished. Groups with 3 of 3, 2 of 3 and 0 of 0 stickers gained give 2.
int AtlasLogic::IsGetAtlasType() const {
    if (!AtlasData) return 0;
    int complete = 0;
    for (const auto& category : AtlasData->list) {
        if (category.form == ClassifyAtlas::FormSpecial) continue;
        for (const auto& group : category.classifyList) {
            const auto& stickers = group.atlasList;
            const bool all = !stickers || std::ranges::all_of(*stickers, [](const auto& s) { return s && s->IsGet(); });
            if (all) ++complete;
        }
    }
    return complete;
}

// Each call takes the next request number, which ApplyAlbum uses to put the answers in order. The
// answered callback runs after ApplyAlbum even when the answer was dropped or could not be read,
// so it does not mean that the album changed.
void AtlasLogic::AtlasDataGet(std::function<void()> answered) {
    const std::uint64_t request = ++albumRequests_;
    // The album logic lives as long as the run, so answers may come back to it.
    const NetWorkMgr::Callback answer = [this, request, answered = std::move(answered)](const std::string& text) {
        ApplyAlbum(text, request);
        if (answered) answered();
    };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::AtlasList), answer, UserMgr::Instance().Token(), "")
        .Forget();
}

// Text handed in directly gets a fresh number, so it counts as the newest; once it is applied,
// answers to earlier requests are dropped.
void AtlasLogic::AtlasDataGetCallback(const std::string& text) { ApplyAlbum(text, ++albumRequests_); }

void AtlasLogic::ApplyAlbum(const std::string& text, std::uint64_t request) {
    // If requests 1 and 2 are under way and 2 is applied first, albumApplied_ becomes 2 and the
    // answer to 1 is dropped. If the answer to 2 cannot be read, albumApplied_ stays as it was and
    // 1 is still welcome.
    if (request < albumApplied_) {
        PicBookDebug::Log("sticker album: an older request answered after a newer one; its answer is dropped");
        return;
    }
    const auto data = SuccessData(text, "sticker album");
    if (!data) return;
    // Filled apart from the current album, so an answer that fails to convert leaves AtlasData and
    // the counts untouched.
    auto album = std::make_shared<AtlasGetData>();
    std::string why;
    if (!FromJson(*data, *album, &why)) {
        PicBookDebug::LogError("sticker album: ", why);
        return;
    }
    // The server answered this request before it granted the first share's reward.
    if (request <= askedBeforeGrant_) album->rewardsFlag = true;
    albumApplied_ = request;
    AtlasData = std::move(album);
    // The order matters: this call fills _allAtlas, which GetLocalSaveNewAtlas searches. The ready
    // flag and UpdateAtlasUI come later, so the icon queue and the event's listeners meet a
    // complete album.
    SetCountAllatlas();
    GetLocalSaveNewAtlas();
    AtlasDataIsReady = true;
    // An open detail page shows a sticker of the album just replaced.
    ClassExtent::closeUI(this, UILayoutConstants::AtlasExplainUIName, false);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdateAtlasUI);
}

// Starts again from zero, so it can be called after any change to the album. AtlasCount takes in
// every sticker, gained or not, while the other three count gained ones only. A gained sticker in
// a special category of some other specialType adds to AtlasCount alone.
void AtlasLogic::SetCountAllatlas() {
    AtlasCount = GetAtlasCountDefault = GetAtlasCountCaiDan = GetAtlasCountMiBao = 0;
    _allAtlas.clear();
    if (!AtlasData) return;
    for (const auto& category : AtlasData->list) {
        for (const auto& group : category.classifyList) {
            if (!group.atlasList) continue;
            for (const auto& sticker : *group.atlasList) {
                // Null entries stay out of _allAtlas, so the searches and the icon queue can
                // dereference its items without a test.
                if (!sticker) continue;
                _allAtlas.push_back(sticker);
                ++AtlasCount;
                if (!sticker->IsGet()) continue;
                if (category.form == ClassifyAtlas::FormCommon)
                    ++GetAtlasCountDefault;
                else if (category.form == ClassifyAtlas::FormSpecial && category.specialType == ClassifyAtlas::SpecialEasterEgg)
                    ++GetAtlasCountCaiDan;
                else if (category.form == ClassifyAtlas::FormSpecial &&
                         category.specialType == ClassifyAtlas::SpecialRareTreasure)
                    ++GetAtlasCountMiBao;
            }
        }
    }
}

// Takes the outcome of a reading: the gained sticker becomes the pending one, is saved locally,
// and is merged into the album if the album holds it.
void AtlasLogic::SetGetAtlas(std::shared_ptr<AtlasRecordResult> atlasRecordResult) {
    if (!atlasRecordResult || !atlasRecordResult->atlasFlag || !atlasRecordResult->atlasResult) {
        PicBookDebug::LogError("this reading gained no sticker");
        return;
    }
    GetNowAtlasID = atlasRecordResult->atlasResult;
    const auto entry = std::ranges::find_if(_allAtlas, [id = GetNowAtlasID->atlasId](const auto& s) { return s->atlasId == id; });
    // Writes into the object that AtlasData shares, so the album changes as well. A sticker the
    // album does not hold skips this step but is still kept as the pending one.
    if (entry != _allAtlas.end()) (*entry)->SetData(*GetNowAtlasID);
    LocalDataMgr::Instance().SetGetNewAtlas(*GetNowAtlasID);
    // The sticker may just have turned from missing to gained, which changes the counts.
    if (AtlasData) SetCountAllatlas();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::GetNewAtlas);
}

// Only holds, saves and announces the sticker. The counts stay as they are: GetLocalSaveNewAtlas
// passes an album entry that SetCountAllatlas has already counted.
void AtlasLogic::SetGetAtlas(std::shared_ptr<AtlasResult> atlas) {
    if (!atlas) {
        PicBookDebug::LogError("no sticker to hold as the new one");
        return;
    }
    GetNowAtlasID = std::move(atlas);
    LocalDataMgr::Instance().SetGetNewAtlas(*GetNowAtlasID);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::GetNewAtlas);
}

// Sends the same event as a gain does, so listeners to GetNewAtlas have to expect a null
// GetNowAtlasID.
void AtlasLogic::SetGetAtlasAsNull() {
    GetNowAtlasID = nullptr;
    LocalDataMgr::Instance().DeleteNewAtlas();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::GetNewAtlas);
}

// Checks the saved sticker against the fresh album. If the album says it is gained, the album's
// own object becomes the pending one in place of the saved copy; if not, the saved one is deleted.
void AtlasLogic::GetLocalSaveNewAtlas() {
    const auto stored = LocalDataMgr::Instance().GetNewAtlas();
    if (!stored) return;
    const auto entry = std::ranges::find_if(_allAtlas, [id = stored->atlasId](const auto& s) { return s->atlasId == id; });
    // A sticker the album does not hold stays pending; the album panel drops it when it looks.
    if (entry == _allAtlas.end()) return;
    if ((*entry)->IsGet())
        SetGetAtlas(*entry);
    else
        SetGetAtlasAsNull();
}

void AtlasLogic::DownLoadAtlasIcon() { QueueIconsWhenReady(this).Forget(); }

Task<> AtlasLogic::QueueIconsWhenReady(AtlasLogic* self) {
    // The module lives for the whole run, so it outlives this wait.
    co_await WaitUntil([self] { return self->AtlasDataIsReady; });
    auto* icons = DownLoaderMgr::Instance().GetDownLoader<BookIconDownloader>();
    if (!icons) co_return;
    // Reads the list when the wait is over, not when the download was asked for, so it covers the
    // album that is in place by then.
    for (const auto& sticker : self->_allAtlas)
        if (sticker->picUrl && !sticker->picUrl->empty()) icons->StartDownload(std::make_shared<BookIcon>(*sticker->picUrl));
}

void AtlasLogic::OnShareEnd(const EventParamsPtr& params) {
    // A dynamic_cast of a null pointer gives null, so an event without parameters ends at the test
    // below just like one of another type.
    const auto* shared = dynamic_cast<const CommonBoolDataEventParams*>(params.get());
    // The server grants the reward once: a second share before its answer would only ask again.
    if (!shared || !shared->boolData || !AtlasData || AtlasData->rewardsFlag || shareRewardAsked_) return;
    GetShareReward().Forget();
}

Task<> AtlasLogic::GetShareReward() {
    // Set before the request goes out, so that OnShareEnd turns away further shares while the
    // answer is awaited.
    shareRewardAsked_ = true;
    const NetWorkMgr::Callback answer = [this](const std::string& text) { GetShareRewardCallback(text); };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::GetShare), answer,
                                                  UserMgr::Instance().Token(), "");
    // Also after a failure, which never reaches the callback: the next share asks again.
    shareRewardAsked_ = false;
}

// A refused or empty answer ends at once. Past that point the user's data is fetched again even if
// the report cannot be read or grants nothing.
void AtlasLogic::GetShareRewardCallback(const std::string& text) {
    const auto data = SuccessData(text, "first share reward");
    if (!data) return;
    AtlasShareReport report;
    std::string why;
    if (!FromJson(*data, report, &why))
        PicBookDebug::LogError("first share reward: ", why);
    else if (report.rewardsFlag && AtlasData) {
        AtlasData->rewardsFlag = true;
        // Marks the album requests sent so far. If five were sent by now, a late answer to number
        // 5 or lower gets rewardsFlag forced to true in ApplyAlbum, while the answer to number 6
        // is taken as it comes.
        askedBeforeGrant_ = albumRequests_;
    }
    // The reward shows wherever the user's data does.
    UserMgr::Instance().GetUserData();
}

}  // namespace folimo
