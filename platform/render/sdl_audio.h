#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>

#include "platform/audio.h"

namespace calcora {

// Plays the World's clips through SDL_mixer. With no sound device it falls back to SDL's dummy
// driver, so the game goes on in silence.
class SdlAudio final : public AudioSink {
  public:
    explicit SdlAudio(Audio& audio);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }
    const std::string& driver() const { return driver_; }

    void Play(const AudioSource& source, const std::string& clip, bool oneShot) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;

    void ClipChanging(const std::string& clip) override;

    // The mixer's chunk of a clip, made on its first play; nothing for an unknown or empty clip.
    // When the device takes the clips' format as it is, the chunk plays the clip's own samples.
    Mix_Chunk* Chunk(const std::string& clip);

  private:
    Audio& audio_;
    bool open_ = false;
    bool clipFormat_ = false;  // the device is mono, 16-bit, at the clips' rate
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, int> channels_;
};

}  // namespace calcora
