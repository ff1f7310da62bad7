/*
 * Checks how GridManager turns a stage, a layout and the stored preferences into a playable board.
 * Each test owns a BoardWorld: after Prepare the test makes the grid calls itself, while after
 * Build the cubes are already laid and are read back cell by cell. Story tests compare the cubes
 * with the drawn layout, and arena tests read the number and operator lists to check the equation
 * behind the target. Properties that hinge on random draws are checked over a range of fixed
 * seeds.
 */
#include "board/grid_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flow/point_system.h"
#include "flow/stage_table.h"
#include "support/board_world.h"

namespace calcora {
namespace {

// Stages share templates in pairs, so 0 and 1 give the first and 6 and 7 the last. A stage outside
// 0 to 7 must leave the field as it was, which is why both 8 and -1 are tried.
TEST(GridManager, StageChoosesItsCubeTemplate) {
    const struct {
        int stage;
        const char* expected;
    } cases[] = {
        {0, GridManager::kLevel12Cube},
        {1, GridManager::kLevel12Cube},
        {2, GridManager::kLevel34Cube},
        {3, GridManager::kLevel34Cube},
        {4, GridManager::kLevel56Cube},
        {5, GridManager::kLevel56Cube},
        {6, GridManager::kLevel78Cube},
        {7, GridManager::kLevel78Cube},
        // The old level menu writes stage 8: the scene's own template stays.
        {8, "Scene Default"},
        {-1, "Scene Default"},
    };
    for (const auto& c : cases) {
        BoardWorld board;
        // The default name needs a factory behind it. This one builds an ordinary cube from an
        // existing template, so whatever is instantiated under "Scene Default" is a complete cube.
        board.world.resources().RegisterTemplate("Scene Default", [](World& w, GameObject* p) {
            return w.resources().Instantiate(GridManager::kLevel34Cube, p);
        });
        board.Prepare({.mode = 1, .stage = c.stage});
        // The scene's default is set before the scene starts; rerun the start with it.
        board.grid->go_CubePrefab = "Scene Default";
        board.grid->Start();
        EXPECT_EQ(board.grid->go_CubePrefab, c.expected) << "stage " << c.stage;
    }
}

TEST(GridManager, StageEightStillBuildsABoardWithTheDefaultTemplate) {
    BoardWorld board;
    // Stage 8 leaves the question count as an earlier stage wrote it, or absent.
    board.Prepare({.mode = 1, .stage = 8, .questions = -2});
    // The name is compared with whatever Prepare left in the field, so the test does not depend on
    // which template that is.
    const std::string before = board.grid->go_CubePrefab;
    board.grid->InstantiateGrid(1);
    EXPECT_EQ(board.grid->go_CubePrefab, before);
    // Every number cell of layout 1 still gets a cube, dealt like an extra number cube, and
    // each finds no question slot left.
    int numberCells = 0;
    // Scan order throughout is x in the outer loop and y in the inner one, so cell (0,1) comes
    // before (1,0).
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            ASSERT_NE(board.Cube(x, y), nullptr);
            if (board.levels->GetBlockType(1, x, y) != BlockType::normal) continue;
            ++numberCells;
            EXPECT_EQ(board.Cube(x, y)->type, BlockType::normal) << "cell " << x << "," << y;
            EXPECT_EQ(board.Cube(x, y)->nID, -1) << "cell " << x << "," << y;
        }
    }
    // Without this check a layout with no number cells would pass, since zero log lines would
    // equal zero cells.
    EXPECT_GT(numberCells, 0);
    // A cube's nID of -1 is what UniqueRandomInt returns when it has nothing left to give, and
    // each such call logs one line. The number of lines therefore matches the number of cells.
    EXPECT_EQ(board.world.log().CountContaining("GridManager: no value left"), numberCells);
}

