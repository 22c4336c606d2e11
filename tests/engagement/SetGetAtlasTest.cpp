/*
 * Feeds four record results, from a null pointer to a gained sticker with an id, through
 * SetGetAtlas and checks that three places agree each time: the pending result in the logic
 * object, the one stored in LocalDataMgr, and the number of GetNewAtlas events. The logic object
 * and the managers are reached through shared instances, so state left by one case is visible to
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/storage/LocalDataMgr.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

struct NewAtlasCount {
    int sent = 0;
    void On(const EventParamsPtr&) { ++sent; }
};

using SetGetAtlas = test::TestApp;

std::shared_ptr<AtlasRecordResult> Record(bool flag, int atlasId) {
    auto record = std::make_shared<AtlasRecordResult>();
    record->atlasFlag = flag;
    // An atlasId of 0 leaves atlasResult null, so Record(true, 0) is a raised flag with no sticker
    // behind it.
    if (atlasId) {
        record->atlasResult = std::make_shared<AtlasResult>();
        record->atlasResult->atlasId = atlasId;
    }
    return record;
}

// Only a gained sticker becomes the pending one: it is stored and announced.
TEST_F(SetGetAtlas, OnlyAGainedStickerBecomesThePendingOne) {
    struct Case {
        const char* name;
        std::shared_ptr<AtlasRecordResult> record;
        int pending;  // the pending sticker's id afterwards, 0 for none
    };
    const Case kCases[] = {
        {"no record", nullptr, 0},
        {"not gained", Record(false, 4), 0},
        {"gained without its sticker", Record(true, 0), 0},
        {"gained", Record(true, 4), 4},
    };
    NewAtlasCount announced;
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::GetNewAtlas,
                                                         BrenvikEventHandle::Of<&NewAtlasCount::On>(&announced));
    // The gained case comes last: nothing before it may leave a pending sticker behind.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The listener is registered once for the whole loop, so its counter must restart for each
        // case.
        announced.sent = 0;
        auto& atlas = *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
        atlas.SetGetAtlas(c.record);
        EXPECT_EQ(atlas.GetNewAtlasResult() ? atlas.GetNewAtlasResult()->atlasId : 0, c.pending);
        const auto stored = LocalDataMgr::Instance().GetNewAtlas();
        EXPECT_EQ(stored ? stored->atlasId : 0, c.pending);
        EXPECT_EQ(announced.sent, c.pending ? 1 : 0);
        EXPECT_EQ(log.Contains("this reading gained no sticker"), c.pending == 0);
        // Without this, the message logged by the three rejected cases would still be found in the
        // gained case, where it must be absent.
        log.Clear();
    }
}

}  // namespace
