/*
 * Gives the World's audio both sets of makers, effects first, then music.
 */
#include "menus/game_clips.h"

#include "menus/effect_clips.h"
#include "menus/music_clips.h"
#include "platform/world.h"

namespace calcora {

void RegisterGameClips(World& world) {
    RegisterEffectMakers(world.audio());
    RegisterMusicMakers(world.audio());
}

}  // namespace calcora
