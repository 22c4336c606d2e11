#include "DevServer.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

#include "Body.h"
#include "ByteRange.h"
#include "Envelope.h"
#include "Search.h"
#include "Switches.h"

namespace folimo::devserver {

namespace {
// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The raw query of the request without the switches, so that fixtures never see them.
std::string FixtureQuery(const httplib::Request& request) {
    const auto mark = request.target.find('?');
    if (mark == std::string::npos) return "";
    std::string_view rest(request.target);
    rest.remove_prefix(mark + 1);
    std::string out;
    while (!rest.empty()) {
        // Without a further & this is npos, and substr then takes all that is left.
        const auto amp = rest.find('&');
        const auto pair = rest.substr(0, amp);
        // The name is the part before the =, or the whole pair if there is none. Empty pairs are
        // dropped as well, so a=1&&b=2 comes out as a=1&b=2.
        if (!pair.empty() && !Switches::IsSwitch(pair.substr(0, pair.find('=')))) {
            if (!out.empty()) out += '&';
            out += pair;
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return out;
}

std::string ContentType(const std::filesystem::path& file) {
    // The comparison respects case: .PNG falls through to the general type at the end.
    const std::string ext = file.extension().string();
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".json") return kJsonType;
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".wav") return "audio/wav";
    if (ext == ".zip") return "application/zip";
    return "application/octet-stream";
}

// SendStatic compares this text with If-Range character by character, so the same time must give
// the same text in each answer.
std::string HttpDate(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a plain char from 0x80 up may be negative, and its shifted value
    // would index outside the digits.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The library cuts a body by the request's Range by itself, without the 416 answer
// that ranged downloads rely on; the static route answers ranges itself instead.
void TakeOverRanges(const httplib::Request& request) { const_cast<httplib::Request&>(request).ranges.clear(); }

// The same pattern as the static route in the constructor. OnError needs it because no route has
// filled request.matches when the library fails early; change both together.
const std::regex kStaticRoute("/(static|files|service)/(.*)");

// Only SO_REUSEADDR, for a quick restart: the library's default also sets SO_REUSEPORT,
// with which a second server on a taken port binds silently and takes half the requests.
void ExclusivePort(socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// A state file (accounts.json, atlas.json, readings.json) of the first fixture folder that has one.
std::optional<std::filesystem::path> StateFile(const std::vector<std::filesystem::path>& roots, std::string_view name) {
    for (const auto& root : roots)
        if (std::filesystem::is_regular_file(root / "state" / name)) return root / "state" / name;
    return std::nullopt;
}

void ReplyOk(httplib::Response& response) { response.set_content(Envelope(200, "ok"), kJsonType); }
}  // namespace

// The later members read options_ and fixtures_ while they are built, so the class must declare
// those two first: members are initialised in the order of their declaration, not of this list.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)), fixtures_(options_.fixtureRoots),
      accounts_(StateFile(options_.fixtureRoots, "accounts.json")),
      atlas_(accounts_, StateFile(options_.fixtureRoots, "atlas.json")),
      // The report's rows carry the fields of the home catalogue's books.
      reports_(accounts_, StateFile(options_.fixtureRoots, "readings.json"), fixtures_.ApiFile("GET", "home/info/all", "")) {
    // Stalled answers hold a thread each until the server stops.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // An idle kept-alive connection holds the stop up to this long.
    server_.set_keep_alive_timeout(1);
    server_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // Called from the pool threads. The flush below makes each line appear at once even when
        // the output goes to a pipe.
        std::printf("%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
        std::fflush(stdout);
    });
    const auto api = [this](const httplib::Request& q, httplib::Response& r) { Api(q, r); };
    // The group holds what follows /api/pb/, and Api uses it as the route's path.
    server_.Get("/api/pb/(.*)", api);
    server_.Post("/api/pb/(.*)", api);
    server_.Put("/api/pb/(.*)", api);
    server_.Delete("/api/pb/(.*)", api);
    server_.Get("/(static|files|service)/(.*)", [this](const httplib::Request& q, httplib::Response& r) { Static(q, r); });
    // Must be set before Bind, which creates the socket and applies these options.
    server_.set_socket_options(ExclusivePort);
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& q, httplib::Response& r) { return OnError(q, r); }));
    // The survey service is another party's host: a session token sent to it is refused.
    server_.Post("/webapi/surveyResult", [](const httplib::Request& q, httplib::Response& r) {
        if (q.has_header("Authorization")) {
            r.status = 401;
            r.set_content(Envelope(401, "no tokens here"), kJsonType);
            return;
        }
        ReplyOk(r);
    });
    const auto echo = [this](const httplib::Request& q, httplib::Response& r) { Echo(q, r); };
    server_.Get("/test/echo", echo);
    server_.Post("/test/echo", echo);
    // The pattern admits only 100 to 599, so the number can be converted in Status without a
    // check.
    server_.Get(R"(/test/status/([1-5]\d\d))", [this](const httplib::Request& q, httplib::Response& r) { Status(q, r); });
    server_.Post("/test/expire-tokens", [this](const httplib::Request&, httplib::Response& r) {
        accounts_.ExpireTokens();
        ReplyOk(r);
    });
    server_.Post("/test/reset", [this](const httplib::Request&, httplib::Response& r) {
        accounts_.Reset();
        atlas_.Reset();
        myBooks_.Reset();
        reports_.Reset();
        readOver_.Reset();
        {
            // The inner block releases this lock before the next one is taken, so the two are
            // never held together and their order cannot cause a deadlock.
            const std::lock_guard lock(failuresMutex_);
            failures_.clear();
        }
        const std::lock_guard lock(receivedMutex_);
        received_.clear();
        ReplyOk(r);
    });
    server_.Post("/test/approve-seat", [this](const httplib::Request& q, httplib::Response& r) {
        const auto body = nlohmann::json::parse(q.body, nullptr, false);
        // A body that is no object, or one without the field, gives id 0.
        const auto id = body.is_object() ? body.value("studentId", std::int64_t{0}) : 0;
        // The 404 is left without a body; OnError then fills in the envelope.
        if (accounts_.ApproveSeat(id))
            ReplyOk(r);
        else
            r.status = 404;
    });
    // The teacher's timetable: {"classCode", "open"} starts or ends that class's class time.
    server_.Post("/test/class-time", [this](const httplib::Request& q, httplib::Response& r) {
        const auto body = nlohmann::json::parse(q.body, nullptr, false);
        // A missing key is read as null, so one type check refuses both an absent and a wrongly
        // typed field, and the conversions below cannot throw.
        if (!body.is_object() || !body.value("classCode", nlohmann::json()).is_string() ||
            !body.value("open", nlohmann::json()).is_boolean()) {
            r.status = 400;
            r.set_content(Envelope(400, "expected {\"classCode\", \"open\"}"), kJsonType);
            return;
        }
        if (accounts_.SetClassTime(body["classCode"].get<std::string>(), body["open"].get<bool>())) {
            ReplyOk(r);
            return;
        }
        r.status = 404;
        r.set_content(Envelope(404, "no class with this code"), kJsonType);
    });
    // The code a parent would read in the text message or e-mail.
    server_.Get("/test/last-code", [this](const httplib::Request& q, httplib::Response& r) {
        const auto code = accounts_.LastCode(q.get_param_value("identify"));
        if (!code) {
            r.status = 404;
            r.set_content(Envelope(404, "no code sent"), kJsonType);
            return;
        }
        r.set_content(Envelope(200, "ok", {{"code", *code}}), kJsonType);
    });
    // The next finished book's report answers exactly this data.
    server_.Post("/test/next-settlement", [this](const httplib::Request& q, httplib::Response& r) {
        // Only the outer shape is checked. The fields inside are passed on as sent.
        auto data = nlohmann::json::parse(q.body, nullptr, false);
        if (!data.is_object()) {
            r.status = 400;
            r.set_content(Envelope(400, "the data must be a JSON object"), kJsonType);
            return;
        }
        readOver_.SetNext(std::move(data));
        ReplyOk(r);
    });
    server_.Post("/test/fail", [this](const httplib::Request& q, httplib::Response& r) { PlanFailure(q, r); });
    server_.Get("/test/received", [this](const httplib::Request& q, httplib::Response& r) { Received(q, r); });
}

