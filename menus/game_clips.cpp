#include "menus/game_clips.h"

#include <string>

#include "menus/effect_clips.h"
#include "menus/music_clips.h"
#include "platform/world.h"

namespace calcora {

void RegisterGameClips(World& world) {
    for (auto& [name, clip] : SynthesizeEffectClips()) {
        world.audio().RegisterClip(std::string(name), std::move(clip));
    }
    for (auto& [name, clip] : SynthesizeMusicClips()) {
        world.audio().RegisterClip(std::string(name), std::move(clip));
    }
}

}  // namespace calcora
