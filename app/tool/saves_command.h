#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `saves show --data-dir DIR`: the five save files as JSON.
void AddSavesCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
