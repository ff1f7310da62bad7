#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_world.h"
#include "board/moving_cube.h"
#include "board/select_cube.h"
#include "board/teleporter.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "player/mouse_click.h"

namespace calcora {
namespace {

using Rows = std::array<std::string_view, 10>;
using Cells = std::vector<std::pair<int, int>>;

struct StoryLayout {
    int stage;
    Rows rows;  // x from 0 to 9; y from 0 to 9 within each row
    std::vector<Cells> paths;
    const char* movingMaterial;
};

// The stage layouts as the level designers drew them: '.' gap, 'o' floor, 'N' number cube,
// 'M' start of a moving cube, 'e' far end of its path, 'T' teleporter.
const std::vector<StoryLayout>& Layouts() {
    static const std::vector<StoryLayout> layouts = {
        {0,
         {"ooooo.....", "oN.No.....", "ooN.o.....", "oNoNo.....", "o.Noo.....", "...o......",
          "..........", "..........", "..........", ".........."},
         {},
         "Materials/Cube_Material_Normal 4"},
        {1,
         {".oNoNoN...", "..ooooo...", "..M.o.M...", "..eooo.ooo", "oNo.o..oNo", ".NooNoeoN.",
          "..........", "..........", "..........", ".........."},
         {{{2, 2}, {3, 2}}, {{2, 6}, {5, 6}}},
         "Materials/Cube_Material_Normal 4"},
        {2,
         {".oNoNoo...", "..ooooo...", "NoMoooo...", "oo.ooooooo", "NoeooMoNoN", ".ooNoeN...",
          "..........", "..........", "..........", ".........."},
         {{{2, 2}, {4, 2}}, {{4, 5}, {5, 5}}},
         "Materials/Cube_Material_Normal 5"},
        {3,
         {"oNoooN....", "..oooN....", "ooMoo.....", "oo.ooN.ooo", "ooeooMNooo", ".oNooeNM.e",
          "ooNooooooN", ".....ooooN", "..........", ".........."},
         {{{2, 2}, {4, 2}}, {{4, 5}, {5, 5}}, {{5, 7}, {5, 9}}},
         "Materials/Cube_Material_Normal 5"},
        {4,
         {"..........", "ooooNooooo", "oM..oo.Mo.", "o.o.oMeoNo", "N.oeo.oNoN", "..MNoeNo.o",
          "...oo.....", "...No.....", "...oN.....", "..eooN...."},
         {{{2, 1}, {2, 3}, {4, 3}}, {{2, 7}, {2, 6}, {3, 6}}, {{3, 5}, {5, 5}}, {{5, 2}, {9, 2}}},
         "Materials/Cube_Material_Normal 6"},
        {5,
         {"ooooT.ooNo", "...MNM...o", "..ooooo..o", "..N.N.o..o", "....ooo..o", "e.NoNNN..o",
          "ooNoN.M..o", "ooooo...eo", "o.......No", "oe.....NoT"},
         {{{1, 3}, {1, 0}, {5, 0}}, {{1, 5}, {1, 8}, {7, 8}}, {{6, 6}, {9, 6}, {9, 1}}},
         "Materials/Cube_Material_Normal 6"},
        {6,
         {".......o..", "To.....T..", ".ooMNooooo", "No.......o", "ooe....MNo", "oo......No",
          "ooe......M", "Nooe....NN", ".ooNooooTN", ".ooNooooNN"},
         {{{2, 3}, {7, 3}}, {{4, 7}, {4, 2}}, {{6, 9}, {6, 2}}},
         "Materials/Cube_Material_Normal 3"},
        {7,
         {"ooooT..ooo", "...MNM...o", ".NoooooT.o", "..N.N.o..o", "....NNo.eo", "e.....N.No",
          "ooooo.M.No", "oNooo....N", "oNooo...eN", ".T.......T"},
         {{{1, 3}, {1, 0}, {5, 0}}, {{1, 5}, {1, 8}, {4, 8}}, {{6, 6}, {8, 6}, {8, 8}}},
         "Materials/Cube_Material_Normal 3"},
    };
    return layouts;
}

BlockType TypeOf(char legend) {
    switch (legend) {
        case 'o':
            return BlockType::empty;
        case 'N':
            return BlockType::normal;
        case 'M':
            return BlockType::moving;
        case 'e':
            return BlockType::movingblank;
        case 'T':
            return BlockType::teleport;
        default:
            return BlockType::blank;
    }
}

int CountOf(const Rows& rows, char legend) {
    int n = 0;
    for (std::string_view row : rows) {
        for (char c : row) n += c == legend;
    }
    return n;
}

class StoryLayoutTest : public ::testing::TestWithParam<StoryLayout> {};

TEST_P(StoryLayoutTest, TablesHoldTheDrawnLayout) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Prepare({.mode = 1, .stage = layout.stage});
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(board.levels->GetBlockType(layout.stage + 1, x, y), TypeOf(layout.rows[x][y]))
                << "cell " << x << "," << y;
        }
    }
    EXPECT_EQ(CountOf(layout.rows, 'N'), BoardWorld::StageQuestions(layout.stage));
}

