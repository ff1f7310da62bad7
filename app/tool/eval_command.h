#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `eval TOKEN...`: the answer text the game computes for an expression.
void AddEvalCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
