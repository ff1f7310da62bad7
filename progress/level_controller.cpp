/*
 * Keeps one registered controller alive across scene loads and seeds the stored level values on a
 * first run. Awake settles which controller stays, and Start and Update do nothing in another one.
 */
#include "progress/level_controller.h"

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "progress/number_text.h"

namespace calcora {

LevelController* LevelController::Instance(World& world) {
    return world.instances().Get<LevelController>();
}

void LevelController::Awake() {
    lb = LevelBase(world());
    LevelController* current = Instance(world());
    if (current && current != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().instances().Set(this);
    world().DontDestroyOnLoad(&gameObject());
}

void LevelController::Start() {
    if (Instance(world()) != this) return;
    // A stored level that is negative or not a number also reads as 0 and so becomes 1.
    if (lb.GetLevel() == 0.0f) lb.SetLevel(1.0f);
    if (lb.GetEndExp() == 0.0f) lb.SetEndExp(83.0f);
}

void LevelController::Update() {
    if (Instance(world()) != this) return;
    const Input& input = world().input();
    if (input.GetDevKeyDown(Key::I)) {
        const Prefs& prefs = world().prefs();
        Log& log = world().log();
        log.Info("Player Level: " + NumberText(prefs.GetFloat(keys::kLevel)));
        log.Info("Player Current Exp: " + NumberText(prefs.GetFloat(keys::kExperience)));
        log.Info("Player End Exp: " + NumberText(prefs.GetFloat(keys::kEndExp)));
        // GetMaxHit works on the fields, so both are refreshed from the store first.
        lb.GetLevel();
        lb.GetStrengthBonus();
        log.Info("Player Max Ht: " + std::to_string(lb.GetMaxHit()));
    }
    if (input.GetDevKeyDown(Key::L)) lb.GiveExp();
}

void LevelController::OnDestroy() {
    world().instances().Clear(this);
}

}  // namespace calcora
