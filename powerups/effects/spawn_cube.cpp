#include "powerups/effects/spawn_cube.h"

#include "board/grid_manager.h"
#include "flow/round_links.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"

namespace calcora {

void SpawnCube::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::SpawnCubeSound);
    if (HUDButtonScript* hud = RoundHud(w, "the gap selection")) hud->ToggleClickGlowingBlock();
}

void SpawnCube::RemoveEffect() {
    World& w = world();
    if (GridManager* grid =
            PartOrSkip(w, GridManager::instance(w), "GridManager", "turning off the gap glows")) {
        grid->TurnOffGapGlows();
    }
    // Left on, the selection would outlive the effect and the next use would only end it, so
    // the end of the effect leaves it as a tap on a glowing gap would.
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    if (hud && hud->IsSelectableBlock) hud->ClickGlowingBlock();
}

}  // namespace calcora
