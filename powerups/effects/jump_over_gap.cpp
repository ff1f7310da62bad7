#include "powerups/effects/jump_over_gap.h"

#include <vector>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "platform/world.h"
#include "powerups/powerup_sound.h"

namespace calcora {

namespace {

// The mark of a gap that the power-up made walkable.
constexpr int kBridgeMark = 777;

CubeNode* CubeAt(const GridManager& grid, int x, int y) {
    GameObject* cube = grid.GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
    return cube ? cube->GetComponent<CubeNode>() : nullptr;
}

// A neighbour that is not a gap of the layout: a bridge leads somewhere.
bool StandsOn(const GridManager& grid, int x, int y) {
    const CubeNode* cube = CubeAt(grid, x, y);
    return cube && cube->type != BlockType::blank;
}

// The cube's body: hidden on a bridge, so the cell can be walked on but shows nothing.
void ShowBody(CubeNode& cube, bool shown) {
    const std::vector<GameObject*>& children = cube.gameObject().children();
    if (!children.empty()) children.front()->SetActive(shown);
}

GridManager* Grid(World& world) {
    return PartOrSkip(world, GridManager::instance(world), "GridManager", "the gap bridges");
}

}  // namespace

void JumpOverGap::ApplyEffect() {
    World& w = world();
    PlayPowerupSound(w, &AudioScript::JumpOverGapSound);
    GridManager* grid = Grid(w);
    if (!grid) return;
    // The outer rows and columns are never bridged: they would lead off the board.
    for (int x = 1; x < GridManager::nGridsize - 1; ++x) {
        for (int y = 1; y < GridManager::nGridsize - 1; ++y) {
            CubeNode* cube = CubeAt(*grid, x, y);
            if (!cube || cube->gameObject().activeSelf()) continue;
            if (!StandsOn(*grid, x + 1, y) && !StandsOn(*grid, x - 1, y) &&
                !StandsOn(*grid, x, y + 1) && !StandsOn(*grid, x, y - 1)) {
                continue;
            }
            cube->nID = kBridgeMark;
            cube->UnUsed();
            ShowBody(*cube, false);
        }
    }
}

void JumpOverGap::RemoveEffect() {
    GridManager* grid = Grid(world());
    if (!grid) return;
    for (int x = 0; x < GridManager::nGridsize; ++x) {
        for (int y = 0; y < GridManager::nGridsize; ++y) {
            CubeNode* cube = CubeAt(*grid, x, y);
            if (!cube || cube->nID != kBridgeMark) continue;
            cube->nID = -1;
            cube->Used();
            ShowBody(*cube, true);
        }
    }
}

}  // namespace calcora
