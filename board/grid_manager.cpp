/*
 * Builds the round's board, keeps hold of its cubes and runs the arena's questions. Start picks
 * the cube template and empties the lists, so it has to run before InstantiateGrid, which fills
 * GridArray and layout_ and hands the grid to AstarGrid. In the arena InstantiateGrid only
 * collects the number cells in normalGridList; DealArena then splits them into symbolGridList and
 * numberGridList, and RecalculateQuestion takes its cubes out of those two. ReturnRespawnGround
 * and TurnOffGapGlows read the finished GridArray.
 */
#include "board/grid_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "board/cube_node.h"
#include "board/moving_cube.h"
#include "board/saved_level.h"
#include "board/select_cube.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

// Text that does not start with a number, or one too large for int, gives 0, because from_chars
// then leaves value alone; "12x" gives 12.
int WholeNumber(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

CubeNode* NodeOf(const Ref<GameObject>& cube) {
    GameObject* o = cube.get();
    return o ? o->GetComponent<CubeNode>() : nullptr;
}

}  // namespace

GridManager* GridManager::instance(World& world) {
    return world.instances().Get<GridManager>();
}

void GridManager::Awake() {
    world().instances().Set<GridManager>(this);
    GridArray = CubeGrid{};
}

void GridManager::OnDestroy() {
    world().instances().Clear<GridManager>(this);
}

void GridManager::Start() {
    World& w = world();
    numberOfFraction = 3;
    switch (w.prefs().GetInt(keys::kLevelToLoad)) {
        case 0:
        case 1:
            go_CubePrefab = Level12Cube;
            break;
        case 2:
        case 3:
            go_CubePrefab = Level34Cube;
            break;
        case 4:
        case 5:
            go_CubePrefab = Level56Cube;
            break;
        case 6:
        case 7:
            go_CubePrefab = Level78Cube;
            break;
        default:
            // Any other level keeps the template that go_CubePrefab already names.
            break;
    }
    normalGridList.clear();
    symbolGridList.clear();
    numberGridList.clear();
    StartRoundScore();
}

void GridManager::StartRoundScore() {
    World& w = world();
    Prefs& prefs = w.prefs();
    // The pref holds text, so only the exact string "true" counts, and only in time attack: a
    // leftover value does not carry a score into another mode.
    const bool runGoesOn = ReadRoundMode(prefs) == RoundMode::TimeAttack &&
                           prefs.GetString(keys::kNextLevel) == "true";
    PointSystem* score = PointSystem::instance(w);
    if (runGoesOn) {
        if (score) {
            score->SetScore(prefs.GetInt(keys::kCarryOverScore));
        } else {
            w.log().Error("GridManager: no PointSystem to carry the score over");
        }
        // Leaves before the resets below, so a run that goes on keeps k3Score even when no
        // PointSystem took the score.
        return;
    }
    // The keeper outlives scene loads, but a round's score is its own: a retried or next story
    // stage, an arena round and a new run start at 0 instead of taking the last round's total
    // (which the time bonus would then multiply round after round).
    if (score) score->ResetScore();
    if (ReadRoundMode(prefs) == RoundMode::TimeAttack) prefs.SetInt(keys::k3Score, 0);
}

// Draws until a value is new, so the range check has to come first: with 0, 1 and 2 used, a call
// with min 0 and max 3 would never end. Only used values inside the range count, since others take
// nothing away from it.
int GridManager::UniqueRandomInt(int min, int max) {
    const auto inRange = std::count_if(usedValues.begin(), usedValues.end(),
                                       [&](int v) { return v >= min && v < max; });
    if (max <= min || inRange >= static_cast<long>(max) - min) {
        world().log().Error("GridManager: no value left from " + std::to_string(min) + " to " +
                            std::to_string(max - 1));
        return -1;
    }
    Random& random = world().random();
    int value = random.Range(min, max);
    while (std::find(usedValues.begin(), usedValues.end(), value) != usedValues.end()) {
        value = random.Range(min, max);
    }
    usedValues.push_back(value);
    return value;
}