// Port 0 lets the system choose a free port; -1 means that binding failed. The result is kept for
// Origin, whose address is usable only after a successful Bind.
int DevServer::Bind() {
    port_ = options_.port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    return port_;
}

void DevServer::Run() {
    server_.listen_after_bind();
    // Raised however the loop ended, so a Stop that is still waiting for the loop to begin gives
    // up instead of waiting for ever.
    ended_.Raise();
}

// Called from a thread other than the one in Run. Run must have been called or be about to be,
// since the wait below ends only when the loop starts or has ended.
void DevServer::Stop() {
    // Comes first because handlers may be asleep in Delay or busy in SendBody, and both watch this
    // signal. Without it their threads would hold up the end of the loop.
    stop_.Raise();
    // The library's stop does nothing before its listen loop has begun: a stop that comes
    // between Bind and Run waits for the loop.
    while (!server_.is_running())
        if (!ended_.Sleep(std::chrono::milliseconds(10))) return;
    // Reached only once the loop is running, which is when the library heeds the call.
    server_.stop();
}

std::string DevServer::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

// False means that the server is stopping and the answer is already set to 503, so the caller must
// return at once. Without a delay switch it returns true without sleeping.
bool DevServer::Delay(const httplib::Request& request, httplib::Response& response) const {
    const auto ms = Switches::FromRequest(request).delayMs;
    if (ms == 0 || stop_.Sleep(std::chrono::milliseconds(ms))) return true;
    response.status = 503;
    return false;
}