TEST(GridManager, OnlyTheNextStageOfATimeAttackRunStartsWithTheScoreSoFar) {
    struct Case {
        int mode;
        const char* nextLevel;
        int score;     // the round's score at scene start
        int runScore;  // "3Score" at scene start
    };
    // The keeper comes into each scene with the last round's 1737 and a run total of 500.
    const Case cases[] = {
        {3, "true", 700, 500},  // the run goes on: the carried score, the run total as it is
        {3, "false", 0, 0},     // a new run
        {3, "", 0, 0},
        {1, "", 0, 500},      // a story stage (retried or next) is a round of its own
        {1, "true", 0, 500},  // even after a run left halfway
        {2, "", 0, 500},      // an arena round
    };
    // The three starting numbers differ so that a wrong result shows its source: 1737 is the score
    // left in the keeper, 700 the carried score and 500 the run total.
    for (const Case& c : cases) {
        BoardWorld board;
        // The keeper and the preferences have to be in place before Prepare, because the scene
        // start inside it decides which score the round begins with.
        auto* keeper = board.world.CreateObject("Score")->AddComponent<PointSystem>();
        keeper->SetScore(1737);
        Prefs& prefs = board.world.prefs();
        prefs.SetString(keys::kNextLevel, c.nextLevel);
        prefs.SetInt(keys::kCarryOverScore, 700);
        prefs.SetInt(keys::k3Score, 500);
        board.Prepare({.mode = c.mode, .stage = 2});
        EXPECT_EQ(keeper->GetScore(), c.score) << c.mode << " " << c.nextLevel;
        EXPECT_EQ(prefs.GetInt(keys::k3Score), c.runScore) << c.mode << " " << c.nextLevel;
    }
}

TEST(GridManager, FirstNumberCubeInScanOrderHoldsTheAnswerAndTheRestDecoys) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        for (int stage : {0, 4, 7}) {
            BoardWorld board(seed);
            board.Build({.mode = 1, .stage = stage, .answer = "42"});
            bool first = true;
            for (int x = 0; x < 10; ++x) {
                for (int y = 0; y < 10; ++y) {
                    CubeNode* cube = board.Cube(x, y);
                    if (cube->type != BlockType::normal) continue;
                    if (first) {
                        EXPECT_EQ(cube->nNumber, "42") << "seed " << seed << " stage " << stage;
                        first = false;
                    } else {
                        // The decoys must avoid the answer as well. A second "42" would give the
                        // board two right cubes.
                        EXPECT_NE(cube->nNumber, "42") << "seed " << seed << " stage " << stage;
                    }
                }
            }
            EXPECT_EQ(board.world.prefs().GetInt(keys::kFirstQuestion), 0);
        }
    }
}

// A board that offers one wrong value on two cubes reads as a misprint, and with few values near
// a small answer (0.5 has four under the rule) repeats would be common.
TEST(GridManager, NoTwoNumberCubesOfAFreshBoardShowTheSameText) {
    for (const char* answer : {"1.83", "0.5", "17", "3/4", "2", "12.05"}) {
        // With seed % 8 as the stage, the 40 seeds visit each of the eight stages five times for
        // every answer.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            BoardWorld board(seed);
            board.Build({.mode = 1,
                         .stage = static_cast<int>(seed % 8),
                         .difficulty = 2,
                         .answer = answer});
            std::vector<std::string> shown;
            for (int x = 0; x < 10; ++x) {
                for (int y = 0; y < 10; ++y) {
                    CubeNode* cube = board.Cube(x, y);
                    if (cube->type == BlockType::normal) shown.push_back(cube->nNumber);
                }
            }
            // A list of one cube or none could not hold a repeat, so the search below needs a
            // board with enough number cubes to mean anything.
            ASSERT_GT(shown.size(), 4u);
            std::sort(shown.begin(), shown.end());
            // Sorting puts equal texts side by side, so looking at neighbours alone finds any
            // repeat on the board.
            EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end())
                << answer << ", seed " << seed;
        }
    }
}

