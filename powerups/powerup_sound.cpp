#include "powerups/powerup_sound.h"

#include "menus/audio_script.h"
#include "platform/world.h"

namespace calcora {

void PlayPowerupSound(World& world, void (AudioScript::*sound)()) {
    if (AudioScript* audio = AudioScript::OnSoundSource(world)) {
        (audio->*sound)();
    } else {
        world.log().Info("AudioScript not present: skipped the power-up sound");
    }
}

}  // namespace calcora
