/*
 * Settles the report of a finished book. The reading joins the user's log first, whatever the
 * answer turns out to be; then a preset answer, if one waits, is handed out once, and otherwise
 * the user's count for the day decides the reward.
 */
#include "ReadOver.h"

#include "ServerDay.h"

namespace folimo::devserver {

std::optional<ReadOver::Json> ReadOver::Answer(const httplib::Request& request, std::string_view path) {
    if (request.method != "POST" || path != "operate/v4/record") return std::nullopt;
    reports_.AddReading(request);
    {
        const std::lock_guard lock(mutex_);
        // A preset answer returns before the count below, so it uses up none of the day's rewarded
        // books.
        if (next_) {
            Json data = std::move(*next_);
            next_.reset();
            return data;
        }
    }
    const auto user = accounts_.UserOfToken(request);
    const bool guest = !user || accounts_.IsGuest(*user);
    int books = 0;
    if (user) {
        const std::lock_guard lock(mutex_);
        books = ++finished_[{*user, ServerDay()}];
    }
    // The count already includes this book: an account's third gives 3 <= 3 and is rewarded, its
    // fourth is not.
    const bool rewarded = user && books <= (guest ? kGuestBooks : kAccountBooks);
    Json data;
    data["rewardsFlag"] = rewarded;
    if (rewarded) data["rewardsType"] = 1;
    data["rewardsCount"] = rewarded ? 2 : 0;
    data["rewardsLimitFlag"] = !rewarded;
    data["atlasRecordResult"] = sticker_ ? sticker_(request) : Json();
    return data;
}

void ReadOver::SetNext(Json data) {
    const std::lock_guard lock(mutex_);
    next_ = std::move(data);
}

void ReadOver::Reset() {
    const std::lock_guard lock(mutex_);
    finished_.clear();
    next_.reset();
}

}  // namespace folimo::devserver
