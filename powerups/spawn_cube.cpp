#include "powerups/spawn_cube.h"

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"

namespace calcora {

void SpawnCube::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::SpawnCubeSound);
    if (HUDButtonScript* hud = HUDButtonScript::instance(w)) {
        hud->ToggleClickGlowingBlock();
    } else {
        w.log().Info("HUDButtonScript not present: skipped the gap selection");
    }
}

void SpawnCube::RemoveEffect() {
    World& w = world();
    if (GridManager* grid = GridManager::instance(w)) {
        grid->TurnOffGapGlows();
    } else {
        w.log().Info("GridManager not present: skipped turning off the gap glows");
    }
    // Left on, the selection would outlive the effect and the next use would only end it, so
    // the end of the effect leaves it as a tap on a glowing gap would.
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    if (hud && hud->IsSelectableBlock) hud->ClickGlowingBlock();
}

}  // namespace calcora
