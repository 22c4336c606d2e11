#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace folimo {

class AudioClip;
class Sprite;

enum class DownloadFileType { None = 0, AudioClip = 1, Sprite = 2, File = 3, SvgFile = 4, Assetbundle = 5, zip = 6, json = 7, svgJson = 8 };

enum class DownloadState { Success = 0, Fail = 1 };

// One resource download and its outcome (ResDownloader::Download).
struct DownResItem {
    // An empty fileName is the address's file name without its extension; a None kind
    // is chosen by how the address ends.
    DownResItem(std::string url, std::string storePath, std::string fileName, DownloadFileType fileType);

    std::string fileName;
    std::string url;
    DownloadFileType resType = DownloadFileType::None;
    std::string localStorePath;  // empty: nothing is stored
    DownloadState downloadState = DownloadState::Success;
    std::vector<std::uint8_t> fileBytes;
    std::string fileExtension;
    std::string downloadinfo;  // the last failure, for the log
    std::optional<json::Json> downloadParams;  // POST body
    std::shared_ptr<Sprite> Sp;
    std::shared_ptr<AudioClip> Ac;
    int retryCount = 2;
    int retryCounter = 0;

    // Whether a successful download of this kind is written to localStorePath.
    bool IsStoredKind() const;
};

}  // namespace folimo
