#include "menus/game_clips.h"

#include <future>
#include <string>

#include "menus/effect_clips.h"
#include "menus/music_clips.h"
#include "platform/world.h"

namespace calcora {

std::vector<NamedClip> SynthesizeGameClips() {
    // The music loops are most of the work.
    auto music = std::async(std::launch::async, SynthesizeMusicClips);
    std::vector<NamedClip> all = SynthesizeEffectClips();
    for (NamedClip& clip : music.get()) all.push_back(std::move(clip));
    return all;
}

void RegisterClips(World& world, std::vector<NamedClip> clips) {
    for (auto& [name, clip] : clips) world.audio().RegisterClip(std::string(name), std::move(clip));
}

void RegisterGameClips(World& world) {
    RegisterClips(world, SynthesizeGameClips());
}

}  // namespace calcora
