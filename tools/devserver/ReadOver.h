#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Accounts.h"
#include "Reports.h"

namespace folimo::devserver {

// The report of a finished book (POST operate/v4/record), which joins the user's reading log.
// Per user and server day (UTC) the first three books of a parent account, or the first of a
// guest, earn two hearts; later ones meet the reading-reward limit. A test may fix the next
// answer's data.
class ReadOver {
public:
    using Json = nlohmann::json;
    // The sticker part of an answer (null when nothing is gained).
    using StickerSource = std::function<Json(const httplib::Request&)>;

    ReadOver(const Accounts& accounts, Reports& reports, StickerSource sticker)
        : accounts_(accounts), reports_(reports), sticker_(std::move(sticker)) {}

    // The answer's data when path is the report's route, else none.
    std::optional<Json> Answer(const httplib::Request& request, std::string_view path);
    // The next answer's data is exactly this (POST /test/next-settlement).
    void SetNext(Json data);
    void Reset();

    static constexpr int kAccountBooks = 3;
    static constexpr int kGuestBooks = 1;

private:
    const Accounts& accounts_;
    Reports& reports_;
    StickerSource sticker_;
    std::mutex mutex_;
    std::map<std::pair<std::int64_t, std::int64_t>, int> finished_;  // (user, day) -> books
    std::optional<Json> next_;
};

}  // namespace folimo::devserver