TEST_P(StoryLayoutTest, PathsAreHandedOutInScanOrderFromStartToFarEnd) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Prepare({.mode = 1, .stage = layout.stage});

    Cells starts;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (layout.rows[x][y] == 'M') starts.emplace_back(x, y);
        }
    }
    ASSERT_EQ(starts.size(), layout.paths.size());
    ASSERT_EQ(CountOf(layout.rows, 'e'), static_cast<int>(layout.paths.size()));
    for (size_t k = 0; k < layout.paths.size(); ++k) {
        const SavedLevel::Path path = board.levels->GetMovingBlockVec(layout.stage + 1);
        const Cells& expected = layout.paths[k];
        ASSERT_EQ(path.size(), expected.size()) << "path " << k;
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(path[i], glm::vec3(expected[i].first, 0.0f, expected[i].second))
                << "path " << k << " point " << i;
        }
        EXPECT_EQ(expected.front(), starts[k]) << "path " << k;
        EXPECT_EQ(layout.rows[expected.back().first][expected.back().second], 'e') << "path " << k;
        for (size_t i = 1; i < expected.size(); ++i) {
            const bool straight = expected[i].first == expected[i - 1].first ||
                                  expected[i].second == expected[i - 1].second;
            EXPECT_TRUE(straight) << "path " << k << " leg " << i;
        }
    }
    // One request past the last path is the caller's mistake: nothing comes and it is logged.
    EXPECT_TRUE(board.levels->GetMovingBlockVec(layout.stage + 1).empty());
    EXPECT_EQ(board.world.log().CountContaining("has no path"), 1);
}

