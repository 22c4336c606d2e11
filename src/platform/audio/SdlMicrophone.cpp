/*
 * Records 16-bit samples from the default capture device through SDL and passes them to Heard.
 * Open starts SDL's audio subsystem and the destructor gives it back; in between, OpenCapture and
 * CloseCapture hold the device itself. Samples come in on SDL's audio thread, not on the thread
 * that opened the device. Built without SDL2, Open returns null and the remaining methods do
 * nothing.
 */
#include "platform/audio/SdlMicrophone.h"

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"

#if FOLIMO_HAVE_SDL2
#include <SDL.h>
#endif

namespace folimo {

#if FOLIMO_HAVE_SDL2
std::unique_ptr<SdlMicrophone> SdlMicrophone::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PlatformLog::Warning(std::string("no microphone: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<SdlMicrophone>(new SdlMicrophone());
}

SdlMicrophone::~SdlMicrophone() {
    // The device goes first: its callback uses this object, and closing it needs the subsystem
    // still running.
    CloseCapture();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMicrophone::HasCaptureDevice() const {
    // The silent driver offers a capture device that only ever hears silence: no microphone.
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::string_view(driver) != "dummy" && SDL_GetNumAudioDevices(1) > 0;
}

bool SdlMicrophone::OpenCapture() {
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = &SdlMicrophone::Captured;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and channels are asked exactly: SDL converts what the device gives.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        PlatformLog::Warning(std::string("no microphone: ") + SDL_GetError());
        return false;
    }
    // SDL opens a device paused; no samples arrive until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicrophone::CloseCapture() {
    // The destructor calls this even when no capture is open, so a zero device must be harmless.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
}

void SdlMicrophone::Captured(void* self, std::uint8_t* stream, int bytes) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    // SDL counts bytes, Heard gets samples: 2048 bytes become a span of 1024.
    static_cast<SdlMicrophone*>(self)->Heard(std::span(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}
#else
std::unique_ptr<SdlMicrophone> SdlMicrophone::Open() {
    PlatformLog::Warning("no microphone: built without SDL2");
    return nullptr;
}
SdlMicrophone::~SdlMicrophone() = default;
bool SdlMicrophone::HasCaptureDevice() const { return false; }
bool SdlMicrophone::OpenCapture() { return false; }
void SdlMicrophone::CloseCapture() {}
void SdlMicrophone::Captured(void*, std::uint8_t*, int) {}
#endif

}  // namespace folimo
