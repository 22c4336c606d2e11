/*
 * Keeps the facts about a partial download as a small JSON file beside it. A damaged record counts
 * as none, so it costs a resume its validator but never stops the download.
 */
#include "net/download/PartialRecord.h"

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"

namespace folimo::Trelk::Utils {

namespace fs = std::filesystem;

fs::path PartialRecord::PathFor(const fs::path& target) {
    fs::path record = target;
    // Appends to the name itself: "a.zip" becomes "a.zip.part".
    record += ".part";
    return record;
}

std::optional<PartialRecord> PartialRecord::Read(const fs::path& target) {
    const fs::path path = PathFor(target);
    if (!Files::Exists(path)) return std::nullopt;
    const auto text = Files::ReadText(path);
    if (!text) return std::nullopt;
    // With exceptions off, broken text parses to a discarded value, which is not an object.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    PartialRecord record;
    for (auto [key, field] : {std::pair{"address", &record.address}, std::pair{"etag", &record.etag},
                              std::pair{"lastModified", &record.lastModified}}) {
        const auto it = json.find(key);
        if (it != json.end() && it->is_string()) *field = it->get<std::string>();
    }
    return record;
}

bool PartialRecord::Write(const fs::path& target) const {
    const nlohmann::ordered_json json = {{"address", address}, {"etag", etag}, {"lastModified", lastModified}};
    // Header values need not be valid UTF-8, on which dump would throw by default.
    return Files::ReplaceAtomically(PathFor(target), json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void PartialRecord::Remove(const fs::path& target) {
    // The error code keeps a failed removal from throwing.
    std::error_code ec;
    fs::remove(PathFor(target), ec);
}

std::string PartialRecord::AddressOf(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace folimo::Trelk::Utils
