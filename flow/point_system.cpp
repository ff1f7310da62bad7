#include "flow/point_system.h"

#include <string>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

PointSystem* PointSystem::instance(World& world) {
    if (auto* keeper = world.instances().Get<PointSystem>()) return keeper;
    auto* found = world.FindObjectOfType<PointSystem>();
    if (found) Adopt(world, *found);
    return found;
}

void PointSystem::Adopt(World& world, PointSystem& keeper) {
    world.instances().Set<PointSystem>(&keeper);
    world.DontDestroyOnLoad(&keeper.gameObject());
}

void PointSystem::Awake() {
    iScore = 0;
    World& w = world();
    PointSystem* keeper = w.instances().Get<PointSystem>();
    if (!keeper) {
        Adopt(w, *this);
        return;
    }
    if (keeper == this) return;
    // The keeper's own board went with the scene it came from; this copy brings the new
    // scene's board, so hand it over or the score would no longer be shown.
    if (scoreBoard) keeper->scoreBoard = scoreBoard;
    scoreBoard.Reset();
    bDiscarded = true;
    w.Destroy(&gameObject());
}

void PointSystem::Update() {
    if (bDiscarded) return;
    Text* board = scoreBoard.get();
    if (!board) return;
    const Prefs& prefs = world().prefs();
    const int shown =
        ReadRoundMode(prefs) == RoundMode::TimeAttack ? prefs.GetInt(keys::k3Score) : iScore;
    board->text = std::to_string(shown);
}

}  // namespace calcora
