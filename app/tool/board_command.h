#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `board --mode M --difficulty D --stage S --seed SEED`: the round's board as built.
void AddBoardCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
