/*
 * Prints the walking route between two cells of a story board. The cells are checked as text
 * during parsing and read again in Print, which builds the board, asks AstarGrid for a path and
 * then draws its steps one by one. A missing route is a normal answer with exit code 0, while a
 * missing board or path finder gives 1.
 */
#include "app/tool/path_command.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "app/tool/round_board.h"
#include "app/tool/round_options.h"
#include "player/astar_grid.h"

namespace calcora::tool {
namespace {

struct Cell {
    int x = 0;
    int y = 0;
};

struct PathOptions {
    int stage = 1;
    std::string from;
    std::string to;
};

// "X,Y" with both on the board.
bool ParseCell(const std::string& text, Cell& cell) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is not part of the number and skips no blanks.
    // For "3,7" it stops at the comma with x = 3, and the second call must end exactly at the
    // text's end, so "3,7a" and " 3,7" are refused.
    auto [comma, error] = std::from_chars(text.data(), end, cell.x);
    // The test for the end has to come before the comma is read, since a text such as "3" leaves
    // nothing there to look at.
    if (error != std::errc() || comma == end || *comma != ',') return false;
    auto [last, error2] = std::from_chars(comma + 1, end, cell.y);
    return error2 == std::errc() && last == end && cell.x >= 0 && cell.x < kCubeGridSize &&
           cell.y >= 0 && cell.y < kCubeGridSize;
}

const CLI::Validator kCell(
    [](std::string& text) {
        Cell cell;
        // CLI11 takes an empty string as acceptance and any other text as the error to show.
        return ParseCell(text, cell) ? std::string() : "takes X,Y with both from 0 to 9";
    },
    "X,Y");

int Print(const PathOptions& options) {
    Cell from, to;
    // The results can be ignored because kCell has already accepted both texts during parsing.
    ParseCell(options.from, from);
    ParseCell(options.to, to);
    // Mode, difficulty 0 and seed 0 are fixed here; the stage is what the user varies.
    const std::unique_ptr<World> world = BuildRoundBoard({RoundMode::Story, 0, options.stage}, 0);
    if (!world) return 1;
    AstarGrid* astar = AstarGrid::instance(*world);
    if (!astar) {
        std::cerr << "error: the round scene has no path finding\n";
        return 1;
    }
    // The board's y is the world's z, so cell 3,7 becomes the point (3, 0, 7).
    const auto at = [](Cell c) { return glm::vec3(c.x, 0.0f, c.y); };
    if (!astar->FindAstar(at(from), at(to))) {
        std::cout << "No Path\n";
        return 0;
    }
    // The route as the player is walked along it: each step until the target is reached.
    std::string route;
    Cell here = from;
    // When both cells are the same and a path was found, the loop does not run and an empty line
    // is printed.
    while (here.x != to.x || here.y != to.y) {
        const glm::vec3 step = astar->GetNextStep();
        const Cell next{static_cast<int>(step.x), static_cast<int>(step.z)};
        // A step that stays on the same cell makes no progress; without this exit, a route that
        // ended early could keep the loop running forever.
        if (next.x == here.x && next.y == here.y) {
            std::cerr << "error: the route stops short of the target\n";
            return 1;
        }
        if (!route.empty()) route += ' ';
        route += std::to_string(next.x) + "," + std::to_string(next.y);
        here = next;
    }
    std::cout << route << "\n";
    return 0;
}

}  // namespace

void AddPathCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PathOptions>();
    CLI::App* path = app.add_subcommand(
        "path",
        "Find the walking route on a story stage's board as the game does and print its cells "
        "as x,y separated by blanks, from the first step after the start to the target, or "
        "\"No Path\"");
    AddStageOption(*path, options->stage, "Story stage, 1 to 8");
    path->add_option("--from", options->from, "The player's cell")->required()->check(kCell);
    path->add_option("--to", options->to, "The tapped cell")->required()->check(kCell);
    path->callback([options, &exitCode] { exitCode = Print(*options); });
}

}  // namespace calcora::tool