void DevServer::Api(const httplib::Request& request, httplib::Response& response) {
    if (!Delay(request, response)) return;
    const std::string path = request.matches[1];
    // Recorded before the checks below, so a test also finds the bodies of calls that got a
    // planned failure or had an expired token.
    Receive(request);
    // The lookup uses the full path with /api/pb/, not the shortened one. The code goes into the
    // envelope and the HTTP status stays untouched, as with the expired session below.
    if (const int code = TakeFailure(request.path)) {
        response.set_content(Envelope(code, "planned failure"), kJsonType);
        return;
    }
    // Stands after the planned failure, which therefore wins when both apply, and before the
    // stateful parts, so these do not handle a call with an expired token.
    if (accounts_.CarriesExpiredToken(request)) {
        response.set_content(Envelope(10008, "the session has expired"), kJsonType);
        return;
    }
    // Each part returns true once it has written the answer; false passes the call on. A route
    // known to two parts therefore belongs to the earlier one.
    if (accounts_.Answer(request, path, Origin(), response)) return;
    if (atlas_.Answer(request, path, Origin(), response)) return;
    if (myBooks_.Answer(request, path, Origin(), response)) return;
    if (reports_.Answer(request, path, Origin(), response)) return;
    // This part returns its data instead of writing the answer, so the envelope is added here and
    // the body is sent under the request's switches.
    if (auto data = readOver_.Answer(request, path)) {
        SendBody(response, kJsonType, BodySource::Text(Envelope(200, "ok", std::move(*data))), Switches::FromRequest(request),
                 stop_);
        return;
    }
    // The search works on the text of the home catalogue, the same fixture that feeds the reports.
    if (request.method == "POST" && path == "search/list") {
        SendBody(response, kJsonType, BodySource::Text(Envelope(200, "ok", SearchBooks(HomeLibrary(), request.body))),
                 Switches::FromRequest(request), stop_);
        return;
    }
    // The fixtures are the last resort: a file for a path that a part above has answered is not
    // reached.
    const auto file = fixtures_.ApiFile(request.method, path, FixtureQuery(request));
    if (!file) {
        response.status = 404;
        response.set_content(Envelope(404, "no fixture for " + request.method + " /api/pb/" + path), kJsonType);
        return;
    }
    // The origin is filled in for each answer, since its port is known only after Bind.
    std::string text = Fixtures::WithOrigin(ReadWhole(*file), Origin());
    SendBody(response, kJsonType, BodySource::Text(std::move(text)), Switches::FromRequest(request), stop_);
}

// Read from disk on each call, so an edited fixture takes effect without a restart. Without the
// fixture the text is empty.
std::string DevServer::HomeLibrary() const {
    const auto file = fixtures_.ApiFile("GET", "home/info/all", "");
    if (!file) return "";
    return Fixtures::WithOrigin(ReadWhole(*file), Origin());
}

