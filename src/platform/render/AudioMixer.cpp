/*
 * Start turns a voice into a position and a step, both in clip frames, and Mix adds the playing
 * voices into a float buffer before rounding to 16 bits. Voices that have run out are dropped in
 * that same pass. The class takes no lock, so calls must not overlap.
 */
#include "platform/render/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace folimo {

AudioMixer::AudioMixer(int frequency, int channels) : frequency_(std::max(1, frequency)), channels_(std::clamp(channels, 1, 2)) {}

AudioOutput::VoiceId AudioMixer::Start(const AudioOutput::Voice& voice) {
    const AudioOutput::VoiceId id = nextId_++;
    // The id is still valid to pass on: SetVolume and Stop simply find no voice under it.
    if (!voice.clip || voice.clip->samples() <= 0 || voice.clip->channels() <= 0) return id;  // silent, ends at once
    const double frames = static_cast<double>(voice.clip->samples());
    double position = std::max(0.0, voice.startTime) * voice.clip->frequency();
    if (voice.loop) position = std::fmod(position, frames);
    if (position >= frames) return id;
    // The step does the resampling: a 22050 Hz clip in a 44100 Hz stream moves 0.5 clip frames per
    // output frame.
    voices_[id] = {voice.clip, position, static_cast<double>(voice.clip->frequency()) / frequency_,
                   std::max(0.0f, voice.volume), voice.loop};
    return id;
}

void AudioMixer::SetVolume(AudioOutput::VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = std::max(0.0f, volume);
}

void AudioMixer::Stop(AudioOutput::VoiceId id) { voices_.erase(id); }

bool AudioMixer::MixVoice(Playing& v, int frames) {
    const AudioClip& clip = *v.clip;
    const std::int16_t* data = clip.data().data();
    const int clipChannels = clip.channels();
    const auto length = static_cast<std::int64_t>(clip.samples());
    auto sample = [&](std::int64_t frame, int channel) -> float {
        // Interpolation reads one frame ahead, so the last frame of a loop blends into the first,
        // and that of a single play into silence.
        if (frame >= length) {
            if (!v.loop) return 0;
            frame %= length;
        }
        return data[frame * clipChannels + std::min(channel, clipChannels - 1)];
    };
    for (int f = 0; f < frames; ++f) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) return false;
            // Keeping the remainder stops loops from drifting: with 100 frames, position 100.5
            // goes on from 0.5.
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        const auto i0 = static_cast<std::int64_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        for (int c = 0; c < channels_; ++c) {
            // One output channel from a stereo clip hears both of its sides.
            const bool downmix = channels_ == 1 && clipChannels > 1;
            auto at = [&](std::int64_t frame) {
                return downmix ? (sample(frame, 0) + sample(frame, 1)) / 2 : sample(frame, c);
            };
            const float a = at(i0), b = at(i0 + 1);
            // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11. The sum
            // may pass the 16-bit range here, since Mix clips it at the end.
            sum_[static_cast<std::size_t>(f) * channels_ + c] += (a + (b - a) * frac) * v.volume;
        }
        v.position += v.step;
    }
    return true;
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    sum_.assign(static_cast<std::size_t>(frames) * channels_, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) it = MixVoice(it->second, frames) ? std::next(it) : voices_.erase(it);
    for (std::size_t i = 0; i < sum_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
}

}  // namespace folimo