TEST_P(StoryLayoutTest, BoardIsBuiltCellByCellAsDrawn) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Build({.mode = 1, .stage = layout.stage});
    GridManager& grid = *board.grid;

    std::vector<int> ids;
    int extras = 0;
    int teleporters = 0;
    size_t movers = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const char legend = layout.rows[x][y];
            GameObject* cube = grid.GridArray[x][y].get();
            ASSERT_NE(cube, nullptr);
            CubeNode& node = *cube->GetComponent<CubeNode>();
            EXPECT_EQ(cube->transform().position(), glm::vec3(x, 0, y));
            EXPECT_EQ(node.Node.vGridArrayCoords, glm::vec2(x, y));
            EXPECT_EQ(node.Node.bIsWalkable, legend != '.');
            EXPECT_EQ(cube->activeSelf(), legend != '.' && legend != 'e');
            EXPECT_EQ(cube->tag(), legend == 'M' ? "GroundMoving" : "Ground");

            if (legend == 'o' && node.type == BlockType::normal) {
                // An extra number cube sprinkled over the floor.
                ++extras;
                EXPECT_EQ(node.nID, -1);
                EXPECT_TRUE(node.bIsUsable);
                EXPECT_FALSE(node.nNumber.empty());
            } else {
                EXPECT_EQ(node.type, TypeOf(legend));
            }
            if (legend == 'N') {
                ids.push_back(node.nID);
                EXPECT_TRUE(node.bIsUsable);
                EXPECT_FALSE(node.bIsNumberTaken);
                EXPECT_FALSE(node.nNumber.empty());
                EXPECT_EQ(node.nNumber, node.backupNumber);
            }
            if (legend == 'e') {
                EXPECT_TRUE(node.bIsBlank);
                EXPECT_FALSE(cube->GetComponent<BoxCollider>()->enabled());
                EXPECT_FALSE(cube->Find("OBJ")->GetComponent<MeshRenderer>()->visible);
            }
            MovingCube& mover = *cube->GetComponent<MovingCube>();
            EXPECT_EQ(mover.enabled(), legend == 'M');
            EXPECT_EQ(cube->GetComponent<MouseClick>()->enabled(), legend != 'e');
            if (legend == 'M') {
                // The k-th moving cell in scan order travels the k-th path.
                ASSERT_LT(movers, layout.paths.size());
                const Cells& path = layout.paths[movers++];
                EXPECT_TRUE(mover.IsStartMoving);
                ASSERT_EQ(mover.vPositionToMove.size(), path.size());
                for (size_t i = 0; i < path.size(); ++i) {
                    EXPECT_EQ(mover.vPositionToMove[i],
                              glm::vec3(path[i].first, 0.0f, path[i].second));
                }
                EXPECT_TRUE(node.bIsNumberTaken);
                const auto& material = cube->Find("OBJ")->GetComponent<MeshRenderer>()->material;
                ASSERT_NE(material, nullptr);
                EXPECT_EQ(material->name, layout.movingMaterial);
            }

            GameObject* placeholder = node.Selectable.get();
            ASSERT_NE(placeholder, nullptr);
            EXPECT_EQ(placeholder->transform().position(), glm::vec3(x, 1, y));
            EXPECT_FALSE(placeholder->activeSelf());
            EXPECT_EQ(placeholder->GetComponent<SelectCube>()->obj.get(), cube);
            EXPECT_EQ(board.astar->grid[x][y].get(), cube);
        }
    }
    EXPECT_EQ(movers, layout.paths.size());
    for (GameObject* t : board.world.FindGameObjectsWithTag("Teleporter")) {
        const glm::vec3 at = t->transform().position();
        Teleporter* trigger = t->GetComponentInChildren<Teleporter>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->goTeleporter.get(), t);
        EXPECT_TRUE(trigger->gameObject().CompareTag("TeleporterTrigger"));
        EXPECT_EQ(at.y, 0.5f);
        EXPECT_EQ(layout.rows[static_cast<int>(at.x)][static_cast<int>(at.z)], 'T');
        ++teleporters;
    }
    EXPECT_EQ(teleporters, CountOf(layout.rows, 'T'));
    EXPECT_LE(extras, 3);

    // The layout's number cells share out the question slots 0 to n - 1.
    std::sort(ids.begin(), ids.end());
    std::vector<int> slots(ids.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
    EXPECT_EQ(ids, slots);
    EXPECT_TRUE(grid.usedValues.empty());
    EXPECT_EQ(board.world.log().CountContaining("has no path"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StoryLayoutTest, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

TEST(SavedLevel, ArenaIsOneCornerBlockOfNumberCells) {
    BoardWorld board;
    board.Prepare({.mode = 2});
    ASSERT_EQ(board.levels->Levels.size(), 1u);
    int normal = 0;
    int blank = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const BlockType type = board.levels->GetBlockType(1, x, y);
            EXPECT_EQ(type, x <= 4 && y <= 4 ? BlockType::normal : BlockType::blank);
            normal += type == BlockType::normal;
            blank += type == BlockType::blank;
        }
    }
    EXPECT_EQ(normal, 25);
    EXPECT_EQ(blank, 75);
}

TEST(SavedLevel, NoTablesOutsideTheThreeModesAndUnknownLayoutsReadAsGaps) {
    BoardWorld board;
    board.Prepare({.mode = 0});
    EXPECT_TRUE(board.levels->Levels.empty());
    EXPECT_EQ(board.levels->GetBlockType(1, 0, 0), BlockType::blank);

    board.levels->BuildLevels(RoundMode::Story);
    EXPECT_EQ(board.levels->Levels.size(), 8u);
    EXPECT_EQ(board.levels->GetBlockType(9, 0, 0), BlockType::blank);
    EXPECT_EQ(board.levels->GetBlockType(0, 0, 0), BlockType::blank);
    EXPECT_EQ(board.levels->GetBlockType(1, 10, 0), BlockType::blank);
    EXPECT_EQ(board.world.log().CountContaining("SavedLevel: no cell"), 4);
}

}  // namespace
}  // namespace calcora
