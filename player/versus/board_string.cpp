/*
 * Turns the board into a comma-joined string and applies such a string to the local cubes. Saving
 * and loading both go by the order of GroundCubes, so entry and cube are matched by position
 * alone. LoadBoard does not check what it is given; BoardStringProblem does that and has to be
 * asked first.
 */
#include "player/versus/board_string.h"

#include <algorithm>
#include <cctype>

#include "board/cube_node.h"
#include "platform/world.h"
#include "questions/number_redeal.h"

namespace calcora {

namespace {

bool IsOperator(std::string_view e) {
    return e == "+" || e == "-" || e == "*" || e == "/";
}

bool IsNumberText(std::string_view text) {
    // The sign does not count toward the four digits: "-1234" passes, a lone "-" does not.
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.size() <= 4 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

std::string SaveBoard(World& world) {
    std::string board;
    bool first = true;
    for (const CubeNode* cube : GroundCubes(world)) {
        // A flag is used because the first cube's text may be empty, and testing the string
        // instead would lose a comma and shift the entries.
        if (!first) board += ',';
        board += cube->nNumber;
        first = false;
    }
    return board;
}

std::vector<std::string> SplitBoard(const std::string& board) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (true) {
        const size_t comma = board.find(',', start);
        // Without a further comma the length exceeds what is left, and substr takes the rest.
        // "7,+," gives "7", "+" and an empty entry.
        entries.push_back(board.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return entries;
}

std::vector<std::string> LoadBoard(World& world, const std::string& newBoard) {
    std::vector<std::string> entries = SplitBoard(newBoard);
    const std::vector<CubeNode*> cubes = GroundCubes(world);
    const size_t count = std::min(cubes.size(), entries.size());
    for (size_t i = 0; i < count; ++i) {
        CubeNode& cube = *cubes[i];
        const std::string& e = entries[i];
        // An entry equal to the cube's text matches no branch, so unchanged cubes are not rebuilt.
        if (e == "?" && cube.nNumber != "?") {
            cube.Delete();
            cube.nNumber = "?";
        } else if (e == "!" && cube.nNumber != "!") {
            cube.Used();
        } else if (e != cube.nNumber) {
            cube.Delete();
            if (IsOperator(e)) {
                cube.SpawnSymbol(e[0]);
            } else {
                cube.SpawnNumber(e);
            }
        }
    }
    return entries;
}

std::string BoardStringProblem(const std::string& board, size_t localCubes) {
    const std::vector<std::string> entries = SplitBoard(board);
    if (localCubes > 0 && entries.size() != localCubes) {
        return "a board string of " + std::to_string(entries.size()) + " entries for a board of " +
               std::to_string(localCubes) + " cubes";
    }
    for (const std::string& e : entries) {
        if (e.empty() || e == "?" || e == "!" || IsOperator(e) || IsNumberText(e)) continue;
        return "a board entry \"" + e.substr(0, 16) + "\" that is no number or operator";
    }
    return {};
}

bool IsTargetText(std::string_view text) {
    return IsNumberText(text);
}

}  // namespace calcora
