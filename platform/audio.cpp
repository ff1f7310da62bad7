/*
 * Makes clips on demand and carries a source's plays to its world's Audio, which logs them, and on
 * to the sink if one is set.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/world.h"

namespace calcora {

int Audio::CountPlayed(const std::string& clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const AudioPlay& p) { return p.clip == clip; }));
}

// Null for a name never registered. The pointer survives the adding of other clips, since a map
// does not move its entries.
const AudioClip* Audio::FindClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    auto maker = makers_.find(name);
    if (maker == makers_.end()) return nullptr;
    AudioClip clip = maker->second();
    // Dropped once used, so a maker runs once for each registration.
    makers_.erase(maker);
    return &clips_.emplace(name, std::move(clip)).first->second;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

// A source that goes away takes its sound with it (music must not outlive its scene).
void AudioSource::OnDetached() {
    if (AudioSink* sink = world().audio().sink()) sink->Stop(*this);
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    Audio& audio = world().audio();
    // A muted play goes unrecorded but still reaches the sink, which is handed the source.
    if (!mute) audio.Record({clip, name(), volume, loop, world().time().frameCount});
    if (audio.sink()) audio.sink()->Play(*this, clip, false);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    Audio& audio = world().audio();
    if (!mute)
        audio.Record({clipName, name(), volume * volumeScale, false, world().time().frameCount});
    // One-shots leave playing_ alone: isPlaying follows Play and Stop only.
    if (audio.sink()) audio.sink()->Play(*this, clipName, true);
}

void AudioSource::Stop() {
    playing_ = false;
    if (AudioSink* sink = world().audio().sink()) sink->Stop(*this);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (AudioSink* sink = world().audio().sink()) sink->SetVolume(*this, value);
}

}  // namespace calcora
