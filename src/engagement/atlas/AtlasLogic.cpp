#include "engagement/atlas/AtlasLogic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Provider.h"

namespace folimo {

FOLIMO_PROVIDE(StickerAlbum, []() -> StickerAlbum* { return LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); });

int AtlasLogic::GetAltasReadPeopleNum() const {
    if (!currentAltas) return PeopleNumWithoutSticker;
    // The count comes from the server: a negative one shows 0, a huge one cannot overflow.
    const std::int64_t people = std::int64_t{currentAltas->count} * PeoplePerCount;
    return static_cast<int>(std::clamp<std::int64_t>(people, 0, std::numeric_limits<int>::max()));
}

void AtlasLogic::AtlasDataGetCallback(const std::string&) {
    PicBookDebug::Log("not built yet: AtlasLogic::AtlasDataGetCallback");
}

void AtlasLogic::DownLoadAtlasIcon() { PicBookDebug::Log("not built yet: AtlasLogic::DownLoadAtlasIcon"); }

void AtlasLogic::SetGetAtlas(std::shared_ptr<AtlasRecordResult> atlasRecordResult) {
    if (!atlasRecordResult || !atlasRecordResult->atlasFlag || !atlasRecordResult->atlasResult) {
        PicBookDebug::LogError("this reading gained no sticker");
        return;
    }
    GetNowAtlasID = atlasRecordResult->atlasResult;
    // The album itself takes the sticker once it is built; the pending one shows meanwhile.
    PicBookDebug::Log("not built yet: AtlasLogic album update");
    LocalDataMgr::Instance().SetGetNewAtlas(*GetNowAtlasID);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::GetNewAtlas);
}

void AtlasLogic::AtlasDataGet() {
    // The album logic lives as long as the run, so the answer may come back to it.
    auto answer = [this](const std::string& text) { AtlasDataGetCallback(text); };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::AtlasList), std::move(answer), UserMgr::Instance().Token(), "")
        .Forget();
}

}  // namespace folimo
