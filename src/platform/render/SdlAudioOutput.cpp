#include "platform/render/SdlAudioOutput.h"

#include <string>

#include "platform/runtime/Log.h"

#if FOLIMO_HAVE_SDL2
#include <dlfcn.h>

#include <SDL.h>
#endif

namespace folimo {

#if FOLIMO_HAVE_SDL2
namespace {
void Silent(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints every failed probe of SDL's to stderr by itself; without a sound device
// that is a screenful before our one warning. Its error printer is switched off in the copy
// of the library SDL is about to load (kept loaded, so the switch stays).
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
}
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PlatformLog::Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Fill;
    SDL_AudioSpec have{};
    // The device's own rate and channel count are taken as they are: the mixer resamples.
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    // The output is made first so that the callback has it from the first call on.
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(want.freq, want.channels));
    want.userdata = out.get();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
    if (device == 0) {
        PlatformLog::Warning(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    {
        std::lock_guard lock(out->mutex_);
        out->device_ = device;
        out->channels_ = have.channels == 1 ? 1 : 2;
        out->mixer_ = AudioMixer(have.freq, out->channels_);
    }
    SDL_PauseAudioDevice(device, 0);
    PlatformLog::Info("sound through SDL at " + std::to_string(have.freq) + " Hz, " + std::to_string(out->channels_) +
                      " channel(s)");
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    std::lock_guard lock(out->mutex_);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / out->channels_;
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    out->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}
#else
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    PlatformLog::Warning("no sound: built without SDL2");
    return nullptr;
}

SdlAudioOutput::~SdlAudioOutput() = default;

void SdlAudioOutput::Fill(void*, std::uint8_t*, int) {}
#endif

AudioOutput::VoiceId SdlAudioOutput::Start(const Voice& voice) {
    std::lock_guard lock(mutex_);
    return mixer_.Start(voice);
}

void SdlAudioOutput::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(id, volume);
}

void SdlAudioOutput::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(id);
}

}  // namespace folimo
