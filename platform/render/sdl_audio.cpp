#include "platform/render/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace calcora {

namespace {
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Every clip is mono: a mono mixer keeps each converted clip at the size of its samples,
    // where a stereo one would double it. The device may still be stereo; SDL converts.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A RIFF/WAVE file in memory, so that SDL_mixer converts the samples to the device's format.
std::vector<uint8_t> Wav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(clip.sampleRate));
    put32(28, static_cast<uint32_t>(clip.sampleRate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    std::memcpy(&out[44], clip.samples.data(), dataBytes);
    return out;
}
}  // namespace

SdlAudio::SdlAudio(Audio& audio) : audio_(audio) {
    open_ = OpenMixer();
    if (!open_) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = OpenMixer();
    }
    if (open_) {
        Mix_AllocateChannels(24);
        if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        clipFormat_ = Mix_QuerySpec(&frequency, &format, &channels) != 0 &&
                      frequency == AudioClip{}.sampleRate && format == AUDIO_S16SYS &&
                      channels == 1;
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ClipChanging(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    // Freeing a chunk halts the channels playing it, so none reads the samples about to go.
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (!open_) return nullptr;
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    const AudioClip* data = audio_.FindClip(clip);
    if (!data || data->samples.empty()) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (clipFormat_ && data->sampleRate == AudioClip{}.sampleRate) {
        // The mixer reads the clip where it is, instead of keeping a copy of its own.
        chunk = Mix_QuickLoad_RAW(
            const_cast<Uint8*>(reinterpret_cast<const Uint8*>(data->samples.data())),
            static_cast<Uint32>(data->samples.size() * sizeof(int16_t)));
    } else {
        const std::vector<uint8_t> wav = Wav(*data);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (chunk) chunks_[clip] = chunk;
    return chunk;
}

void SdlAudio::Play(const AudioSource& source, const std::string& clip, bool oneShot) {
    if (!open_ || source.mute) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    if (!oneShot) Stop(source);
    const int channel = Mix_PlayChannel(-1, chunk, (!oneShot && source.loop) ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (!oneShot) channels_[&source] = channel;
}

void SdlAudio::Stop(const AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudio::SetVolume(const AudioSource& source, float volume) {
    auto it = channels_.find(&source);
    if (it != channels_.end() && open_) {
        Mix_Volume(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

}  // namespace calcora
