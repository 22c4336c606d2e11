/*
 * Decodes a sound held in memory to interleaved 16-bit samples through libsndfile. The library
 * sees the buffer as a file by way of five callbacks that share a Cursor. DecodeAudio checks the
 * header first, then reads in chunks, and finally compares what it got with what the header
 * promised.
 */
#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <sndfile.h>

namespace folimo {

namespace {
// About 12 minutes of 44.1 kHz stereo: longer than any shipped or downloaded sound.
constexpr std::int64_t kMaxSamples = 64LL * 1024 * 1024;
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;
constexpr sf_count_t kChunkFrames = 4096;

struct Cursor {
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Cursor*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& cursor = *static_cast<Cursor*>(user);
    const sf_count_t size = static_cast<sf_count_t>(cursor.bytes.size());
    sf_count_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? cursor.position + offset : size + offset;
    // Keeping the position within the buffer is what lets Read subtract it from the size without
    // going negative.
    cursor.position = std::clamp<sf_count_t>(target, 0, size);
    return cursor.position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto& cursor = *static_cast<Cursor*>(user);
    const sf_count_t size = static_cast<sf_count_t>(cursor.bytes.size());
    // A request past the end is shortened: at position 90 of 100, asking for 20 yields 10, and
    // then 0, which the library takes as the end of the data.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - cursor.position);
    if (n > 0) std::memcpy(out, cursor.bytes.data() + cursor.position, static_cast<std::size_t>(n));
    cursor.position += n;
    return n;
}

// The callback table has a slot for writing, but the file is opened for reading, so nothing is
// accepted.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<Cursor*>(user)->position; }

struct CloseFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

std::optional<DecodedAudio> DecodeAudio(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no data";
        return std::nullopt;
    }
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    Cursor cursor{bytes};
    SF_INFO info{};
    // The library keeps the pointer to cursor and uses it until the file is closed. cursor is
    // declared before file, so it is destroyed after it on every return path.
    std::unique_ptr<SNDFILE, CloseFile> file(sf_open_virtual(&io, SFM_READ, &info, &cursor));
    if (!file) {
        // With no handle to ask, a null argument fetches the reason for the failed open.
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxFrequency) {
        error = "unusable format: " + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz";
        return std::nullopt;
    }
    // The limit is divided rather than the frame count multiplied, so a huge count in the header
    // cannot overflow. In stereo, 33554432 frames are allowed.
    if (info.frames > kMaxSamples / info.channels) {
        error = "too long";
        return std::nullopt;
    }

    DecodedAudio audio;
    audio.channels = info.channels;
    audio.frequency = info.samplerate;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(file.get(), chunk.data(), kChunkFrames);
        if (got <= 0) break;
        // The header may understate the length, so the limit is applied again to what was really
        // decoded, before the buffer grows. got counts frames, hence the factor.
        if (static_cast<std::int64_t>(audio.interleaved.size()) + got * info.channels > kMaxSamples) {
            error = "too long";
            return std::nullopt;
        }
        audio.interleaved.insert(audio.interleaved.end(), chunk.begin(), chunk.begin() + got * info.channels);
    }
    const std::int64_t frames = static_cast<std::int64_t>(audio.interleaved.size()) / info.channels;
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }
    // The header's count is exact for WAV and for MP3 with a frame index, an estimate otherwise.
    if (info.frames > 0 && frames < info.frames - info.frames / 50) {
        error = "cut short: " + std::to_string(frames) + " of " + std::to_string(info.frames) + " frames";
        return std::nullopt;
    }
    return audio;
}

}  // namespace folimo