TEST(GridManager, AtMostThreeExtraNumberCubesAndOnlyOnFloorCells) {
    int boardsWithExtraOnFirstFloorCell = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        BoardWorld board(seed);
        board.Build({.mode = 1, .stage = 0});
        int extras = 0;
        bool firstFloorCell = true;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                // The drawn type comes from the layout and the cube's type from the finished
                // board. An extra is a cell where the two differ: drawn as floor, built as a
                // number cube.
                const BlockType drawn = board.levels->GetBlockType(1, x, y);
                CubeNode* cube = board.Cube(x, y);
                if (drawn != BlockType::empty) continue;
                if (cube->type == BlockType::normal) {
                    ++extras;
                    EXPECT_EQ(cube->nID, -1);
                    EXPECT_TRUE(cube->gameObject().activeSelf());
                    if (firstFloorCell) ++boardsWithExtraOnFirstFloorCell;
                } else {
                    EXPECT_EQ(cube->type, BlockType::empty);
                    EXPECT_TRUE(cube->nNumber.empty());
                }
                // Only floor cells get this far, since other drawn types leave the loop body
                // earlier. The flag therefore stays true past leading number cells and drops after
                // the first floor cell itself.
                firstFloorCell = false;
            }
        }
        EXPECT_LE(extras, 3) << "seed " << seed;
        // The grid's counter starts at 3 and goes down by one for each extra placed, so two extras
        // leave 1.
        EXPECT_EQ(board.grid->numberOfFraction, 3 - extras);
    }
    // The first floor cell is tried with a chance of 0.1.
    EXPECT_GT(boardsWithExtraOnFirstFloorCell, 0);
    // With a chance of 0.1, about 6 of the 60 boards should have an extra there. The limits of 1
    // and 19 are wide enough for chance but still catch a cell that never or nearly always gets
    // one.
    EXPECT_LT(boardsWithExtraOnFirstFloorCell, 20);
}

// The upper bound is exclusive, so (0, 6) has six values. Six calls must give six different ones,
// which the set size proves.
TEST(GridManager, UniqueRandomIntHandsOutEachValueOnceThenStops) {
    BoardWorld board;
    board.Prepare({.mode = 1});
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        const int v = board.grid->UniqueRandomInt(0, 6);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(board.grid->UniqueRandomInt(0, 6), -1);
    // An empty range is treated like a used-up one: it returns -1 and logs a line, which makes two
    // lines with the call above.
    EXPECT_EQ(board.grid->UniqueRandomInt(3, 3), -1);
    EXPECT_EQ(board.world.log().CountContaining("GridManager: no value left"), 2);
    // Values of another range do not count against this one.
    const int v = board.grid->UniqueRandomInt(6, 8);
    EXPECT_TRUE(v == 6 || v == 7);
}

TEST(GridManager, RespawnIsAlwaysACellToStandOn) {
    for (int stage = 0; stage < 8; ++stage) {
        BoardWorld board;
        board.Build({.mode = 1, .stage = stage});
        const glm::vec3 at = board.grid->ReturnRespawnGround();
        // A layout's y runs along the world's z axis. The world's y is height, and the respawn
        // point lies at height 1, above the cube.
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.z);
        EXPECT_EQ(at.y, 1.0f);
        const int layout = StoryStageRow(stage)->layout;
        const BlockType drawn = board.levels->GetBlockType(layout, x, y);
        EXPECT_TRUE(drawn == BlockType::empty || drawn == BlockType::normal)
            << "stage " << stage << " cell " << x << "," << y;
        // It is the first such cell in scan order.
        bool earlier = false;
        // The index i walks the cells before (x, y) in scan order, with i / 10 as x and i % 10 as
        // y. For cell (2,3) it runs from 0 to 22.
        for (int i = 0; i < x * 10 + y; ++i) {
            const BlockType t = board.levels->GetBlockType(layout, i / 10, i % 10);
            earlier |= t == BlockType::empty || t == BlockType::normal;
        }
        EXPECT_FALSE(earlier) << "stage " << stage;
    }
}

TEST(GridManager, RespawnSkipsUsedCubesAndFallsBackWhenNoneIsLeft) {
    BoardWorld board;
    board.Build({.mode = 1, .stage = 0});
    EXPECT_EQ(board.grid->ReturnRespawnGround(), glm::vec3(0, 1, 0));
    // Using up the first cube moves the respawn point on by one cell in scan order, to x 0 and z
    // 1.
    board.Cube(0, 0)->Used();
    EXPECT_EQ(board.grid->ReturnRespawnGround(), glm::vec3(0, 1, 1));
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) board.Cube(x, y)->bAvaliable = false;
    }
    // The fallback is the corner cell even though its own cube is no longer available, so callers
    // always get a point and need no failure case.
    EXPECT_EQ(board.grid->ReturnRespawnGround(), glm::vec3(0, 1, 0));
}

