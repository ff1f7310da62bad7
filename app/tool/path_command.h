#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `path --stage S --from X,Y --to X,Y`: the walking route on a story stage's board.
void AddPathCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
