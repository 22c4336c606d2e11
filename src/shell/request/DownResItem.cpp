/*
 * Fills in what a download request leaves open, deriving the file name and kind from the address,
 * and tells which kinds are written to disk.
 */
#include "shell/request/DownResItem.h"

#include <string_view>

namespace folimo {

namespace {
std::string NameFromAddress(std::string_view url) {
    // "audio/book.v2.mp3?v=3" loses its query, then its folder, then its last extension, leaving
    // "book.v2". A name without a dot is kept whole.
    url = url.substr(0, url.find_first_of("?#"));
    if (const auto slash = url.rfind('/'); slash != std::string_view::npos) url.remove_prefix(slash + 1);
    return std::string(url.substr(0, url.rfind('.')));
}

DownloadFileType KindFromAddress(std::string_view url) {
    if (url.ends_with(".mp3")) return DownloadFileType::AudioClip;
    if (url.ends_with(".png")) return DownloadFileType::Sprite;
    if (url.ends_with(".zip")) return DownloadFileType::zip;
    if (url.ends_with(".json")) return DownloadFileType::json;
    return DownloadFileType::File;
}
}  // namespace

// Members initialise in declaration order: fileName must read address before url moves from it,
// and resType then reads the finished url.
DownResItem::DownResItem(std::string address, std::string storePath, std::string name, DownloadFileType fileType)
    : fileName(name.empty() ? NameFromAddress(address) : std::move(name)),
      url(std::move(address)),
      resType(fileType == DownloadFileType::None ? KindFromAddress(url) : fileType),
      localStorePath(std::move(storePath)) {}

bool DownResItem::IsStoredKind() const {
    // The kinds left out, json among them, are not written even when localStorePath is set.
    return resType == DownloadFileType::AudioClip || resType == DownloadFileType::Sprite ||
           resType == DownloadFileType::File || resType == DownloadFileType::zip;
}

}  // namespace folimo