// Plain values copied out of an arena board. The operators are a multiset because "+" may stand on
// two cubes.
struct ArenaBoard {
    int target = 0;
    std::vector<int> numbers;
    std::multiset<std::string> operators;
};

// Reads the target and both cube lists, checking on the way that every number cube is still free
// to pick and that each backup equals the shown text. The checks are EXPECT because GoogleTest's
// ASSERT macros cannot be used in a function that returns a value. std::stoi throws if a text does
// not start with a number.
ArenaBoard ReadArena(BoardWorld& board) {
    ArenaBoard out;
    out.target = std::stoi(board.answers->fCurrentQuestionAnswer);
    for (const auto& cube : board.grid->numberGridList) {
        CubeNode* node = cube->GetComponent<CubeNode>();
        EXPECT_FALSE(node->bIsNumberTaken);
        EXPECT_TRUE(node->bIsUsable);
        EXPECT_EQ(node->backupNumber, node->nNumber);
        out.numbers.push_back(std::stoi(node->nNumber));
    }
    for (const auto& cube : board.grid->symbolGridList) {
        CubeNode* node = cube->GetComponent<CubeNode>();
        EXPECT_EQ(node->backupNumber, node->nNumber);
        out.operators.insert(node->nNumber);
    }
    return out;
}

TEST(GridManager, ArenaFirstEquationIsAlwaysSolvable) {
    for (int difficulty = 0; difficulty <= 2; ++difficulty) {
        // The largest target and factor grow with the difficulty: 6, 13 and 20.
        const int top = 7 * difficulty + 6;
        std::set<int> targets;
        for (uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " seed " << seed);
            BoardWorld board(seed);
            board.Build({.mode = 2, .difficulty = difficulty});
            ASSERT_EQ(board.grid->normalGridList.size(), 25u);
            const ArenaBoard arena = ReadArena(board);
            targets.insert(arena.target);
            EXPECT_GE(arena.target, 1);
            EXPECT_LE(arena.target, top);
            EXPECT_EQ(arena.numbers.size() + arena.operators.size(), 25u);

            EXPECT_EQ(arena.operators.count("/"), 1u);
            // Besides the one "/", operators can only come from this pool, each copy once. So "+"
            // may appear twice, but "-" and "*" at most once.
            std::multiset<std::string> pool = {"+", "+", "-", "*"};
            for (const std::string& op : arena.operators) {
                if (op == "/") continue;
                auto it = pool.find(op);
                ASSERT_NE(it, pool.end()) << "operator " << op;
                // Erasing through the iterator removes a single copy. Erasing by value would drop
                // both "+" at once and make a legal second one fail.
                pool.erase(it);
            }

            // Some number b from 1 to top and a × b on another cube: (a × b) / b = a.
            bool solvable = false;
            // For a target of 4, a cube with b = 3 needs a 12 on a different cube, as 12 / 3 = 4.
            // The test j != i matters for a target of 1, where a × b equals b and one cube would
            // otherwise serve as both numbers.
            for (size_t i = 0; i < arena.numbers.size() && !solvable; ++i) {
                const int b = arena.numbers[i];
                if (b < 1 || b > top) continue;
                for (size_t j = 0; j < arena.numbers.size(); ++j) {
                    if (j != i && arena.numbers[j] == arena.target * b) solvable = true;
                }
            }
            EXPECT_TRUE(solvable);
            // Every other number lies from 0 to top; only a × b may be larger.
            int larger = 0;
            for (int n : arena.numbers) larger += n > top;
            EXPECT_LE(larger, 1);
            EXPECT_TRUE(board.grid->usedValues.empty());
        }
        // Over 150 seeds both ends of the range have to turn up, which shows that 1 and top are
        // themselves possible targets.
        EXPECT_EQ(*targets.begin(), 1);
        EXPECT_EQ(*targets.rbegin(), top);
    }
}