void GridManager::InstantiateGrid(int levelindex) {
    World& w = world();
    SavedLevel* levels = SavedLevel::instance(w);
    if (!levels) {
        LogSkippedStep(w, "SavedLevel", "building the board");
        return;
    }
    const int questions = w.prefs().GetInt(keys::kNumOfQuestion);
    std::array<std::array<CubeNode*, kCubeGridSize>, kCubeGridSize> nodes{};
    // Chance that the next plain floor cell gets an extra number cube. It starts at 0.1 and grows
    // by 0.1 per plain cell, so a long stretch without one becomes unlikely; after a hit it is set
    // to 0.1 and the common increment below makes it 0.2 for the next cell.
    float p = 0.1f;
    for (int x = 0; x < nGridsize; ++x) {
        for (int y = 0; y < nGridsize; ++y) {
            GameObject* cube = w.resources().Instantiate(go_CubePrefab);
            CubeNode* node = cube ? cube->GetComponent<CubeNode>() : nullptr;
            if (!node) {
                w.log().Error("CubeNode Error");
                return;
            }
            GameObject* placeholder = w.resources().Instantiate(go_SelectCubePrefab);
            node->Selectable = placeholder;
            cube->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});

            const BlockType type = levels->GetBlockType(levelindex, x, y);
            // Keeps the type from the layout: a plain cell that gets an extra number cube is still
            // empty here, which ReturnRespawnGround and the walkable marks below go by.
            layout_[x][y] = type;
            switch (type) {
                case BlockType::normal:
                    node->nID = UniqueRandomInt(0, questions);
                    // The arena's cubes are only collected here; DealArena constructs them once
                    // the number of cells is known.
                    if (isOtherGameModel) {
                        normalGridList.emplace_back(cube);
                    } else {
                        node->ConstructCube(BlockType::normal);
                    }
                    cube->SetActive(true);
                    break;
                case BlockType::empty: {
                    const float r = w.random().Range(0.0f, 1.0f);
                    if (r <= p && numberOfFraction > 0) {
                        node->nID = -1;
                        if (isOtherGameModel) {
                            normalGridList.emplace_back(cube);
                        } else {
                            node->ConstructCube(BlockType::normal);
                        }
                        --numberOfFraction;
                        p = 0.1f;
                    } else {
                        node->ConstructCube(BlockType::empty);
                    }
                    cube->SetActive(true);
                    p += 0.1f;
                    break;
                }
                case BlockType::moving: {
                    if (MovingCube* mover = cube->GetComponent<MovingCube>()) {
                        mover->SetEnabled(true);
                        mover->SetPoints(levels->GetMovingBlockVec(levelindex));
                    } else {
                        w.log().Error("GridManager: the cube template has no MovingCube");
                    }
                    cube->SetTag("GroundMoving");
                    node->ConstructCube(BlockType::moving);
                    cube->SetActive(true);
                    break;
                }
                case BlockType::teleport:
                    node->ConstructCube(BlockType::teleport);
                    cube->SetActive(true);
                    break;
                case BlockType::movingblank:
                    node->ConstructCube(BlockType::movingblank);
                    // A hidden cube is still stored in GridArray, where TurnOffGapGlows finds it
                    // by its being inactive.
                    cube->SetActive(false);
                    break;
                case BlockType::blank:
                    node->ConstructCube(BlockType::blank);
                    cube->SetActive(false);
                    break;
            }
            GridArray[x][y] = cube;
            nodes[x][y] = node;

            if (placeholder) {
                placeholder->transform().SetPosition(
                    {static_cast<float>(x), 1.0f, static_cast<float>(y)});
                placeholder->SetActive(false);
                if (SelectCube* select = placeholder->GetComponent<SelectCube>()) {
                    select->obj = cube;
                }
            }
        }
    }

    if (isOtherGameModel) DealArena();

    if (AstarGrid* astar = AstarGrid::instance(w)) {
        astar->grid = GridArray;
    } else {
        LogSkippedStep(w, "AstarGrid", "handing the board to the path finder");
    }
    for (int x = 0; x < nGridsize; ++x) {
        for (int y = 0; y < nGridsize; ++y) {
            // No node is null here, since a cell without a CubeNode has already ended the build.
            // The hidden end of a moving cube's path counts as walkable at first; MovingCube then
            // sets the ends of its path.
            CubeNode* node = nodes[x][y];
            node->Node.bIsWalkable = layout_[x][y] != BlockType::blank;
            node->Node.vGridArrayCoords = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        }
    }
    // Frees the question slots for the next board; otherwise its calls to UniqueRandomInt would
    // find them still taken.
    usedValues.clear();
}

