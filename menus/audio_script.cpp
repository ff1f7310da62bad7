/*
 * Plays a scene's music and one-shot effects through one AudioSource, each kind behind its own
 * preference, and starts the load of the next round's scene. The newest instance takes over the
 * registered slot in Awake. Start then falls back to the menu music unless PlayMusic or
 * RemoveMusic has run first, which both record in bMusicChosen.
 */
#include "menus/audio_script.h"

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace calcora {

namespace {

constexpr float kSourceVolume = 0.3f;

}  // namespace

AudioScript* AudioScript::instance(World& world) {
    return world.instances().Get<AudioScript>();
}

AudioScript* AudioScript::OnSoundSource(World& world) {
    GameObject* holder = world.Find("SoundSource");
    return holder ? holder->GetComponent<AudioScript>() : nullptr;
}

void AudioScript::Awake() {
    World& w = world();
    // The older instance gives way, and its whole game object goes with it, not just this
    // component.
    if (AudioScript* other = instance(w); other && other != this) {
        w.Destroy(&other->gameObject());
    }
    w.instances().Set<AudioScript>(this);
    if (!source) source = GetComponent<AudioSource>();
    if (AudioSource* s = Source()) s->SetVolume(kSourceVolume);
}

void AudioScript::Start() {
    if (!bMusicChosen) playBGMMenu();
}

AudioSource* AudioScript::Source() {
    AudioSource* s = source.get();
    if (!s) LogSkippedStep(world(), "AudioSource", "the sound");
    return s;
}

void AudioScript::PlayEffect(const std::string& clip) {
    if (world().prefs().GetInt(keys::kSoundEffect) != 1) return;
    if (AudioSource* s = Source()) s->PlayOneShot(clip);
}

void AudioScript::PlayMusic(const std::string& clip) {
    // Set before the preference check, so a choice made while music is off still keeps Start from
    // asking for the menu music.
    bMusicChosen = true;
    // With music off this returns before Stop, so a clip already playing is left alone.
    if (world().prefs().GetInt(keys::kBackgroundMusic) != 1) return;
    AudioSource* s = Source();
    if (!s) return;
    s->Stop();
    s->clip = clip;
    s->loop = true;
    s->Play();
}

void AudioScript::RemoveMusic() {
    // Silence counts as a choice too: without this, Start would bring in the menu music.
    bMusicChosen = true;
    AudioSource* s = Source();
    if (!s) return;
    s->Stop();
    s->clip.clear();
}

void AudioScript::Volume() {
    if (AudioSource* s = Source()) s->SetVolume(kSourceVolume);
    world().prefs().SetFloat(keys::kVolume, kSourceVolume);
}

void AudioScript::loadNewScene() {
    World& w = world();
    const RoundMode mode = ReadRoundMode(w.prefs());
    // The scene manager carries the load on over the next frames (and logs an unknown scene).
    if (PlaysStoryStages(mode)) {
        w.scenes().LoadSceneAsync(kGameScene.name);
    } else {
        // Any other mode is loaded by its own number as a build index: the arena's number is
        // its scene's.
        static_assert(static_cast<int>(RoundMode::Arena) == kArenaScene.buildIndex);
        w.scenes().LoadSceneAsync(static_cast<int>(mode));
    }
}

}  // namespace calcora
