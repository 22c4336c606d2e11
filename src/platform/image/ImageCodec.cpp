/*
 * Converts between PNG or JPEG files and RGBA pixels in memory through the stb libraries.
 * DecodeImage goes from cheap checks to costly ones: signature, file length, declared size, and
 * only then the pixels. Both encoders share Encode, which checks the image and handles failure,
 * while Append gathers the output. Failures are logged and come back as an empty result, without
 * an exception of this code's own.
 */
#include "platform/image/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// Larger pictures than any screen or cover needs are refused before their pixels are allocated.
constexpr int kMaxSide = 16384;
// 67,108,864 pixels, or 256 MiB as RGBA. 8192x8192 just fits; 16384x16384 passes the side limit
// but is refused here.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// stb sometimes fails without a reason (a file cut short between chunks).
std::string DecoderReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "broken or cut-short picture data";
}

std::optional<ImageData> Fail(std::string why, std::size_t size, std::string* error) {
    // Logged first, because the text is moved into error below. Callers may pass null for error.
    PlatformLog::Warning("image not decoded (" + std::to_string(size) + " bytes): " + why);
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    // stb_image can also read other formats, such as BMP and GIF; the signature test keeps them
    // out.
    const bool png = StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    const bool jpeg = StartsWith(bytes, {0xff, 0xd8, 0xff});
    if (!png && !jpeg) return Fail("not a PNG or JPEG file", bytes.size(), error);
    // stb takes the length as an int, so a larger size must not reach the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail("file too large", bytes.size(), error);
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    // Reads the declared size without decoding the pixels, so the limits can be applied before the
    // full decode.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Fail(DecoderReason(), bytes.size(), error);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return Fail("picture too large: " + std::to_string(width) + "x" + std::to_string(height), bytes.size(), error);

    // The 4 asks stb for RGBA whatever the file holds, so a picture without alpha gets 255 there;
    // channels still reports the file's own count. The deleter frees stb's buffer even if the copy
    // below throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return Fail(DecoderReason(), bytes.size(), error);
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

namespace {
// stb may call this several times for one picture, so each piece goes at the end of the vector
// passed as context.
void Append(void* context, void* data, int size) {
    auto& sink = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    sink.insert(sink.end(), bytes, bytes + size);
}

template <class Write>
std::vector<std::uint8_t> Encode(const ImageData& image, const char* format, Write write) {
    std::vector<std::uint8_t> out;
    if (!image.IsValid()) {
        PlatformLog::Warning(std::string(format) + " not written: the image has no valid pixels");
        return out;
    }
    // A failed encoder may already have appended some bytes; clearing them keeps a partial file
    // from passing as a result.
    if (!write(&out)) {
        PlatformLog::Warning(std::string(format) + " not written: the encoder failed");
        out.clear();
    }
    return out;
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const ImageData& image) {
    return Encode(image, "PNG", [&image](std::vector<std::uint8_t>* out) {
        // The last argument is the distance between rows in bytes: 400 for an image 100 pixels
        // wide.
        return stbi_write_png_to_func(Append, out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    });
}

std::vector<std::uint8_t> EncodeJpeg(const ImageData& image, int quality) {
    return Encode(image, "JPEG", [&image, quality](std::vector<std::uint8_t>* out) {
        // The JPEG writer takes no row distance and expects rows without gaps, which the exact
        // size test in IsValid ensures.
        return stbi_write_jpg_to_func(Append, out, image.width, image.height, 4, image.rgba.data(), quality);
    });
}

}  // namespace folimo
