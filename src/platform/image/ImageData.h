#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace folimo {

// Decoded pixels: rows from the top, 4 bytes (R, G, B, A) a pixel.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // True when the size is positive and the pixel bytes match it.
    bool IsValid() const {
        return width > 0 && height > 0 &&
               rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

}  // namespace folimo
