// `calcora-tool board`: the board a round starts with, as the player would see it built.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/block_type.h"
#include "board/saved_level.h"
#include "flow/round_mode.h"
#include "flow/stage_table.h"
#include "platform/world.h"
#include "support/scratch_dir.h"
#include "tool/tool_run.h"

namespace calcora {
namespace {

using test_support::ScratchDir;
using tool_test::Lines;
using tool_test::RunTool;

// Runs the tool's board command and compares what it prints with the layout table and with the
// question the game deals. The output of a run goes through Parse into a PrintedBoard, while the
// expected cells come from a SavedLevel built here, so the rows are held against a source other
// than the output. Both sides are indexed [x][y], one printed line per x. One further test looks
// for the tool's question in the log of a headless game with the same seed, and the last one gives
// options that must fail without printing a board.
struct PrintedBoard {
    std::vector<std::string> rows;  // x from 0 to 9, one character per y
    std::string question;
    std::string answer;
    std::map<std::pair<int, int>, std::string> cubes;  // (x, y) -> number or operator
};

PrintedBoard Parse(const std::string& out) {
    PrintedBoard board;
    const std::vector<std::string> lines = Lines(out);
    EXPECT_GE(lines.size(), 12u) << out;
    // Ten rows, the question and the answer are the fixed part, so the slicing below needs twelve
    // lines. A function that returns a value cannot use ASSERT, hence the plain return; the empty
    // rows then stop the layout test at its own size check.
    if (lines.size() < 12) return board;
    board.rows.assign(lines.begin(), lines.begin() + 10);
    EXPECT_EQ(lines[10].rfind("question: ", 0), 0u) << lines[10];
    EXPECT_EQ(lines[11].rfind("answer: ", 0), 0u) << lines[11];
    board.question = lines[10].substr(std::string("question: ").size());
    board.answer = lines[11].substr(std::string("answer: ").size());
    for (size_t i = 12; i < lines.size(); ++i) {
        int x = -1, y = -1, used = 0;
        // %n stores how many characters were read and does not count in the result, which stays 2.
        // For "3,4 12" this gives x 3, y 4 and used 4, so the text kept is "12". If the scan stops
        // early, used stays 0 and the whole line is kept.
        EXPECT_EQ(std::sscanf(lines[i].c_str(), "%d,%d %n", &x, &y, &used), 2) << lines[i];
        board.cubes[{x, y}] = lines[i].substr(static_cast<size_t>(used));
    }
    return board;
}

// The layout table the grid builder reads for a mode and layout number.
SavedLevel::Layout StageLayout(int mode, int layoutNumber) {
    World world(QuietWorldOptions());
    SavedLevel* levels = world.CreateObject("Levels")->AddComponent<SavedLevel>();
    // Only this call is told the mode, so it has to come before the cells are read. The layout is
    // returned by value and outlives the World made here.
    levels->BuildLevels(static_cast<RoundMode>(mode));
    SavedLevel::Layout layout{};
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) layout[x][y] = levels->GetBlockType(layoutNumber, x, y);
    }
    return layout;
}

// Some number cube a, operator cube and number cube b with a op b giving the target, as the
// arena's rules compute it.
bool TargetCanBeMade(const PrintedBoard& board) {
    std::vector<int> numbers;
    std::vector<char> operators;
    for (const auto& [cell, text] : board.cubes) {
        // The whole text is compared, not its first character, so a negative number such as "-3"
        // lands among the numbers. stoi throws on a text that is neither, which fails the test.
        if (text == "+" || text == "-" || text == "*" || text == "/") {
            operators.push_back(text[0]);
        } else {
            numbers.push_back(std::stoi(text));
        }
    }
    const int target = std::stoi(board.answer);
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t j = 0; j < numbers.size(); ++j) {
            // This compares positions, not values: two cubes that both show 4 may make 8, but one
            // cube cannot serve as both operands.
            if (i == j) continue;
            const int a = numbers[i], b = numbers[j];
            for (const char op : operators) {
                // As i and j each run over all the numbers, both orders of a pair are tried, which
                // matters for - and /. Division is whole-number division: 9 / 2 makes a target of
                // 4.
                if ((op == '+' && a + b == target) || (op == '-' && a - b == target) ||
                    (op == '*' && a * b == target) || (op == '/' && b != 0 && a / b == target))
                    return true;
            }
        }
    }
    return false;
}

// The arguments drive the tool, while mode and stage choose the layout to expect, so the two must
// be kept in step. The name becomes part of the test's name and may hold only letters and digits.
struct BoardCase {
    const char* name;
    const char* args;
    int mode;
    int stage;  // 1 to 8; the arena has its own layout
};

