/*
 * Serves each user's own sticker album from memory. The constructor reads the template once,
 * AlbumOf copies it at a user's first call, and Answer and GainNext then change that copy under
 * mutex_. Both work out the user from the token first and leave requests without one to the
 * caller.
 */
#include "Atlas.h"

#include <fstream>

#include "Envelope.h"
#include "Fixtures.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kList = "atlas/list";
constexpr std::string_view kShare = "rewards/share";

// The replacement works on text, so the value is dumped, rewritten and parsed again; the stored
// album keeps its own addresses.
nlohmann::ordered_json WithOrigin(const nlohmann::ordered_json& value, const std::string& origin) {
    return nlohmann::ordered_json::parse(Fixtures::WithOrigin(value.dump(), origin));
}

void Send(httplib::Response& response, int code, const std::string& message, nlohmann::ordered_json data) {
    nlohmann::ordered_json out;
    out["code"] = code;
    out["message"] = message;
    out["data"] = std::move(data);
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    response.set_content(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJsonType);
}
}  // namespace

Atlas::Atlas(const Accounts& accounts, std::optional<std::filesystem::path> stateFile) : accounts_(accounts) {
    if (!stateFile) return;
    std::ifstream in(*stateFile);
    auto parsed = Json::parse(in, nullptr, false);
    // A missing or broken file leaves template_ as the empty object.
    if (parsed.is_object()) template_ = std::move(parsed);
}

// Rewards and stickers can be gained afresh after this, as the next call copies the template
// again.
void Atlas::Reset() {
    const std::lock_guard lock(mutex_);
    albums_.clear();
}

// The reference points into albums_, and Reset empties that map, so hold mutex_ for as long as it
// is used.
Atlas::Json& Atlas::AlbumOf(std::int64_t user) {
    auto it = albums_.find(user);
    if (it == albums_.end()) it = albums_.emplace(user, template_).first;
    return it->second;
}

bool Atlas::Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                   httplib::Response& response) {
    if (request.method != "GET" || (path != kList && path != kShare)) return false;
    // A token of no user gets the fixture's answer.
    const auto user = accounts_.UserOfToken(request);
    if (!user) return false;
    const std::lock_guard lock(mutex_);
    Json& album = AlbumOf(*user);
    if (path == kList) {
        Send(response, 200, "ok", WithOrigin(album, origin));
        return true;
    }
    // The reply tells whether this call granted the reward, not the stored flag: the first share
    // gets true and 5, the next false and 0.
    const bool granted = !album.value("rewardsFlag", false);
    album["rewardsFlag"] = true;
    Send(response, 200, "ok", Json{{"rewardsFlag", granted}, {"rewardsType", 2}, {"rewardsCount", granted ? 5 : 0}});
    return true;
}

std::optional<nlohmann::ordered_json> Atlas::GainNext(const httplib::Request& request, const std::string& origin) {
    const auto user = accounts_.UserOfToken(request);
    if (!user) return std::nullopt;
    const std::lock_guard lock(mutex_);
    Json& album = AlbumOf(*user);
    for (auto& category : album["list"])
        for (auto& group : category["classifyList"])
            for (auto& sticker : group["atlasList"])
                if (sticker.value("gainStats", 0) != 1) {
                    // Marked before it is copied into the answer, so the sticker sent already
                    // shows as gained.
                    sticker["gainStats"] = 1;
                    return Json{{"atlasFlag", true}, {"atlasType", category.value("form", 1)},
                                {"atlasResult", WithOrigin(sticker, origin)}};
                }
    return Json{{"atlasFlag", false}, {"atlasType", 0}, {"atlasResult", nullptr}};
}

}  // namespace folimo::devserver
