#pragma once

#include <filesystem>
#include <optional>

#include "platform/image/ImageData.h"

namespace folimo {

// Pictures of the screen, as share cards and snapshots take them.
class ScreenCapture {
public:
    // The screen's pixels in the rectangle at (x, y) (pixels from the lower-left corner, as
    // screen points are) of width by height, drawn as the scene stands, so a capture after the
    // end-of-frame wait holds that whole frame. Clamped to the screen; null when nothing of the
    // rectangle is on it. Rows run from the top, as in every picture.
    static std::optional<ImageData> ReadPixels(int x, int y, int width, int height);
    // The same rectangle of a drawn frame.
    static std::optional<ImageData> Crop(const ImageData& frame, int x, int y, int width, int height);
    // The whole screen as a PNG file; false, with a log line, when it cannot be written.
    static bool SaveScreenshot(const std::filesystem::path& file);
};

}  // namespace folimo
