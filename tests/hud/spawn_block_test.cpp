// The glowing placeholders through which a cube comes back onto the board.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "hud/hud_round.h"

namespace calcora {
namespace {

using hud_test::HudRound;

using Cell = std::pair<int, int>;

// A board of plain floor with some cells changed: the HUD reads only the grid of the builder.
class SpawnBoard {
  public:
    // Needs the round's scene loaded first, as it adds its own GridManager to that world.
    // Placeholders start inactive, so one found active later was switched on by the HUD.
    explicit SpawnBoard(HudRound& round) {
        grid_ = round.world.CreateObject("GridManager")->AddComponent<GridManager>();
        round.Frame();
        for (int x = 0; x < kCubeGridSize; ++x) {
            for (int y = 0; y < kCubeGridSize; ++y) {
                const std::string at = std::to_string(x) + "," + std::to_string(y);
                GameObject* cube = round.world.CreateObject("Cube " + at);
                auto* node = cube->AddComponent<CubeNode>();
                node->type = BlockType::empty;
                GameObject* placeholder = round.world.CreateObject("Placeholder " + at);
                placeholder->SetActive(false);
                node->Selectable = placeholder;
                // The grid and nodes_ use the same indices, so a change made through At({4, 4}) is
                // what the HUD reads from GridArray[4][4].
                grid_->GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)] = cube;
                nodes_[static_cast<size_t>(x)][static_cast<size_t>(y)] = node;
            }
        }
    }

    // Both parts of the cell must lie within 0 to kCubeGridSize - 1, as nothing checks the index.
    CubeNode& At(Cell c) {
        return *nodes_[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)];
    }
    // A cube the round has used up, or a gap: not on show.
    void Hide(Cell c, BlockType type = BlockType::normal) {
        At(c).type = type;
        // Only the cube goes dark. Its placeholder is a separate object, so it can glow while the
        // cube is hidden.
        At(c).gameObject().SetActive(false);
    }
    // Scans by x and then by y. The result is compared as a vector, so expected lists must keep
    // that order: {2, 7} comes before {6, 1}.
    std::vector<Cell> Glowing() {
        std::vector<Cell> out;
        for (int x = 0; x < kCubeGridSize; ++x) {
            for (int y = 0; y < kCubeGridSize; ++y) {
                if (At({x, y}).Selectable->activeSelf()) out.emplace_back(x, y);
            }
        }
        return out;
    }

  private:
    GridManager* grid_ = nullptr;
    std::array<std::array<CubeNode*, kCubeGridSize>, kCubeGridSize> nodes_{};
};

// The message shown when no gap can take a cube, fading out of its own accord.
bool ShowsNoSpace(const HudRound& round) {
    const GameObject& message = round.Object("SpawnText");
    return message.activeSelf() && message.GetComponent<Text>()->text == "NO AVAILABLE SPACE";
}

