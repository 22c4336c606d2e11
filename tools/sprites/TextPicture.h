// Draws a line of text into an RGBA picture with FreeType: centred in a box, over a rim of a
// third of its brightness so it reads on any background. Shared by the label pictures
// (labels.cpp) and the sample covers (tools/devserver/MakeCovers.cpp).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace textpicture {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The code points of a UTF-8 text (our own texts, so no check for bad input).
inline std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// False when the font does not load. rgba is width x height, 4 bytes a pixel, rows top down.
inline bool Draw(std::vector<std::uint8_t>& rgba, int width, int height, Box box, const std::string& font, int size,
                 std::uint32_t rgb, const std::string& text) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) return false;
    FT_Face face;
    if (FT_New_Face(library, font.c_str(), 0, &face) || FT_Set_Pixel_Sizes(face, 0, size)) {
        FT_Done_FreeType(library);
        return false;
    }
    std::vector<float> ink(static_cast<std::size_t>(box.width) * box.height, 0);
    const auto glyphs = CodePoints(text);
    long advance = 0;
    for (char32_t cp : glyphs)
        if (!FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) advance += face->glyph->advance.x >> 6;
    int pen = (box.width - static_cast<int>(advance)) / 2;
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    const int baseline = (box.height + ascender - descender) / 2;
    for (char32_t cp : glyphs) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x) {
                const int px = pen + face->glyph->bitmap_left + static_cast<int>(x);
                const int py = baseline - face->glyph->bitmap_top + static_cast<int>(y);
                if (px < 0 || py < 0 || px >= box.width || py >= box.height) continue;
                float& cell = ink[static_cast<std::size_t>(py) * box.width + px];
                cell = std::max(cell, bitmap.buffer[y * bitmap.pitch + x] / 255.0f);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const float r = static_cast<float>((rgb >> 16) & 0xFF), g = static_cast<float>((rgb >> 8) & 0xFF),
                b = static_cast<float>(rgb & 0xFF);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            float rim = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < box.width && sy < box.height)
                        rim = std::max(rim, ink[static_cast<std::size_t>(sy) * box.width + sx]);
                }
            const float a = ink[static_cast<std::size_t>(y) * box.width + x];
            const float cover = std::max(a, rim);
            const int tx = box.x + x, ty = box.y + y;
            if (cover <= 0 || tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(ty) * width + tx) * 4];
            const float ink3[3] = {r * a + r / 3 * (1 - a), g * a + g / 3 * (1 - a), b * a + b / 3 * (1 - a)};
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(ink3[k] * cover + p[k] * (1 - cover));
            p[3] = static_cast<std::uint8_t>(std::max<float>(p[3], 255 * cover));
        }
    return true;
}

}  // namespace textpicture
