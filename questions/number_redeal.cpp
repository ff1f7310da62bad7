#include "questions/number_redeal.h"

#include <algorithm>
#include <utility>

#include "board/cube_node.h"
#include "board/decoy.h"
#include "flow/pref_keys.h"
#include "platform/world.h"

namespace calcora {

namespace {

// The text a number cube holds while the deal has not reached it yet.
constexpr const char* kAwaitingDeal = "-777";

int CountOfType(const std::vector<CubeNode*>& cubes, BlockType type) {
    return static_cast<int>(
        std::count_if(cubes.begin(), cubes.end(), [&](CubeNode* c) { return c->type == type; }));
}

// Drawing board cubes until a free one comes picks each free cube with equal chance; choosing
// among the free ones directly does the same and cannot spin on a board without any.
CubeNode* RandomFreeCube(World& world, const std::vector<CubeNode*>& cubes) {
    std::vector<CubeNode*> free;
    for (CubeNode* c : cubes) {
        if (c->type == BlockType::empty) free.push_back(c);
    }
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(world.random().Range(0, static_cast<int>(free.size())))];
}

void MoveOnto(CubeNode& from, CubeNode& to, RedealVariant variant) {
    std::string freeNumber = to.nNumber;
    const int freeId = to.nID;
    to.nNumber = from.nNumber;
    to.nID = from.nID;
    to.type = BlockType::normal;
    from.nNumber = std::move(freeNumber);
    from.nID = freeId;
    from.type = BlockType::empty;
    if (variant == RedealVariant::QuestionManager) {
        to.MakeNormal();
        from.MakeEmpty();
        return;
    }
    to.bIsBlank = false;
    to.bIsNumberTaken = false;
    to.bAvaliable = true;
    to.bIsUsable = true;
    from.bIsBlank = false;
    from.bIsNumberTaken = true;
    from.bAvaliable = true;
    from.bIsUsable = false;
    from.Delete();
}

void MoveNumberCubes(World& world, const std::vector<CubeNode*>& cubes, RedealVariant variant) {
    const int moves = CountOfType(cubes, BlockType::normal);
    int made = 0;
    for (CubeNode* visited : cubes) {
        if (made >= moves) break;
        if (visited->type != BlockType::normal) continue;
        CubeNode* target = RandomFreeCube(world, cubes);
        if (!target) {
            world.log().Error("No free cell to move the number cubes to");
            return;
        }
        MoveOnto(*visited, *target, variant);
        ++made;
    }
}

}  // namespace

std::vector<CubeNode*> GroundCubes(World& world) {
    std::vector<CubeNode*> cubes;
    for (GameObject* object : world.FindGameObjectsWithTag("Ground")) {
        if (auto* cube = object->GetComponent<CubeNode>()) cubes.push_back(cube);
    }
    return cubes;
}

void RedealNumberCubes(World& world, const std::string& answer, RedealVariant variant) {
    const std::vector<CubeNode*> cubes = GroundCubes(world);
    MoveNumberCubes(world, cubes, variant);

    Prefs& prefs = world.prefs();
    prefs.SetInt(keys::kFirstQuestion, 1);
    std::vector<CubeNode*> awaiting;
    for (CubeNode* c : cubes) {
        if (c->type != BlockType::normal) continue;
        c->nNumber = kAwaitingDeal;
        awaiting.push_back(c);
    }
    std::vector<std::string> dealt;
    // Taking the marked cubes in random order puts the answer on each with equal chance, as
    // drawing board cubes until a marked one comes would.
    while (!awaiting.empty()) {
        const auto pick =
            static_cast<size_t>(world.random().Range(0, static_cast<int>(awaiting.size())));
        CubeNode* cube = awaiting[pick];
        awaiting[pick] = awaiting.back();
        awaiting.pop_back();
        cube->Delete();
        if (prefs.GetInt(keys::kFirstQuestion) == 1) {
            cube->SpawnNumber(answer);
            prefs.SetInt(keys::kFirstQuestion, 0);
            continue;
        }
        std::string decoy = MakeDistinctDecoy(world.random(), answer, dealt);
        cube->SpawnNumber(decoy);
        dealt.push_back(decoy);
        if (variant == RedealVariant::AnswerManager) cube->backupNumber = std::move(decoy);
    }
}

}  // namespace calcora
