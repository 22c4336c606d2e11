#pragma once

#include <cstdint>
#include <memory>

namespace folimo {

struct PictureBooks;

// One queued book download job.
struct DownloadInfo {
    static constexpr std::int32_t downloadTypeBV = 0;     // own-made book
    static constexpr std::int32_t downloadTypeMirel = 1;  // Mirel archive from the app's own server
    static constexpr std::int32_t downloadTypeSDK = 2;    // Mirel book through the host's reader

    std::shared_ptr<PictureBooks> bookItemData;
    // Started and not re-queued since; a failed job stays working and keeps its slot.
    bool working = false;
    bool completed = false;
    bool forceStart = false;
    std::int32_t downloadType = downloadTypeBV;

    // Binds the book in the controller and hands the work to the book's installer.
    void Start();
};

}  // namespace folimo