// Deals a board that can be solved for the target a: three cells get a * b, b and '/', so with a =
// 4 and b = 3 the cubes 12 / 3 make 4. The other cells are filled with random numbers and
// operators. Runs after the whole grid is built, because it draws its cells by position in
// normalGridList.
void GridManager::DealArena() {
    World& w = world();
    Random& random = w.random();
    // Difficulty 0, 1 and 2 give 6, 13 and 20. Drawing b from 1 upward keeps the dealt division
    // from having a divisor of 0.
    const int top = 7 * w.prefs().GetInt(keys::kDifficulty) + 6;
    const int a = random.Range(1, top + 1);
    const int b = random.Range(1, top + 1);
    ShowArenaQuestion(std::to_string(a));

    // Each operator leaves the pool when dealt, so beyond the '/' a board has at most two '+', one
    // '-' and one '*'.
    std::vector<char> pool = {'+', '-', '*', '+'};
    auto takeOperator = [&]() {
        const int k = random.Range(0, static_cast<int>(pool.size()));
        const char op = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
        return op;
    };
    const int n = static_cast<int>(normalGridList.size());
    // Has to come before the draws below: with fewer than three cells the loops that look for
    // different cells would never end.
    if (n < 3) {
        w.log().Error("GridManager: the arena needs at least three number cells");
        return;
    }
    // Three different cells, drawn apart from the question slots already handed out.
    const int i1 = random.Range(0, n);
    int i2 = random.Range(0, n);
    while (i2 == i1) i2 = random.Range(0, n);
    int i3 = random.Range(0, n);
    while (i3 == i1 || i3 == i2) i3 = random.Range(0, n);
    int c = 0;
    for (int i = 0; i < n; ++i) {
        CubeNode* node = NodeOf(normalGridList[static_cast<size_t>(i)]);
        if (!node) continue;
        std::optional<char> op;
        int number = 0;
        if (i == i1) {
            number = a * b;
        } else if (i == i2) {
            number = b;
        } else if (i == i3) {
            op = '/';
            ++c;
        } else if (c == 0 && i == n - 2) {
            // No operator has come up by the next-to-last cell, so one is forced here. The pool is
            // still full then, as c would have counted anything taken from it.
            op = takeOperator();
        } else {
            const int e = random.Range(0, 2);
            if (e == 1 && c <= 4 && !pool.empty()) {
                op = takeOperator();
                ++c;
            } else if (e == 0 && c == 1 && i == n - 1 && !pool.empty()) {
                // On a last cell with a single operator before it, either value of e deals an
                // operator, so the board gets a second one.
                op = takeOperator();
                c = 1;
            } else {
                number = random.Range(0, top + 1);
            }
        }
        if (op) {
            node->ConstructCube(*op);
            symbolGridList.push_back(normalGridList[static_cast<size_t>(i)]);
        } else {
            node->ConstructCube(std::to_string(number));
            numberGridList.push_back(normalGridList[static_cast<size_t>(i)]);
        }
    }
    pool.clear();
}

