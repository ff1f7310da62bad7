/*
 * Hides and restores the number models on the board's normal cubes for the power-ups that narrow
 * down the answers. The mark in a cube's nID is the whole memory of what is hidden: HideNumbers
 * sets it and ShowHiddenNumbers looks for it. Nothing is kept between the two calls, so the cubes
 * are collected afresh each time.
 */
#include "powerups/effects/number_hiding.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/cube_node.h"
#include "flow/round_links.h"
#include "platform/world.h"
#include "questions/answer_manager.h"

namespace calcora {

namespace {

// Tagged objects without a CubeNode are left out, so callers can use each pointer unchecked.
std::vector<CubeNode*> ActiveGroundCubes(World& world) {
    std::vector<CubeNode*> out;
    for (GameObject* object : world.FindGameObjectsWithTag("Ground")) {
        if (CubeNode* cube = object->GetComponent<CubeNode>()) out.push_back(cube);
    }
    return out;
}

// The number models of a cube: every child after its body.
void ShowNumberModels(CubeNode& cube, bool shown) {
    const std::vector<GameObject*>& children = cube.gameObject().children();
    // Starting at 1 leaves the body visible; with no children the loop does not run.
    for (size_t i = 1; i < children.size(); ++i) children[i]->SetActive(shown);
}

}  // namespace

int CountNormalCubes(World& world) {
    const std::vector<CubeNode*> cubes = ActiveGroundCubes(world);
    return static_cast<int>(std::count_if(cubes.begin(), cubes.end(), [](const CubeNode* cube) {
        return cube->type == BlockType::normal;
    }));
}

void HideNumbers(World& world, int count) {
    const AnswerManager* answers =
        PartOrSkip(world, AnswerManager::instance(world), "AnswerManager", "hiding numbers");
    if (!answers) return;
    const std::string& answer = answers->fCurrentQuestionAnswer;
    const std::vector<CubeNode*> cubes = ActiveGroundCubes(world);
    auto hideable = [&answer](const CubeNode* cube) {
        return cube->type == BlockType::normal && cube->nNumber != answer &&
               cube->nID != kHiddenNumberMark;
    };
    const int size = static_cast<int>(cubes.size());
    // A zero or negative count hides nothing. The any_of test also guards the draw: it is false
    // for an empty list, and while it holds some cube can still be hit.
    while (count > 0 && std::any_of(cubes.begin(), cubes.end(), hideable)) {
        CubeNode* cube = cubes[static_cast<size_t>(world.random().Range(0, size))];
        // A miss costs no pick, so with count 4 the loop goes on until four hideable cubes were
        // drawn or none is left.
        if (!hideable(cube)) continue;
        // A cube with no number models counts as a pick but stays unmarked.
        if (cube->gameObject().children().size() > 1) {
            ShowNumberModels(*cube, false);
            cube->nID = kHiddenNumberMark;
        }
        --count;
    }
}

void ShowHiddenNumbers(World& world) {
    for (CubeNode* cube : ActiveGroundCubes(world)) {
        if (cube->type != BlockType::normal || cube->nID != kHiddenNumberMark) continue;
        ShowNumberModels(*cube, true);
        // The mark must go, or the next HideNumbers would pass over this cube.
        cube->nID = -1;
    }
}

}  // namespace calcora
