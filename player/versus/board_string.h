#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calcora {

class World;

// The board string of a match: the texts of every ground cube in the order the scene lists
// them, joined with ",". Both devices build the same arena in the same order, so entry i names
// the same cell on both.
std::string SaveBoard(World& world);
// Applies a board string to the local board: a carried cube ("?") loses its display, a used
// cell ("!") is used, any other difference is shown as that operator or number. Returns the
// entries.
std::vector<std::string> LoadBoard(World& world, const std::string& newBoard);
std::vector<std::string> SplitBoard(const std::string& board);

// What a board string from the other device must be before it is applied: an entry per local
// cube, each a number of up to four digits, an operator, "?", "!" or empty. Empty when it is
// fine, else why not. A device with no board (still outside the arena) takes any number of
// entries, as it has nothing to apply them to.
std::string BoardStringProblem(const std::string& board, size_t localCubes);
// A target as the arena deals it: a whole number of up to four digits.
bool IsTargetText(std::string_view text);

}  // namespace calcora
