#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `questions check FILE` and `questions sample FILE --difficulty easy|medium|hard --count N --seed
// S`.
void AddQuestionsCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