TEST(GridManager, RecalculateQuestionUsesOneOperatorAndTwoNumbersStillOnTheBoard) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        BoardWorld board(seed);
        board.Build({.mode = 2, .difficulty = 1});
        // The maps are keyed by cube, not by text, so two cubes with the same number stay separate
        // entries.
        std::map<GameObject*, std::string> before;
        for (const auto& c : board.grid->numberGridList) {
            before[c.get()] = c->GetComponent<CubeNode>()->nNumber;
        }
        std::map<GameObject*, std::string> symbols;
        for (const auto& c : board.grid->symbolGridList) {
            symbols[c.get()] = c->GetComponent<CubeNode>()->nNumber;
        }
        // Building the board may log lines of its own. Clearing them makes the first captured line
        // below the one from RecalculateQuestion.
        board.world.log().ClearCaptured();
        board.grid->RecalculateQuestion();

        ASSERT_EQ(board.grid->numberGridList.size(), before.size() - 2);
        ASSERT_EQ(board.grid->symbolGridList.size(), symbols.size() - 1);
        // Erasing the cubes that are still listed leaves exactly the ones the call took.
        for (const auto& c : board.grid->numberGridList) before.erase(c.get());
        for (const auto& c : board.grid->symbolGridList) symbols.erase(c.get());
        ASSERT_EQ(before.size(), 2u);
        ASSERT_EQ(symbols.size(), 1u);
        const std::string op = symbols.begin()->second;
        std::vector<int> taken;
        for (const auto& [cube, number] : before) taken.push_back(std::stoi(number));
        // The log line names the two numbers in the order they were taken.
        const std::string& line = board.world.log().captured().front().text;
        // A std::map of pointers is ordered by address, which says nothing about the order of
        // taking, so both orders are possible. rfind with position 0 can match only at the start
        // of the line. If neither order fits, the full comparison below fails.
        const bool forward = line.rfind(std::to_string(taken[0]) + " " + op + " " +
                                            std::to_string(taken[1]) + " Answer: ",
                                        0) == 0;
        const int c = forward ? taken[0] : taken[1];
        const int e = forward ? taken[1] : taken[0];
        int expected = 0;
        if (op == "*") expected = c * e;
        if (op == "-") expected = c - e;
        if (op == "+") expected = c + e;
        // Division drops the fraction, so 7 / 2 gives 3, and dividing by 0 counts as 0.
        if (op == "/") expected = e == 0 ? 0 : c / e;
        EXPECT_EQ(line, std::to_string(c) + " " + op + " " + std::to_string(e) +
                            " Answer: " + std::to_string(expected) + ".0000")
            << "seed " << seed;
        // The log shows four decimals, as in "3.0000", while the stored answer is the bare whole
        // number "3".
        EXPECT_EQ(board.answers->fCurrentQuestionAnswer, std::to_string(expected));
    }
}

TEST(GridManager, RecalculateQuestionNeedsAnOperatorAndTwoNumbers) {
    BoardWorld board;
    board.Build({.mode = 2});
    const std::string target = board.answers->fCurrentQuestionAnswer;
    // This copy keeps the full list, so the second half can restore it after the first half cuts
    // it down to one cube.
    auto numbers = board.grid->numberGridList;

    board.grid->numberGridList.resize(1);
    board.grid->RecalculateQuestion();
    EXPECT_EQ(board.answers->fCurrentQuestionAnswer, target);
    EXPECT_EQ(board.grid->numberGridList.size(), 1u);
    EXPECT_EQ(board.world.log().CountContaining("fewer than two number cubes"), 1);

    board.grid->numberGridList = numbers;
    board.grid->symbolGridList.clear();
    board.grid->RecalculateQuestion();
    EXPECT_EQ(board.answers->fCurrentQuestionAnswer, target);
    // With no operator left, the numbers must stay untouched too. A call that cannot finish must
    // not use up cubes.
    EXPECT_EQ(board.grid->numberGridList.size(), numbers.size());
}

}  // namespace
}  // namespace calcora