TEST(HudSpawnBlock, PlaceholdersGlowOnHiddenInnerCellsNextToSomethingToStandOn) {
    struct Case {
        const char* name;
        std::function<void(SpawnBoard&)> setUp;
        std::vector<Cell> glowing;
    };
    const std::vector<Case> cases = {
        {"a used cube",
         [](SpawnBoard& b) {
             b.Hide({4, 4});
         },
         {{4, 4}}},
        {"a gap and a used cube",
         [](SpawnBoard& b) {
             b.Hide({2, 7}, BlockType::blank);
             b.Hide({6, 1});
         },
         {{2, 7}, {6, 1}}},
        {"the outer ring never",
         [](SpawnBoard& b) {
             // Each of these cells borders floor on its inner side, as {0, 5} does at {1, 5}, so
             // only its place on the edge (index 0 or 9) rules it out.
             b.Hide({0, 5});
             b.Hide({9, 3});
             b.Hide({4, 0});
             b.Hide({7, 9});
         },
         {}},
        {"a moving cube's invisible far end never",
         [](SpawnBoard& b) {
             // Floor lies on all four sides, so it is the type and the flag that keep this cell
             // dark, not its neighbours.
             b.Hide({5, 5}, BlockType::movingblank);
             b.At({5, 5}).bIsBlank = true;
         },
         {}},
        {"only gaps around",
         [](SpawnBoard& b) {
             b.Hide({4, 4});
             // The four side neighbours of {4, 4} become gaps. Its diagonals, such as {3, 3}, are
             // still floor but do not count, so {4, 4} stays dark. The gap {3, 4} glows because
             // {2, 4} is floor.
             for (const Cell& c : {Cell{3, 4}, Cell{5, 4}, Cell{4, 3}, Cell{4, 5}}) {
                 b.Hide(c, BlockType::blank);
             }
         },
         // The gaps themselves still border floor.
         {{3, 4}, {4, 3}, {4, 5}, {5, 4}}},
        {"one neighbour is enough",
         [](SpawnBoard& b) {
             b.Hide({4, 4});
             // Only the types change here. These three cubes stay active, so they cannot glow
             // themselves, and {4, 5} is the one floor cell left beside {4, 4}.
             for (const Cell& c : {Cell{3, 4}, Cell{5, 4}, Cell{4, 3}}) {
                 b.At(c).type = BlockType::blank;
             }
         },
         {{4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudRound round;
        round.Load("GameScene");
        SpawnBoard board(round);
        c.setUp(board);
        round.hud().SpawnBlock();
        EXPECT_EQ(board.Glowing(), c.glowing);
        // The expected list also decides the rest: with a glowing cell the HUD waits for a choice
        // and shows no message, and with none it does the reverse.
        EXPECT_EQ(round.hud().IsSelectableBlock, !c.glowing.empty());
        EXPECT_EQ(round.hud().iEmptyBlocks, 0);
        EXPECT_EQ(ShowsNoSpace(round), c.glowing.empty());
    }
}

TEST(HudSpawnBlock, ABoardWhoseHiddenCellsTouchOnlyGapsHasNoSpace) {
    HudRound round;
    round.Load("GameScene");
    SpawnBoard board(round);
    // Every cell is a gap: nothing to stand on next to any of them.
    for (int x = 0; x < kCubeGridSize; ++x) {
        // Inner cells are hidden gaps here as well, and such gaps glowed in the table above when
        // they bordered floor. What is missing now is the floor.
        for (int y = 0; y < kCubeGridSize; ++y) board.Hide({x, y}, BlockType::blank);
    }
    round.hud().SpawnBlock();
    EXPECT_TRUE(board.Glowing().empty());
    EXPECT_FALSE(round.hud().IsSelectableBlock);
    EXPECT_TRUE(ShowsNoSpace(round));
    // Black, fading by one alpha per second; hidden once nearly clear.
    EXPECT_EQ(round.Object("SpawnText").GetComponent<Text>()->color, glm::vec4(0, 0, 0, 1));
    round.Seconds(0.5f);
    EXPECT_NEAR(round.Object("SpawnText").GetComponent<Text>()->color.a, 0.5f, 0.03f);
    // Another half second takes alpha from about 0.5 to about 0, where the message is switched
    // off.
    round.Seconds(0.5f);
    EXPECT_FALSE(round.Object("SpawnText").activeSelf());
}

TEST(HudSpawnBlock, TheToggleShowsThenHidesEveryPlaceholderAndTheSpawnText) {
    HudRound round;
    round.Load("GameScene");
    SpawnBoard board(round);
    board.Hide({3, 3});
    board.Hide({6, 6});
    // Shown by hand so that its absence at the end is the work of the toggles and not merely its
    // state after loading.
    round.Object("SpawnText").SetActive(true);

    round.hud().ToggleClickGlowingBlock();
    EXPECT_EQ(board.Glowing(), (std::vector<Cell>{{3, 3}, {6, 6}}));
    // Both cubes are still hidden and would qualify again, so an empty result means the call acts
    // on the state the first one left behind.
    round.hud().ToggleClickGlowingBlock();
    EXPECT_TRUE(board.Glowing().empty());
    EXPECT_FALSE(round.hud().IsSelectableBlock);
    EXPECT_FALSE(round.Shown("SpawnText"));
}

}  // namespace
}  // namespace calcora
