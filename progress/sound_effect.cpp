/*
 * Plays a clip only when the stored setting is exactly 1, looking up the holder and its
 * AudioSource on each call; a holder without an AudioSource is logged like a missing one.
 */
#include "progress/sound_effect.h"

#include <string>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace calcora {

void PlaySoundEffect(World& world, std::string_view clip) {
    if (world.prefs().GetInt(keys::kSoundEffect) != 1) return;
    GameObject* holder = world.Find("SoundSource");
    AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
    if (!source) {
        LogSkippedStep(world, "SoundSource", "the sound effect");
        return;
    }
    source->PlayOneShot(std::string(clip));
}

}  // namespace calcora
