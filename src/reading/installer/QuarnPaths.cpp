/*
 * Turns names into paths under the data folder and decides which addresses an archive may come
 * from. Paths built from a given name are optional, and a caller must handle the empty result.
 * ArchiveName only cuts text, so its result still has to pass the name check before it becomes a
 * file. No state is kept; hosts are read from the settings on each call.
 */
#include "reading/installer/QuarnPaths.h"

#include "net/api/URLConstants.h"
#include "platform/files/Files.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace fs = std::filesystem;

fs::path QuarnPaths::Root() { return Files::PersistentDataPath() / "quarn"; }

fs::path QuarnPaths::PlayerFolder() { return Root() / "web-mobile"; }

std::optional<fs::path> QuarnPaths::BookFolder(std::string_view storyName) {
    if (!Files::IsSafeSegment(storyName)) return std::nullopt;
    return Files::ResolveInside(Files::PersistentDataPath(), fs::path("quarn") / "web-mobile" / "assets" / storyName);
}

// Only fileName is tested as a single segment; folder is expected to be a fixed name such as
// "quarn" or "mirelbook".
std::optional<fs::path> QuarnPaths::FileIn(std::string_view folder, std::string_view fileName) {
    if (!Files::IsSafeSegment(fileName)) return std::nullopt;
    return Files::ResolveInside(Files::PersistentDataPath(), fs::path(folder) / fileName);
}

// For "a/b/story.v2.zip?x=1/2" the query goes first, the last segment is "story.v2.zip", and
// cutting at the last dot leaves "story.v2".
std::string QuarnPaths::ArchiveName(std::string_view url) {
    // Cut before the search for slashes and dots, as those in a query would be mistaken for the
    // path's.
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    const std::string_view path = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    const auto slash = path.rfind('/');
    // An address with a scheme but no path has only a host, which must not become a file name.
    if (scheme != std::string_view::npos && slash == std::string_view::npos) return "";
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const auto dot = last.rfind('.'); dot != std::string_view::npos) last = last.substr(0, dot);
    return std::string(last);
}

bool QuarnPaths::IsAllowedArchiveUrl(std::string_view url) {
    const auto& settings = Runtime::Require().settings();
    bool onAppHost = false;
    for (const char* key : {"url_host", "server_url", "static_host"}) {
        std::string host = settings.GetString(key);
        while (!host.empty() && host.back() == '/') host.pop_back();
        onAppHost = onAppHost || URLConstants::IsOnHost(url, host);
    }
    if (!onAppHost) return false;
    if (url.starts_with("https://")) return true;
    return settings.GetBool("archive_allow_loopback_http") && URLConstants::IsLoopbackHttp(url);
}

}  // namespace folimo
