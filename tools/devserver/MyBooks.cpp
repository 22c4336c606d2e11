/*
 * Answers the "mybooks/" calls from lists of book codes kept in memory for each user. Answer finds
 * the user by the request's token, gets that user's lists from For, which fills them with
 * generated books at first use, and then reads or changes them. ListOf ties a GET path to its
 * list, while Page and Book turn codes into JSON. Answer returns true once it has written a reply
 * and false, with nothing written, for a call it does not know. One mutex guards the lists and the
 * trace counter.
 */
#include "MyBooks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "AccountFields.h"

namespace folimo::devserver {

namespace {
constexpr std::string_view kFirstPages = "mybooks/list";
constexpr std::string_view kLike = "mybooks/user/like";
constexpr std::string_view kLikeRemove = "mybooks/user/like/remove";
constexpr std::string_view kIsLike = "mybooks/user/islike";
constexpr std::string_view kDownload = "mybooks/user/download";
constexpr std::string_view kDownloadRemove = "mybooks/user/download/remove";
constexpr std::string_view kSynchro = "mybooks/user/download/synchro";
constexpr std::string_view kReading = "mybooks/user/reading/v2";

// For numbers the generated books in one run: favourites LB001 to LB045, being read LB046 to
// LB048, downloads LB049 to LB069. No book starts in two lists.
constexpr int kFavourites = 45, kBeingRead = 3, kDownloads = 21;
constexpr std::int64_t kMaxPageSize = 100;

std::string GeneratedCode(int n) {
    char code[8];
    std::snprintf(code, sizeof code, "LB%03d", n);
    return code;
}

// The codes of the generated books first to last.
std::vector<std::string> Generated(int first, int count) {
    std::vector<std::string> codes;
    for (int n = first; n < first + count; ++n) codes.push_back(GeneratedCode(n));
    return codes;
}

// The whole text must be a number: a missing value, "12a" or one too large gives the fallback.
// Negative numbers pass, so callers limit the range themselves.
std::int64_t QueryNumber(const httplib::Request& request, const char* key, std::int64_t fallback) {
    const std::string text = request.get_param_value(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// {"bookCode": "..."}: the code, or "" when the body does not name one.
std::string BodyCode(const httplib::Request& request) {
    // Parsing without exceptions gives a discarded value for broken JSON, which also fails the
    // object test.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return "";
    const auto it = body.find("bookCode");
    return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

// ["a", "b"]: the codes; false when the body is not an array of texts.
bool BodyCodes(const httplib::Request& request, std::vector<std::string>& codes) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_array()) return false;
    for (const auto& item : body) {
        if (!item.is_string()) return false;
        codes.push_back(item.get<std::string>());
    }
    return true;
}
}  // namespace

bool MyBooks::Answer(const httplib::Request& request, std::string_view path, const std::string& origin,
                     httplib::Response& response) {
    if (!path.starts_with("mybooks/")) return false;
    const auto user = accounts_.UserOfToken(request);
    // Held until the reply is written, because lists points into lists_, which Reset clears.
    const std::lock_guard lock(mutex_);
    // A reading start answers whoever sends it, as it did before the lists kept state.
    if (request.method == "POST" && path == kReading) {
        if (const std::string code = BodyCode(request); user && !code.empty()) AddFront(For(*user).reading, code);
        Reply(response, 200, "ok", {{"traceId", nextTraceId_++}});
        return true;
    }
    Lists* lists = user ? &For(*user) : nullptr;
    // Writes the 403 itself, so a caller only has to return true. It is called after a path is
    // recognised, so an unknown path gives false whether or not the user is signed in.
    const auto needLists = [&] {
        if (!lists) Reply(response, 403, "sign in first");
        return lists != nullptr;
    };
    if (request.method == "GET") {
        const std::int64_t pageNo = QueryNumber(request, "pageNo", 1);
        // The lower limit of 1 also protects Page, which divides by the page size.
        const std::int64_t pageSize = std::clamp<std::int64_t>(QueryNumber(request, "pageSize", 20), 1, kMaxPageSize);
        if (path == kFirstPages) {
            if (!needLists()) return true;
            // The overview shows the first page of each list whatever pageNo says; pageSize still
            // applies.
            nlohmann::json data = {{"userLikeBooks", Page(lists->like, 1, pageSize, origin)},
                                   {"userReadingBooks", Page(lists->reading, 1, pageSize, origin)},
                                   {"userReadRecordBooks", Page(lists->readEnd, 1, pageSize, origin)},
                                   {"userDownloadBooks", Page(lists->download, 1, pageSize, origin)}};
            Reply(response, 200, "ok", std::move(data));
            return true;
        }
        // An empty set of lists serves to test the path before the sign-in check, when lists may
        // be null.
        Lists none;
        if (!ListOf(path, none)) return false;
        if (!needLists()) return true;
        Reply(response, 200, "ok", Page(*ListOf(path, *lists), pageNo, pageSize, origin));
        return true;
    }
    if (request.method != "POST") return false;
    if (path == kLike || path == kIsLike || path == kDownload) {
        if (!needLists()) return true;
        const std::string code = BodyCode(request);
        if (code.empty()) {
            Reply(response, 400, "no bookCode");
            return true;
        }
        if (path == kIsLike) {
            const bool liked = std::find(lists->like.begin(), lists->like.end(), code) != lists->like.end();
            Reply(response, 200, "ok", {{"isLike", liked ? 1 : 0}});
            return true;
        }
        // A code already in the list moves to the front instead of appearing twice.
        AddFront(path == kLike ? lists->like : lists->download, code);
        Reply(response, 200, "ok");
        return true;
    }
    if (path == kLikeRemove || path == kDownloadRemove || path == kSynchro) {
        if (!needLists()) return true;
        std::vector<std::string> codes;
        // The whole body is checked before a list is touched, so a bad item changes nothing.
        if (!BodyCodes(request, codes)) {
            Reply(response, 400, "the body is not an array of book codes");
            return true;
        }
        Codes& list = path == kLikeRemove ? lists->like : lists->download;
        for (const auto& code : codes) {
            // New codes go to the front one at a time and end up reversed: [X, Y] sent to a list
            // [A] gives [Y, X, A]. A code repeated in the body is found the second time and
            // skipped.
            if (path == kSynchro) {
                // Known downloads keep their place; this device's others are added.
                if (std::find(list.begin(), list.end(), code) == list.end()) list.insert(list.begin(), code);
            } else {
                Remove(list, code);
            }
        }
        Reply(response, 200, "ok");
        return true;
    }
    return false;
}

// Users are forgotten altogether, so the next call of each starts from the generated books again.
void MyBooks::Reset() {
    const std::lock_guard lock(mutex_);
    lists_.clear();
}

// Call with mutex_ held, and keep the reference no longer than the lock. Only a new entry is
// filled, so a list the user has emptied stays empty; readEnd starts empty.
MyBooks::Lists& MyBooks::For(std::int64_t user) {
    auto [it, added] = lists_.try_emplace(user);
    if (added) {
        it->second.like = Generated(1, kFavourites);
        it->second.reading = Generated(1 + kFavourites, kBeingRead);
        it->second.download = Generated(1 + kFavourites + kBeingRead, kDownloads);
    }
    return it->second;
}

MyBooks::Codes* MyBooks::ListOf(std::string_view path, Lists& lists) {
    if (path == "mybooks/user/like/list") return &lists.like;
    if (path == "mybooks/user/download/list") return &lists.download;
    if (path == "mybooks/user/reading/list") return &lists.reading;
    if (path == "mybooks/user/read/record/list") return &lists.readEnd;
    return nullptr;
}

MyBooks::Json MyBooks::Page(const Codes& codes, std::int64_t pageNo, std::int64_t pageSize, const std::string& origin) {
    const auto total = static_cast<std::int64_t>(codes.size());
    Json list = Json::array();
    // A pageNo below 1 reads the first page. With 45 codes and a size of 20, page 3 starts at
    // index 40 and holds five books; a page past the end gives an empty list with the true totals.
    const std::int64_t first = (std::max<std::int64_t>(pageNo, 1) - 1) * pageSize;
    for (std::int64_t i = first; i < total && i < first + pageSize; ++i) list.push_back(Book(codes[i], origin));
    return {{"pageNum", pageNo},
            {"pageSize", pageSize},
            {"totalPage", (total + pageSize - 1) / pageSize},
            {"total", total},
            {"list", std::move(list)}};
}

MyBooks::Json MyBooks::Book(const std::string& code, const std::string& origin) {
    static constexpr const char* kWho[] = {"小熊", "小兔", "小猫", "小狗", "小鸭", "小猴", "小象"};
    static constexpr const char* kWhat[] = {"去旅行", "找朋友", "学数数", "过生日", "看月亮", "种花"};
    int n = 0;
    // Reads the number behind the first two characters; min keeps the start inside a shorter code.
    // Without digits there n stays 0, so the code does not count as generated.
    std::from_chars(code.data() + std::min<std::size_t>(2, code.size()), code.data() + code.size(), n);
    const std::string cover = origin + "/static/covers/" + code + ".png";
    // Only the generated books have a cover and a name of their own; a book the app added keeps its code.
    const bool generated = code.starts_with("LB") && n > 0;
    return {{"pdId", 600000 + n},
            {"bookCode", code},
            {"bookName", generated ? std::string(kWho[n % 7]) + kWhat[n % 6] : code},
            {"coverUrl", generated ? cover : ""},
            {"customCoverUrl", generated ? cover : ""},
            {"bookPages", 8},
            {"free", true},
            {"language", "zh"},
            {"bookType", 0}};
}

// code must not refer to an element of codes, since Remove erases it before the insert reads it.
void MyBooks::AddFront(Codes& codes, const std::string& code) {
    Remove(codes, code);
    codes.insert(codes.begin(), code);
}

void MyBooks::Remove(Codes& codes, const std::string& code) { std::erase(codes, code); }

}  // namespace folimo::devserver
