#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace calcora {

class AudioSource;

struct AudioPlay {
    std::string clip;
    std::string source;  // name of the source's object
    float volume = 1.0f;
    bool loop = false;
    long frame = 0;
};

// A sound as samples: 16-bit signed mono.
struct AudioClip {
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

// Where sounds go: the desktop mixer, or nothing when headless.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    virtual void Play(const AudioSource& source, const std::string& clip, bool oneShot) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& /*source*/, float /*volume*/) {}
    // A clip is about to be replaced: a sink that plays its samples in place lets go of them.
    virtual void ClipChanging(const std::string& /*clip*/) {}
};

// The sound service of a World: records every clip played, and forwards to a sink when set.
class Audio {
  public:
    void SetSink(AudioSink* sink) { sink_ = sink; }
    AudioSink* sink() const { return sink_; }
    void Record(AudioPlay play) { played_.push_back(std::move(play)); }
    const std::vector<AudioPlay>& played() const { return played_; }
    int CountPlayed(const std::string& clip) const;
    void ClearPlayed() { played_.clear(); }

    // The clips a sink can play, by name. A clip's samples stay where they are until it is
    // registered again: a sink may play them in place.
    void RegisterClip(std::string name, AudioClip clip) {
        if (sink_) sink_->ClipChanging(name);
        makers_.erase(name);
        clips_[std::move(name)] = std::move(clip);
    }
    // A clip made the first time it is asked for, and kept from then on: the sounds and music
    // that a run never plays are not held.
    void RegisterClipMaker(std::string name, std::function<AudioClip()> make) {
        if (sink_) sink_->ClipChanging(name);
        clips_.erase(name);
        makers_[std::move(name)] = std::move(make);
    }
    const AudioClip* FindClip(const std::string& name);

  private:
    std::map<std::string, AudioClip> clips_;
    std::map<std::string, std::function<AudioClip()>> makers_;
    AudioSink* sink_ = nullptr;
    std::vector<AudioPlay> played_;
};

// A sound emitter with a current clip, known by the clip's name.
class AudioSource : public Behaviour {
  public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void Stop();
    void SetVolume(float value);
    bool isPlaying() const { return playing_; }

  protected:
    // With playOnAwake the clip starts whenever the source becomes active.
    void OnEnable() override;
    void OnDetached() override;

  private:
    bool playing_ = false;
};

}  // namespace calcora
