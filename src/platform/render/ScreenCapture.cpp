/*
 * Takes pictures of the interface by having the ScreenRenderer service draw the scene anew, then
 * either cutting a rectangle out of that frame or encoding the whole of it as PNG. Crop itself
 * needs no renderer and works on a frame the caller already holds.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>
#include <cstring>

#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"

namespace folimo {

std::optional<ImageData> ScreenCapture::ReadPixels(int x, int y, int width, int height) {
    return Crop(Runtime::Require().Service<ScreenRenderer>().Draw(), x, y, width, height);
}

std::optional<ImageData> ScreenCapture::Crop(const ImageData& frame, int x, int y, int width, int height) {
    if (!frame.IsValid() || width <= 0 || height <= 0) return std::nullopt;
    // In 64 bits: a rectangle far off the screen must not wrap around onto it.
    const long long left = std::max<long long>(x, 0);
    const long long bottom = std::max<long long>(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + width, frame.width);
    const long long top = std::min<long long>(static_cast<long long>(y) + height, frame.height);
    if (left >= right || bottom >= top) return std::nullopt;
    ImageData out;
    out.width = static_cast<int>(right - left);
    out.height = static_cast<int>(top - bottom);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int row = 0; row < out.height; ++row) {
        // The rectangle counts y upwards while frame rows run down, so its upper edge picks the
        // first row: in a frame 100 high, y = 10 and height = 20 give top = 30 and rows 70 to 89.
        const std::size_t frameRow = static_cast<std::size_t>(frame.height - top + row);
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.width * 4,
                    frame.rgba.data() + (frameRow * frame.width + static_cast<std::size_t>(left)) * 4,
                    static_cast<std::size_t>(out.width) * 4);
    }
    return out;
}

bool ScreenCapture::SaveScreenshot(const std::filesystem::path& file) {
    const auto png = EncodePng(Runtime::Require().Service<ScreenRenderer>().Draw());
    // An empty encoding counts as failure before the disk is touched, so no folder is made for it.
    if (png.empty()) return false;
    if (file.has_parent_path() && !Files::CreateDirectories(file.parent_path())) return false;
    return Files::ReplaceAtomically(file, png);
}

}  // namespace folimo