// Asks the atlas first and falls back to the recorded answer. Null comes back when there is no
// fixture, when it has no data object, or when the data lacks the sticker.
nlohmann::json DevServer::Sticker(const httplib::Request& request) {
    if (auto sticker = atlas_.GainNext(request, Origin())) return *sticker;
    // A token of no user keeps the fixture's own sticker.
    const auto file = fixtures_.ApiFile("POST", "operate/v4/record", FixtureQuery(request));
    if (!file) return nullptr;
    const std::string text = Fixtures::WithOrigin(ReadWhole(*file), Origin());
    const auto answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) return nullptr;
    return answer["data"].value("atlasRecordResult", nlohmann::json());
}

void DevServer::Static(const httplib::Request& request, httplib::Response& response) {
    // The library would cut the body after this handler returns, so its parsed ranges must go now.
    // The header itself stays, and SendStatic reads it.
    TakeOverRanges(request);
    SendStatic(request, response, request.matches[1].str(), request.matches[2].str(), true);
}

httplib::Server::HandlerResponse DevServer::OnError(const httplib::Request& request, httplib::Response& response) {
    // The library answers a Range header it cannot read (another unit, a reversed range)
    // with a bare 416 before any route runs. Such a header is ignored: the whole file.
    std::smatch static_;
    // The missing Content-Range tells the library's own 416 from the one of SendStatic, which sets
    // that header and must be left as it is.
    if (response.status == 416 && !response.has_header("Content-Range") &&
        std::regex_match(request.path, static_, kStaticRoute)) {
        // Starting from a fresh response drops the 416 and what came with it. The last argument
        // below keeps SendStatic from reading the same header again.
        response = httplib::Response();
        SendStatic(request, response, static_[1].str(), static_[2].str(), false);
        return httplib::Server::HandlerResponse::Handled;
    }
    // Error answers of the library itself (a POST without a body, ...) carry the usual envelope too.
    if (response.body.empty() && !response.has_header("Content-Type"))
        response.set_content(Envelope(response.status, "status " + std::to_string(response.status)), kJsonType);
    return httplib::Server::HandlerResponse::Unhandled;
}

// The path and the file are settled first, then the validators are set, so the 200, 206 and 416
// answers carry them alike. Only then is the range worked out.
void DevServer::SendStatic(const httplib::Request& request, httplib::Response& response, const std::string& folder,
                           const std::string& path, bool honourRange) {
    if (!Delay(request, response)) return;
    const auto file = fixtures_.StaticFile(folder, path);
    struct stat st {};
    // One stat call supplies both the size and the time. A file that is gone since the lookup gets
    // the same 404 as an unknown one.
    if (!file || ::stat(file->c_str(), &st) != 0) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Nanoseconds let two edits within one second give different tags, which Last-Modified with
    // its whole seconds cannot show.
    const std::uint64_t mtimeNs = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1'000'000'000ull + st.st_mtim.tv_nsec;
    std::ostringstream etag;
    // Size and time in hex: a file of 4096 bytes has a tag that starts with 1000 and a dash.
    etag << '"' << std::hex << size << '-' << mtimeNs << '"';
    const std::string lastModified = HttpDate(st.st_mtim.tv_sec);
    response.set_header("Accept-Ranges", "bytes");
    response.set_header("ETag", etag.str());
    response.set_header("Last-Modified", lastModified);

    ByteRange range;
    if (honourRange && request.has_header("Range")) {
        range = ByteRange::Parse(request.get_header_value("Range"), size);
        // A range is only for the same file the client holds a part of.
        if (request.has_header("If-Range")) {
            const auto validator = request.get_header_value("If-Range");
            // Either validator may match, but only as the exact text sent before. On a mismatch
            // the range falls back to Whole, so a client holding part of an older file gets the
            // new one from its start; this also clears an Unsatisfiable result.
            if (validator != etag.str() && validator != lastModified) range = {};
        }
    }
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        // The body is empty, but the content type set here keeps OnError from adding an envelope.
        response.set_content("", "text/plain");
        return;
    }
    std::uint64_t first = 0, length = size;
    response.status = 200;
    if (range.kind == ByteRange::Kind::Part) {
        first = range.first;
        // Both ends are inclusive: 800 to 999 is 200 bytes.
        length = range.last - range.first + 1;
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                                 "/" + std::to_string(size));
    }
    // The file is opened only now, so it may have become unreadable since the stat call; the null
    // source then turns the answer into a 500.
    auto source = BodySource::FileRange(file->string(), first, length);
    if (!source) {
        response.status = 500;
        response.set_content("cannot read", "text/plain");
        return;
    }
    SendBody(response, ContentType(*file), std::move(source), Switches::FromRequest(request), stop_);
}

