#include "menus/game_clips.h"

#include <string>

#include "menus/effect_clips.h"
#include "menus/music_clips.h"
#include "platform/world.h"

namespace calcora {

std::vector<NamedClip> SynthesizeGameClips() {
    return SynthesizeEffectClips();
}

void RegisterClips(World& world, std::vector<NamedClip> clips) {
    for (auto& [name, clip] : clips) world.audio().RegisterClip(std::string(name), std::move(clip));
    RegisterMusicMakers(world.audio());
}

void RegisterGameClips(World& world) {
    RegisterClips(world, SynthesizeGameClips());
}

}  // namespace calcora
