/*
 * Builds sticker albums in memory and feeds them to the album logic of a running test app.
 * Sticker, Group and Kind nest from the inside out, and Reply wraps the finished list in the JSON
 * envelope of a successful answer. AtlasApp::Apply hands that text straight to AtlasLogic's data
 * callback, so a test can set an album without sending a request.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engagement/atlas/AtlasGetData.h"
#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "support/HomeStandInAssets.h"

namespace folimo::test {

// Albums built as the server would send them.
namespace album {

constexpr int kCommon = ClassifyAtlas::FormCommon;
constexpr int kSpecial = ClassifyAtlas::FormSpecial;
constexpr int kRare = ClassifyAtlas::SpecialRareTreasure;
constexpr int kEgg = ClassifyAtlas::SpecialEasterEgg;

inline std::string PictureUrl(int id) { return "http://api.test/static/atlas/" + std::to_string(id) + ".png"; }

// A gainStats argument counts only together with gained: Sticker(7, false, 2) still ends with
// gainStats 0.
inline std::shared_ptr<AtlasResult> Sticker(int id, bool gained, int gainStats = 1) {
    auto s = std::make_shared<AtlasResult>();
    s->atlasId = id;
    s->atlasName = "sticker " + std::to_string(id);
    s->atlasExplain = "about " + std::to_string(id);
    s->picUrl = PictureUrl(id);
    s->gainStats = gained ? gainStats : 0;
    s->count = id;
    return s;
}

// A group of stickers firstId, firstId + 1, ...; the first `gained` of them gained.
inline ClassifyResult Group(int firstId, int size, int gained) {
    ClassifyResult g;
    g.classifyId = firstId;
    g.classifyName = "group " + std::to_string(firstId);
    // The list gets its value before the loop, so a group of size 0 has an empty list and not an
    // absent one.
    g.atlasList.emplace();
    // Group(10, 3, 2) gives the ids 10, 11 and 12, of which 10 and 11 are gained.
    for (int i = 0; i < size; ++i) g.atlasList->push_back(Sticker(firstId + i, i < gained));
    return g;
}

inline ClassifyAtlas Kind(int form, int specialType, std::vector<ClassifyResult> groups, std::string name = "cat") {
    ClassifyAtlas c;
    // Read before the move below empties groups. With no groups the id is 0.
    c.typeId = groups.empty() ? 0 : groups.front().classifyId;
    c.typeName = name + "-zh";
    c.typeNameEn = name;
    c.form = form;
    c.specialType = specialType;
    c.classifyList = std::move(groups);
    return c;
}

inline std::string Reply(const AtlasGetData& data) {
    return R"({"code":200,"message":"ok","data":)" + json::ToText(data) + "}";
}
inline std::string Reply(std::vector<ClassifyAtlas> list, bool rewardsFlag = false) {
    AtlasGetData data;
    data.list = std::move(list);
    data.rewardsFlag = rewardsFlag;
    return Reply(data);
}

}  // namespace album

// The app scene with scripted answers, a recorded bus and the album module at hand.
class AtlasApp : public StandInAssets, public LoginApp {
protected:
    static constexpr std::string_view kStandInPath = "prefabs/UI/AtlasTest/AtlasStandIn";
    static constexpr const char* kAlbum = "/api/pb/atlas/list";
    static constexpr const char* kShare = "/api/pb/rewards/share";

    // StandInAssets is the first base so that root() is ready when LoginApp is built from it.
    AtlasApp() : StandInAssets({"AtlasTest/AtlasStandIn.json"}), LoginApp(root()) {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        UserMgr::Instance().UserEntity = {"9", "Bearer tok", "parent@example.test", 1, 0};
    }
    // Runs here, while both bases are still whole; they are destroyed only after this body.
    ~AtlasApp() override { Shutdown(); }

    static AtlasLogic& atlas() { return *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); }
    void Apply(std::vector<ClassifyAtlas> list, bool rewardsFlag = false) {
        atlas().AtlasDataGetCallback(album::Reply(std::move(list), rewardsFlag));
    }
    void OpenStandIn(std::string_view name) {
        ClassExtent::openUI(nullptr, kStandInPath, name);
        RunFrames(1);
    }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->CheckOpen(name); }
    int Requests(std::string_view path) const {
        int n = 0;
        for (const auto& p : Paths())
            if (p.substr(0, p.find('?')) == path) ++n;
        return n;
    }
};

}  // namespace folimo::test