void DevServer::Echo(const httplib::Request& request, httplib::Response& response) {
    if (!Delay(request, response)) return;
    // The ordered type keeps the fields in the order they are added, where the plain one would
    // sort them by name.
    nlohmann::ordered_json out;
    out["method"] = request.method;
    out["path"] = request.path;
    out["query"] = FixtureQuery(request);
    // The library keeps received headers sorted by name, decodes percent escapes in
    // their values, drops empty ones, and adds the socket's addresses as headers.
    auto headers = nlohmann::ordered_json::array();
    // Each header becomes a pair of name and value in an array, so a name that was sent twice
    // keeps both values, which an object would not allow.
    for (const auto& [name, value] : request.headers)
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
            headers.push_back({name, value});
    out["headers"] = std::move(headers);
    // Hex keeps bytes that are not valid UTF-8 and could not stand in a JSON string.
    out["bodyHex"] = Hex(request.body);
    // By default dump throws on invalid UTF-8, which the path or a header may contain; the handler
    // puts a replacement character there instead.
    SendBody(response, kJsonType, BodySource::Text(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
             Switches::FromRequest(request), stop_);
}

void DevServer::Status(const httplib::Request& request, httplib::Response& response) {
    if (!Delay(request, response)) return;
    const int code = std::stoi(request.matches[1].str());
    // Unlike a planned failure, the code becomes the real HTTP status as well as the envelope's
    // code.
    response.status = code;
    response.set_content(Envelope(code, "status " + std::to_string(code)), kJsonType);
}

// The path must be the full request path, such as /api/pb/search/list, because TakeFailure
// compares it with request.path.
void DevServer::PlanFailure(const httplib::Request& request, httplib::Response& response) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("path", nlohmann::json()).is_string() ||
        !body.value("code", nlohmann::json()).is_number_integer()) {
        response.status = 400;
        response.set_content(Envelope(400, "expected {\"path\", \"code\", \"times\"}"), kJsonType);
        return;
    }
    const std::lock_guard lock(failuresMutex_);
    // A new plan for the same path replaces the old one together with its remaining count. Without
    // times it holds for one call.
    failures_[body["path"].get<std::string>()] = {body["code"].get<int>(), body.value("times", 1)};
    ReplyOk(response);
}

// Returns the planned code and uses up one of its times, or returns 0 when the path has no plan.
// The lock spans both steps, so two calls at once cannot take the same turn.
int DevServer::TakeFailure(const std::string& path) {
    const std::lock_guard lock(failuresMutex_);
    const auto it = failures_.find(path);
    if (it == failures_.end()) return 0;
    // Copied first, because the erase below destroys the entry.
    const int code = it->second.code;
    // With times 2, the first call leaves 1 and the second erases the plan. A count of 0 or less
    // still fails one call, since it is tested after the decrement.
    if (--it->second.times <= 0) failures_.erase(it);
    return code;
}

void DevServer::Receive(const httplib::Request& request) {
    auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    // A body that is not JSON, an empty one included, leaves no record.
    if (body.is_discarded()) return;
    // Taken only after the parse, so a large body does not hold up other requests.
    const std::lock_guard lock(receivedMutex_);
    auto& bodies = received_[request.path];
    // A path seen for the first time starts as null and must become an array before the push.
    if (!bodies.is_array()) bodies = nlohmann::ordered_json::array();
    bodies.push_back(std::move(body));
}

void DevServer::Received(const httplib::Request& request, httplib::Response& response) {
    if (!request.has_param("path")) {
        response.status = 400;
        response.set_content(Envelope(400, "expected ?path=P"), kJsonType);
        return;
    }
    const std::lock_guard lock(receivedMutex_);
    const auto it = received_.find(request.get_param_value("path"));
    // A path without records gives an empty array, not a 404. The array is sent bare, without the
    // envelope, with the bodies in the order they were recorded.
    const auto bodies = it == received_.end() ? nlohmann::ordered_json::array() : it->second;
    response.set_content(bodies.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJsonType);
}

}  // namespace folimo::devserver
