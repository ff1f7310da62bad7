/*
 * Prints the board of a round as text, read from a world that BuildRoundBoard has just built.
 * CLI11 fills the options while it parses, then runs the callback, which passes them to Print.
 * Print goes over the grid twice, first for the map of characters and then for the texts on the
 * cubes, with the question and the answer in between.
 */
#include "app/tool/board_command.h"

#include <cstdint>
#include <iostream>
#include <memory>

#include "app/tool/round_board.h"
#include "app/tool/round_options.h"
#include "board/block_type.h"
#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "platform/ui/graphic.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora::tool {
namespace {

struct BoardOptions {
    RoundChoice round;
    uint64_t seed = 0;
};

// The level-layout legend, for the cube as it was built: an extra number cube reads as one, and
// so does an arena cube, which shows its number or operator without taking the number type.
char Legend(const CubeNode* node) {
    // A null node counts as a gap, so callers may pass NodeAt's result unchecked.
    if (!node) return LegendOf(BlockType::blank);
    if (!node->nNumber.empty()) return LegendOf(BlockType::normal);
    return LegendOf(node->type);
}

CubeNode* NodeAt(const GridManager& grid, int x, int y) {
    // An empty grid position and a cube without a CubeNode both come back as null.
    GameObject* cube = grid.GridArray[x][y].get();
    return cube ? cube->GetComponent<CubeNode>() : nullptr;
}

int Print(const BoardOptions& options) {
    // The world owns what the references and pointers below lead to, so it has to live until the
    // last line is printed.
    const std::unique_ptr<World> world = BuildRoundBoard(options.round, options.seed);
    if (!world) return 1;
    const GridManager& grid = *GridManager::instance(*world);
    for (int x = 0; x < kCubeGridSize; ++x) {
        std::string line;
        for (int y = 0; y < kCubeGridSize; ++y) line += Legend(NodeAt(grid, x, y));
        std::cout << line << "\n";
    }
    const QuestionManager* questions = QuestionManager::instance(*world);
    // A round without a question manager or a question text still prints its "question:" line,
    // with nothing after the label.
    const Text* shown = questions ? questions->GO_Question.get() : nullptr;
    const AnswerManager* answers = AnswerManager::instance(*world);
    std::cout << "question: " << (shown ? shown->text : "") << "\n";
    std::cout << "answer: " << (answers ? answers->Answer() : "") << "\n";
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            const CubeNode* node = NodeAt(grid, x, y);
            // Legend decides here too, so the list names the same cells the map shows as N. A null
            // node has the blank legend and never gets as far as nNumber.
            if (Legend(node) == 'N') std::cout << x << "," << y << " " << node->nNumber << "\n";
        }
    }
    return 0;
}

}  // namespace

void AddBoardCommand(CLI::App& app, int& exitCode) {
    // The callback's copy of the shared pointer keeps the options alive: parsing writes to them
    // after this function has returned.
    auto options = std::make_shared<BoardOptions>();
    CLI::App* board = app.add_subcommand(
        "board",
        "Build a round's board as the game does at its first frame and print it: 10 lines, one "
        "per x from 0 to 9, of one character per y (\".\" gap, \"o\" plain floor, \"N\" number "
        "cube, \"M\" moving cube's start, \"e\" its end, \"T\" teleporter); then the question, "
        "the answer and one \"x,y TEXT\" line per number or operator cube");
    AddRoundOptions(*board, options->round);
    board->add_option("--seed", options->seed, "Seed of the random source")->capture_default_str();
    board->callback([options, &exitCode] { exitCode = Print(*options); });
}

}  // namespace calcora::tool
