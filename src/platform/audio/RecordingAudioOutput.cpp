/*
 * Stands in for a sound device by bookkeeping alone. Starting a voice adds a record to the history
 * and its id to the list of sounding voices; stopping takes away only the id. The history
 * therefore outlives the voice, and what still sounds is found by matching the two lists.
 */
#include "platform/audio/RecordingAudioOutput.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace folimo {

std::unique_ptr<AudioOutput> AudioOutput::CreateDefault(Runtime&) { return std::make_unique<RecordingAudioOutput>(); }

AudioOutput::VoiceId RecordingAudioOutput::Start(const Voice& voice) {
    const VoiceId id = nextId_++;
    // A voice without a clip is recorded under an empty name.
    played_.push_back({id, voice.clip ? voice.clip->name() : std::string(), voice.startTime, voice.volume, voice.loop});
    sounding_.push_back(id);
    return id;
}

RecordingAudioOutput::Played* RecordingAudioOutput::Find(VoiceId id) {
    auto it = std::find_if(played_.begin(), played_.end(), [id](const Played& p) { return p.id == id; });
    return it == played_.end() ? nullptr : &*it;
}

void RecordingAudioOutput::SetVolume(VoiceId id, float volume) {
    // A stopped voice keeps the volume it had when it stopped, so a late change is ignored, as is
    // an unknown id.
    if (std::find(sounding_.begin(), sounding_.end(), id) == sounding_.end()) return;
    if (Played* p = Find(id)) p->volume = volume;
}

void RecordingAudioOutput::Stop(VoiceId id) { std::erase(sounding_, id); }

std::vector<RecordingAudioOutput::Played> RecordingAudioOutput::Sounding() const {
    std::vector<Played> out;
    for (const Played& p : played_)
        if (std::find(sounding_.begin(), sounding_.end(), p.id) != sounding_.end()) out.push_back(p);
    return out;
}

}  // namespace folimo
