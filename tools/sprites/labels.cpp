// Writes a label picture: a text centred in a transparent picture. The home buttons' label
// pictures are made with it (labels.sh), in the app's own fonts.
//   labels OUT.png WIDTH HEIGHT FONT SIZE RRGGBB TEXT
#include <cstdio>
#include <cstdlib>

#include "TextPicture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fputs("usage: labels OUT.png WIDTH HEIGHT FONT SIZE RRGGBB TEXT\n", stderr);
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    const auto rgb = static_cast<std::uint32_t>(std::strtoul(argv[6], nullptr, 16));
    if (!textpicture::Draw(rgba, width, height, {0, 0, width, height}, argv[4], std::atoi(argv[5]), rgb, argv[7])) return 1;
    return stbi_write_png(argv[1], width, height, 4, rgba.data(), width * 4) ? 0 : 1;
}