class BoardCommand : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardCommand, RowsFollowTheLayoutAndTheCubesShowTheDealtAnswer) {
    const BoardCase& c = GetParam();
    ScratchDir dir;
    const tool_test::Run run = RunTool(std::string("board ") + c.args, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PrintedBoard board = Parse(run.out);
    ASSERT_EQ(board.rows.size(), 10u);
    // Stages count from 1 and the table rows from 0, so stage 6 reads row 5. Time attack takes its
    // layout number from the same rows as the story; its mode counts only in BuildLevels.
    const SavedLevel::Layout layout =
        StageLayout(c.mode, c.mode == 2 ? kArenaStage.layout : StoryStageRow(c.stage - 1)->layout);

    int extras = 0;
    for (int x = 0; x < 10; ++x) {
        ASSERT_EQ(board.rows[x].size(), 10u) << board.rows[x];
        for (int y = 0; y < 10; ++y) {
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            const char shown = board.rows[x][y];
            const char drawn = LegendOf(layout[x][y]);
            // A plain floor cube may have been made an extra number cube.
            if (drawn == 'o' && shown == 'N') {
                // The swap is let through here and only counted; the limit of three is checked
                // once the whole board has been seen.
                ++extras;
            } else {
                EXPECT_EQ(shown, drawn);
            }
            // One cube line for each number or operator cube, and only for them.
            const auto cube = board.cubes.find({x, y});
            // This goes by the character shown, not the one drawn, so an extra number cube needs
            // its cube line too.
            EXPECT_EQ(cube != board.cubes.end(), shown == 'N');
            if (cube != board.cubes.end()) {
                EXPECT_FALSE(cube->second.empty());
            }
        }
    }
    EXPECT_LE(extras, 3);
    // The arena branch hands the answer to stoi, which throws on an empty text.
    ASSERT_FALSE(board.answer.empty());

    if (c.mode == 2) {
        // The arena shows blanks for both numbers and the operator, so only the target can be
        // compared, spacing included.
        EXPECT_EQ(board.question, "____  __  ____  =  " + board.answer);
        EXPECT_TRUE(TargetCanBeMade(board)) << run.out;
    } else {
        EXPECT_FALSE(board.question.empty());
        int showing = 0;
        // Each match adds 1. Other cubes may happen to show the same number, so the check asks for
        // at least one and not exactly one.
        for (const auto& [cell, text] : board.cubes) showing += text == board.answer;
        EXPECT_GE(showing, 1) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, BoardCommand,
    ::testing::Values(
        BoardCase{"StoryStage1", "--mode story --difficulty easy --stage 1 --seed 3", 1, 1},
        BoardCase{"StoryStage6Hard", "--mode story --difficulty hard --stage 6 --seed 1", 1, 6},
        BoardCase{"StoryStage8Medium", "--difficulty medium --stage 8 --seed 9", 1, 8},
        BoardCase{"TimeAttackStage2", "--mode time-attack --stage 2 --seed 3", 3, 2},
        BoardCase{"ArenaIgnoresTheStage", "--mode arena --stage 5 --seed 3", 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool starts the round as the game does: with the same seed the game draws the question
// the tool shows.
TEST(BoardCommandGame, ShowsAQuestionTheGameDrawsWithTheSameSeed) {
    ScratchDir dir;
    for (const char* seed : {"5", "12"}) {
        SCOPED_TRACE(seed);
        const tool_test::Run board = RunTool(std::string("board --seed ") + seed, dir.path());
        ASSERT_EQ(board.exitCode, 0) << board.err;
        const std::string question = Parse(board.out).question;
        // Each seed has a data folder of its own, so the log read below holds the lines of that
        // one game.
        const std::filesystem::path data = dir.path() / seed;
        const tool_test::Run game =
            tool_test::RunProgram("calcora",
                                  std::string("--headless --mode story --frames 1 --seed ") + seed +
                                      " --data-dir '" + data.string() + "'",
                                  dir.path());
        ASSERT_EQ(game.exitCode, 0) << game.err;
        const std::string log = tool_test::ReadAll(data / "calcora.log");
        // The line break is part of the search, so "3 + 4" is not found inside "3 + 45". The
        // question may stand anywhere in the log.
        EXPECT_NE(log.find("QNS: " + question + "\n"), std::string::npos) << question;
    }
}

TEST(BoardCommandOptions, RefusesWhatTheGameRefuses) {
    ScratchDir dir;
    // Stages 0 and 9 lie just outside the range of 1 to 8.
    for (const char* args : {"--mode chess", "--difficulty extreme", "--stage 9", "--stage 0"}) {
        SCOPED_TRACE(args);
        const tool_test::Run run = RunTool(std::string("board ") + args, dir.path());
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace calcora
