#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

struct Font;

// Fonts read with FreeType: a face per font file, a fallback face (the CJK font) for the
// characters a font lacks, and the glyph cache that measuring and drawing share.
class FontLibrary : public RuntimeService {
public:
    using FaceId = int;  // -1: no face
    struct LineMetrics {
        double ascender = 0;   // pixels above the baseline
        double descender = 0;  // pixels below it, negative
        double height = 0;     // baseline to baseline
    };
    struct GlyphRef {
        FaceId face = -1;
        std::uint32_t index = 0;  // 0 is the font's missing-glyph box
    };
    struct Glyph {
        int width = 0, height = 0;
        int left = 0, top = 0;  // bitmap offset from the pen: right, and up from the baseline
        double advance = 0;
        std::vector<std::uint8_t> coverage;  // rows from the top
    };

    // The fallback font is the "default_font_path" setting.
    static std::unique_ptr<FontLibrary> CreateDefault(Runtime& runtime);
    explicit FontLibrary(std::filesystem::path fallbackFont);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face of the font's file, or the fallback face when the file is not set or does not
    // load (logged once per file); -1 when neither loads.
    FaceId FaceFor(const Font& font);
    // Where a character is drawn from: the face when it has it, else the fallback face, else
    // the face's missing-glyph box.
    GlyphRef Find(FaceId face, char32_t codePoint);
    LineMetrics Metrics(FaceId face, int pixelSize);
    // The rendered glyph, or null when it cannot be rendered. Valid until the next call.
    const Glyph* Render(GlyphRef glyph, int pixelSize, bool bold, bool italic);

    static constexpr int kMaxPixelSize = 512;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace folimo
