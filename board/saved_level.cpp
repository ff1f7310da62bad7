/*
 * Expands the character tables below into block layouts and cube paths for the current round mode,
 * then answers lookups from them. Awake puts the object in the World's slot that instance() reads,
 * Start fills Levels and MovingBlocks, and OnDestroy gives the slot up. Both lists use the same
 * index for a layout. Path requests share one running counter, so the caller must ask for paths in
 * the order the tables list them.
 */
#include "board/saved_level.h"

#include <string>
#include <string_view>

#include "flow/round_mode.h"
#include "platform/world.h"

namespace calcora {

namespace {

// One string per x (row), one character per y (column): '.' blank, 'o' empty, 'N' normal,
// 'M' moving, 'e' movingblank, 'T' teleport.
using LayoutRows = std::array<std::string_view, SavedLevel::kSize>;

// The outer index is the layout number minus one; then x picks the string and y the character. In
// the second layout row 2 is "..M.o.M...", so cubes move from (2, 2) and (2, 6), the first cells
// of its two paths in kStoryPaths.
constexpr std::array<LayoutRows, 8> kStoryLayouts = {{
    {"ooooo.....", "oN.No.....", "ooN.o.....", "oNoNo.....", "o.Noo.....", "...o......",
     "..........", "..........", "..........", ".........."},
    {".oNoNoN...", "..ooooo...", "..M.o.M...", "..eooo.ooo", "oNo.o..oNo", ".NooNoeoN.",
     "..........", "..........", "..........", ".........."},
    {".oNoNoo...", "..ooooo...", "NoMoooo...", "oo.ooooooo", "NoeooMoNoN", ".ooNoeN...",
     "..........", "..........", "..........", ".........."},
    {"oNoooN....", "..oooN....", "ooMoo.....", "oo.ooN.ooo", "ooeooMNooo", ".oNooeNM.e",
     "ooNooooooN", ".....ooooN", "..........", ".........."},
    {"..........", "ooooNooooo", "oM..oo.Mo.", "o.o.oMeoNo", "N.oeo.oNoN", "..MNoeNo.o",
     "...oo.....", "...No.....", "...oN.....", "..eooN...."},
    {"ooooT.ooNo", "...MNM...o", "..ooooo..o", "..N.N.o..o", "....ooo..o", "e.NoNNN..o",
     "ooNoN.M..o", "ooooo...eo", "o.......No", "oe.....NoT"},
    {".......o..", "To.....T..", ".ooMNooooo", "No.......o", "ooe....MNo", "oo......No",
     "ooe......M", "Nooe....NN", ".ooNooooTN", ".ooNooooNN"},
    {"ooooT..ooo", "...MNM...o", ".NoooooT.o", "..N.N.o..o", "....NNo.eo", "e.....N.No",
     "ooooo.M.No", "oNooo....N", "oNooo...eN", ".T.......T"},
}};

// x is the row and y the column of a layout; y ends up as z in ToPath.
struct Cell {
    int x;
    int y;
};
using CellPath = std::vector<Cell>;

// Per layout, the paths in the order the grid builder meets their start cells.
const std::array<std::vector<CellPath>, 8> kStoryPaths = {{
    {},
    {{{2, 2}, {3, 2}}, {{2, 6}, {5, 6}}},
    {{{2, 2}, {4, 2}}, {{4, 5}, {5, 5}}},
    {{{2, 2}, {4, 2}}, {{4, 5}, {5, 5}}, {{5, 7}, {5, 9}}},
    {{{2, 1}, {2, 3}, {4, 3}}, {{2, 7}, {2, 6}, {3, 6}}, {{3, 5}, {5, 5}}, {{5, 2}, {9, 2}}},
    {{{1, 3}, {1, 0}, {5, 0}}, {{1, 5}, {1, 8}, {7, 8}}, {{6, 6}, {9, 6}, {9, 1}}},
    {{{2, 3}, {7, 3}}, {{4, 7}, {4, 2}}, {{6, 9}, {6, 2}}},
    {{{1, 3}, {1, 0}, {5, 0}}, {{1, 5}, {1, 8}, {4, 8}}, {{6, 6}, {8, 6}, {8, 8}}},
}};

// Each row must hold at least kSize characters, because indexing a string_view does no bounds
// check.
SavedLevel::Layout ToLayout(const LayoutRows& rows) {
    SavedLevel::Layout layout{};
    for (int x = 0; x < SavedLevel::kSize; ++x) {
        for (int y = 0; y < SavedLevel::kSize; ++y) layout[x][y] = FromLegend(rows[x][y]);
    }
    return layout;
}

// Height is 0 and the column goes to z, so cell {3, 2} becomes (3, 0, 2).
SavedLevel::Path ToPath(const CellPath& cells) {
    SavedLevel::Path path;
    path.reserve(cells.size());
    for (const Cell& c : cells) {
        path.emplace_back(static_cast<float>(c.x), 0.0f, static_cast<float>(c.y));
    }
    return path;
}

}  // namespace

SavedLevel* SavedLevel::instance(World& world) {
    return world.instances().Get<SavedLevel>();
}

void SavedLevel::Awake() {
    world().instances().Set<SavedLevel>(this);
}

void SavedLevel::Start() {
    BuildLevels(ReadRoundMode(world().prefs()));
}

void SavedLevel::OnDestroy() {
    world().instances().Clear<SavedLevel>(this);
}

void SavedLevel::BuildLevels(RoundMode mode) {
    Levels.clear();
    MovingBlocks.clear();
    if (PlaysStoryStages(mode)) {
        for (size_t i = 0; i < kStoryLayouts.size(); ++i) {
            Levels.push_back(ToLayout(kStoryLayouts[i]));
            std::vector<Path> paths;
            for (const CellPath& cells : kStoryPaths[i]) paths.push_back(ToPath(cells));
            MovingBlocks.push_back(std::move(paths));
        }
    } else if (mode == RoundMode::Arena) {
        Layout arena{};
        for (int x = 0; x < kSize; ++x) {
            for (int y = 0; y < kSize; ++y) {
                arena[x][y] = (x <= 4 && y <= 4) ? BlockType::normal : BlockType::blank;
            }
        }
        Levels.push_back(arena);
        // An empty path list keeps MovingBlocks as long as Levels; asking for an arena path is
        // then logged and gives an empty one.
        MovingBlocks.emplace_back();
    }
}

BlockType SavedLevel::GetBlockType(int _levelindex, int xPos, int yPos) const {
    // Layout 1 is index 0; a layout number of 0 gives -1 and is refused below.
    const int index = _levelindex - 1;
    if (index < 0 || index >= static_cast<int>(Levels.size()) || xPos < 0 || xPos >= kSize ||
        yPos < 0 || yPos >= kSize) {
        world().log().Error("SavedLevel: no cell (" + std::to_string(xPos) + ", " +
                            std::to_string(yPos) + ") in layout " + std::to_string(_levelindex));
        return BlockType::blank;
    }
    return Levels[index][xPos][yPos];
}

SavedLevel::Path SavedLevel::GetMovingBlockVec(int _levelindex) {
    // The counter starts at -1, so the first call reads path 0. It moves on even when the call
    // fails, and it is not kept per layout: a third call that asks for layout 4 gets {5, 7} to {5,
    // 9}, whatever layouts the first two asked for.
    ++nCurrentIndexMB;
    const int index = _levelindex - 1;
    if (index < 0 || index >= static_cast<int>(MovingBlocks.size()) ||
        nCurrentIndexMB >= static_cast<int>(MovingBlocks[index].size())) {
        world().log().Error("SavedLevel: layout " + std::to_string(_levelindex) + " has no path " +
                            std::to_string(nCurrentIndexMB));
        return {};
    }
    return MovingBlocks[index][nCurrentIndexMB];
}

}  // namespace calcora
