/*
 * Turns characters into cached coverage bitmaps through FreeType. FaceFor gives a face id for a
 * font, Find turns a code point into a face and glyph index, and Render draws that glyph at a size
 * and style, while Metrics gives the line measures. Ids index a list that only grows, so they hold
 * for the library's life. The methods share the caches and the size set on each face without a
 * lock, so calls must not overlap.
 */
#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "platform/ui/Font.h"

namespace folimo {

namespace {
// Enough for every size and style a few screens use; past it the cache starts again.
constexpr std::size_t kMaxCachedGlyphs = 8192;

// Face takes bits 48 to 63, size 32 to 47, bold 31, italic 30 and the glyph index the 30 below, so
// the fields do not overlap.
std::uint64_t GlyphKey(FontLibrary::GlyphRef g, int size, bool bold, bool italic) {
    return (static_cast<std::uint64_t>(g.face & 0xffff) << 48) | (static_cast<std::uint64_t>(size & 0xffff) << 32) |
           (static_cast<std::uint64_t>(bold) << 31) | (static_cast<std::uint64_t>(italic) << 30) | (g.index & 0x3fffffff);
}
// Find checks the face first, so a negative id never reaches this shift.
std::uint64_t CharKey(FontLibrary::FaceId face, char32_t cp) { return (static_cast<std::uint64_t>(face) << 32) | cp; }
}  // namespace

struct FontLibrary::Impl {
    struct Face {
        FT_Face face = nullptr;
        int size = 0;  // the pixel size it is set to
    };

    FT_Library library = nullptr;
    std::filesystem::path fallbackFile;
    FaceId fallback = -1;
    bool fallbackTried = false;
    std::vector<Face> faces;
    std::map<std::filesystem::path, FaceId> byFile;  // a file that did not load maps to -1
    std::unordered_map<std::uint64_t, GlyphRef> chars;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::map<std::pair<FaceId, int>, LineMetrics> metrics;

    // Failures are remembered like successes, so a bad file is opened and logged once, not at each
    // lookup.
    FaceId Load(const std::filesystem::path& file) {
        if (auto it = byFile.find(file); it != byFile.end()) return it->second;
        FT_Face face = nullptr;
        FaceId id = -1;
        if (!library) {
            PlatformLog::Error("text drawing is off: FreeType did not start");
        } else if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            PlatformLog::Error("cannot read the font " + file.string());
        } else if (!FT_IS_SCALABLE(face)) {
            PlatformLog::Error("the font " + file.string() + " has no outlines");
            // This face never enters the list that the destructor walks, so it is closed here.
            FT_Done_Face(face);
        } else {
            // The id is the index the face is about to take, so it is read before the push.
            id = static_cast<FaceId>(faces.size());
            faces.push_back({face, 0});
        }
        byFile.emplace(file, id);
        return id;
    }

    FaceId Fallback() {
        if (!fallbackTried) {
            // Set before the load, so a missing default font is logged once and not tried again.
            fallbackTried = true;
            if (fallbackFile.empty())
                PlatformLog::Error("no default font: the default_font_path setting is empty");
            else
                fallback = Load(fallbackFile);
        }
        return fallback;
    }

    bool SetSize(FaceId id, int size) {
        Face& f = faces[static_cast<std::size_t>(id)];
        // A face holds one size at a time; remembering it saves the FreeType call while the size
        // stays the same.
        if (f.size == size) return true;
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        f.size = size;
        return true;
    }

    bool Valid(FaceId id) const { return id >= 0 && static_cast<std::size_t>(id) < faces.size(); }
};

std::unique_ptr<FontLibrary> FontLibrary::CreateDefault(Runtime& runtime) {
    return std::make_unique<FontLibrary>(runtime.settings().GetString("default_font_path"));
}

