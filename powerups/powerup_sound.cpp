/*
 * Calls the given AudioScript member function on the component it finds, and plays nothing when
 * there is none.
 */
#include "powerups/powerup_sound.h"

#include "flow/round_links.h"
#include "menus/audio_script.h"

namespace calcora {

void PlayPowerupSound(World& world, void (AudioScript::*sound)()) {
    if (AudioScript* audio = PartOrSkip(world, AudioScript::OnSoundSource(world), "AudioScript",
                                        "the power-up sound")) {
        (audio->*sound)();
    }
}

}  // namespace calcora
