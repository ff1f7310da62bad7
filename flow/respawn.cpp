/*
 * Puts a fallen player back on the board and charges for the fall. The trigger takes a ground from
 * the grid, passes it to the player control, then pays; if either part is missing, that step is
 * logged and the later ones still run.
 */
#include "flow/respawn.h"

#include "board/grid_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "player/player_control.h"

namespace calcora {

namespace {

constexpr int kFallPenalty = 10;

}  // namespace

void PayForFall(World& world) {
    if (PointSystem* score = PointSystem::instance(world)) score->MinusScore(kFallPenalty);
    if (world.prefs().GetInt(keys::kVibration) == 1) world.device().Vibrate();
}

void Respawn::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    World& w = world();
    if (GridManager* grid = GridManager::instance(w)) {
        // Without a grid RespawnPos keeps its previous value, zero by default, and the player is
        // still sent there.
        RespawnPos = grid->ReturnRespawnGround();
    } else {
        LogSkippedStep(w, "GridManager", "finding the respawn ground");
    }
    if (PlayerControl* player = other.gameObject().GetComponent<PlayerControl>()) {
        player->Respawn(RespawnPos.x, RespawnPos.z);
    } else {
        LogSkippedStep(w, "PlayerControl", "putting the player back on the board");
    }
    PayForFall(w);
}

}  // namespace calcora