// The same text goes to AnswerManager and, after the blank equation, to QuestionManager; if one is
// missing, the other is still set.
void GridManager::ShowArenaQuestion(const std::string& answer) {
    World& w = world();
    if (AnswerManager* answers = AnswerManager::instance(w)) {
        answers->fCurrentQuestionAnswer = answer;
    } else {
        LogSkippedStep(w, "AnswerManager", "setting the arena target");
    }
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->SetQuestionText(std::string(kEquationLine) + answer);
    } else {
        LogSkippedStep(w, "QuestionManager", "showing the arena target");
    }
}

glm::vec3 GridManager::ReturnRespawnGround() {
    // Only a plain floor or number cube still on the board holds the player: a gap or the
    // hidden end of a moving cube's path lets it fall again, a moving cube glides away.
    for (int x = 0; x < nGridsize; ++x) {
        for (int y = 0; y < nGridsize; ++y) {
            GameObject* cube = GridArray[x][y].get();
            CubeNode* node = cube ? cube->GetComponent<CubeNode>() : nullptr;
            if (!node || !node->bAvaliable || node->bIsBlank || !cube->activeSelf()) continue;
            // layout_ tells how the cell was built and the tests above how its cube stands now, so
            // both are needed.
            if (layout_[x][y] != BlockType::normal && layout_[x][y] != BlockType::empty) continue;
            const glm::vec3 at = cube->transform().position();
            return {at.x, 1.0f, at.z};
        }
    }
    return {0.0f, 1.0f, 0.0f};
}

// Computes the target from cubes in the arena's lists, so the new question can be solved with
// them. The three cubes leave their lists, so each further call has one operator and two numbers
// fewer to draw from; without operators the old question stays.
void GridManager::RecalculateQuestion() {
    World& w = world();
    if (symbolGridList.empty()) return;
    if (numberGridList.size() < 2) {
        w.log().Error("GridManager: fewer than two number cubes left for a new question");
        return;
    }
    Random& random = w.random();
    auto take = [&](std::vector<Ref<GameObject>>& list) {
        const int k = random.Range(0, static_cast<int>(list.size()));
        Ref<GameObject> cube = list[static_cast<size_t>(k)];
        list.erase(list.begin() + k);
        return NodeOf(cube);
    };
    CubeNode* symbol = take(symbolGridList);
    CubeNode* first = take(numberGridList);
    // Drawn after the first number has left the list, so the two are different cubes.
    CubeNode* second = take(numberGridList);
    if (!symbol || !first || !second) {
        w.log().Error("GridManager: a cube of the question is gone");
        return;
    }
    const int c = WholeNumber(first->nNumber);
    const int e = WholeNumber(second->nNumber);
    const std::string& op = symbol->nNumber;
    int answer = 0;
    if (op == "*") {
        answer = c * e;
    } else if (op == "-") {
        answer = c - e;
    } else if (op == "+") {
        answer = c + e;
    } else if (op == "/") {
        // Whole-number division drops the rest, 7 / 2 giving 3, and a divisor of 0 gives 0.
        answer = e == 0 ? 0 : c / e;
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.4f", static_cast<double>(answer));
    w.log().Info(std::to_string(c) + " " + op + " " + std::to_string(e) + " Answer: " + shown);
    ShowArenaQuestion(std::to_string(answer));
    if (AnswerManager* answers = AnswerManager::instance(w)) {
        if (Text* target = answers->Go_Question.get()) target->text = std::to_string(answer);
    }
}

void GridManager::TurnOffGapGlows() {
    for (const auto& column : GridArray) {
        for (const Ref<GameObject>& cell : column) {
            GameObject* cube = cell.get();
            CubeNode* node = cube ? cube->GetComponent<CubeNode>() : nullptr;
            // Being inactive is what marks a gap, so the glow of a cube in view is left alone.
            if (node && !cube->activeSelf()) node->OffSelectableBlock();
        }
    }
}

}  // namespace calcora