FontLibrary::FontLibrary(std::filesystem::path fallbackFont) : impl_(std::make_unique<Impl>()) {
    impl_->fallbackFile = std::move(fallbackFont);
    // Load checks for this null, so without FreeType every font gets -1 and Metrics uses its fixed
    // ratios.
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

FontLibrary::~FontLibrary() {
    // Faces go first, because FT_Done_FreeType frees those still open and their handles would then
    // dangle.
    for (auto& f : impl_->faces) FT_Done_Face(f.face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

FontLibrary::FaceId FontLibrary::FaceFor(const Font& font) {
    if (font.file.empty()) return impl_->Fallback();
    const FaceId id = impl_->Load(font.file);
    return id >= 0 ? id : impl_->Fallback();
}

FontLibrary::GlyphRef FontLibrary::Find(FaceId face, char32_t codePoint) {
    if (!impl_->Valid(face)) return {};
    const std::uint64_t key = CharKey(face, codePoint);
    if (auto it = impl_->chars.find(key); it != impl_->chars.end()) return it->second;
    GlyphRef ref{face, FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(face)].face, codePoint)};
    // Index 0 means the face lacks the character, so the default face is asked. If that lacks it
    // too, the result stays at index 0 of the first face, and either outcome is cached.
    if (ref.index == 0) {
        const FaceId fallback = impl_->Fallback();
        if (impl_->Valid(fallback) && fallback != face)
            if (const FT_UInt index = FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(fallback)].face, codePoint))
                ref = {fallback, index};
    }
    impl_->chars.emplace(key, ref);
    return ref;
}

FontLibrary::LineMetrics FontLibrary::Metrics(FaceId face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!impl_->Valid(face)) return {pixelSize * 0.8, pixelSize * -0.2, pixelSize * 1.0};
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = impl_->metrics.find(key); it != impl_->metrics.end()) return it->second;
    // These ratios stand when the face refuses the size: 20 pixels give 16 up, -4 down and a line
    // of 20.
    LineMetrics m{pixelSize * 0.8, pixelSize * -0.2, pixelSize * 1.0};
    if (impl_->SetSize(face, pixelSize)) {
        const FT_Size_Metrics& s = impl_->faces[static_cast<std::size_t>(face)].face->size->metrics;
        // FreeType counts in 64ths of a pixel, so 1216 becomes 19.
        m = {s.ascender / 64.0, s.descender / 64.0, s.height / 64.0};
    }
    impl_->metrics.emplace(key, m);
    return m;
}

const FontLibrary::Glyph* FontLibrary::Render(GlyphRef glyph, int pixelSize, bool bold, bool italic) {
    if (!impl_->Valid(glyph.face) || pixelSize < 1) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const std::uint64_t key = GlyphKey(glyph, pixelSize, bold, italic);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;
    // Growth leaves the map's entries in place, but this clear ends every pointer returned
    // earlier, so callers must not keep a glyph across later Render calls.
    if (impl_->glyphs.size() >= kMaxCachedGlyphs) impl_->glyphs.clear();

    if (!impl_->SetSize(glyph.face, pixelSize)) return nullptr;
    FT_Face face = impl_->faces[static_cast<std::size_t>(glyph.face)].face;
    // Outlines only: embedded bitmaps can be neither emboldened nor slanted.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    // Both styles change the outline, so they must come before it is rendered. Emboldening also
    // widens the advance read below.
    if (bold) FT_GlyphSlot_Embolden(slot);
    if (italic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;

    Glyph out;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = slot->advance.x / 64.0;
    // A space has no pixels but is cached all the same, for its advance.
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // The pitch is the byte distance between rows and can exceed the width, so rows are copied
        // one by one into a packed buffer, top row first. A negative pitch means the bottom row is
        // stored first: of 10 rows, row 0 is read at 9 * -pitch.
        const unsigned char* src = bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch
                                                 : bm.buffer + static_cast<std::ptrdiff_t>(out.height - 1 - row) * -bm.pitch;
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(row) * out.width, src, static_cast<std::size_t>(out.width));
    }
    return &impl_->glyphs.emplace(key, std::move(out)).first->second;
}

}  // namespace folimo
