/*
 * Turns what happens in the simulated reader into the answers of each platform. The Android face
 * posts named callbacks whose argument is absent, plain text or a JSON object; the iOS face posts
 * numbered messages whose body is JSON, and sends several reader events through one shared
 * analytics message. Both hold no state beyond the host reference, and posting order is delivery
 * order, so the sequence of posts inside a method matters.
 */
#include "platform/host/sim/HostFace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/host/HostService.h"
#include "platform/host/sim/MirelShelf.h"

namespace folimo {

namespace {
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys in the order they are written, so the text comes out the same
// each time.
std::string Text(const Json& object) { return object.dump(); }

// Answer codes of the iOS face.
constexpr const char* kIosOk = "200";
constexpr const char* kIosFailed = "500";
constexpr const char* kIosNotInstalled = "404";
}  // namespace

// Rounds down and treats negative times as zero: 42.9 gives "42" and -3 gives "0".
std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<long long>(std::floor(std::max(0.0, seconds))));
}

std::string TenthSeconds(double seconds) {
    char text[32];
    // Cut to tenths before printing, because "%.1f" alone would round: 12.79 becomes 127.9, then
    // 127, then "12.7" instead of "12.8".
    std::snprintf(text, sizeof text, "%.1f", std::floor(std::max(0.0, seconds) * 10) / 10);
    return text;
}

void AndroidFace::UnpackStarted(const std::string&) { host_.PostCallback("decompressionBookStart"); }

void AndroidFace::UnpackEnded(const std::string& code, bool ok) {
    host_.PostCallback("decompressionBookEnd", Text({{"bookCode", code}, {"status", ok ? "1" : "0"}}));
}

// A failed opening posts the end callback alone, with status "0"; a successful one posts the start
// first.
void AndroidFace::ReaderOpened(const std::string& code, bool ok) {
    if (ok) host_.PostCallback("startReaderStart");
    host_.PostCallback("startReaderEnd", Text({{"status", ok ? "1" : "0"}, {"bookCode", code}}));
}

void AndroidFace::PageShown(const MirelBook& book, int page) {
    host_.PostCallback("readRecorderCallback", Text({{"bookCode", book.code}, {"bookPage", std::to_string(page)}}));
}

void AndroidFace::BackAsked(const MirelBook&) { host_.PostCallback("BackEvent"); }
void AndroidFace::ContinueChosen(const MirelBook&) { host_.PostCallback("ContinueEvent"); }
void AndroidFace::QuitChosen(const MirelBook&, double seconds) { host_.PostCallback("QuitEvent", WholeSeconds(seconds)); }
void AndroidFace::Paused(const MirelBook&) { host_.PostCallback("PauseEvent"); }
void AndroidFace::Played(const MirelBook&) { host_.PostCallback("PlayEvent"); }

// Only the switch to automatic carries the book code; the switch to manual has no argument.
void AndroidFace::ModeSwitched(const MirelBook& book, bool automatic) {
    if (automatic)
        host_.PostCallback("AutomaticallyEvent", book.code);
    else
        host_.PostCallback("ManuallyEvent");
}

// The time goes out before the end of the book, and both arrive in that order.
void AndroidFace::Completed(const MirelBook& book, double seconds) {
    host_.PostCallback("CompleteRead", WholeSeconds(seconds));
    host_.PostCallback("ReadEnd", book.code);
}

void AndroidFace::Shared(bool ok) { host_.PostCallback("shareCallback", Text({{"status", ok ? "1" : "0"}, {"message", ""}})); }

void IosFace::UnpackEnded(const std::string& code, bool ok) {
    host_.PostMessage(IosIds::kDecompress, Text({{"code", ok ? kIosOk : kIosFailed}, {"bookCode", code}}));
}

// Failure is reported as 404 here, whereas unpacking and sharing report 500.
void IosFace::ReaderOpened(const std::string&, bool ok) {
    host_.PostMessage(IosIds::kRead, Text({{"code", ok ? kIosOk : kIosNotInstalled}}));
}

void IosFace::PageShown(const MirelBook& book, int page) {
    host_.PostMessage(IosIds::kCurrentPage, Text({{"bookCode", book.code}, {"currentPage", std::to_string(page)}}));
}

// Builds the fields common to reader events, then adds one optional extra field. With a null key
// the value is ignored.
void IosFace::Analytics(const MirelBook& book, const char* eventId, const char* key, std::string value) {
    Json data{{"code", kIosOk}, {"eventId", eventId}, {"Book Name", book.title}};
    if (key) data[key] = std::move(value);
    host_.PostMessage(IosIds::kLogEvent, Text(data));
}

void IosFace::ContinueChosen(const MirelBook& book) { Analytics(book, "Continue Reading_pop up"); }
void IosFace::QuitChosen(const MirelBook& book, double seconds) {
    // The extra field holds text, not a JSON number: 12.79 seconds are sent as "12.7".
    Analytics(book, "Quit Confirmed", "Time_Reading", TenthSeconds(seconds));
}
void IosFace::Paused(const MirelBook& book) { Analytics(book, "Pause Reading"); }
void IosFace::ModeSwitched(const MirelBook& book, bool automatic) {
    Analytics(book, "Switch Mode", "Mode", automatic ? "Automatically" : "Manually");
}

// Two messages: the analytics event with the reading time, then the end of reading, which carries
// a code but no book.
void IosFace::Completed(const MirelBook& book, double seconds) {
    Analytics(book, "Complete Reading", "Time_Reading", TenthSeconds(seconds));
    host_.PostMessage(IosIds::kReadEnd, Text({{"code", kIosOk}}));
}

void IosFace::Shared(bool ok) { host_.PostMessage(IosIds::kShare, Text({{"code", ok ? kIosOk : kIosFailed}})); }

}  // namespace folimo
