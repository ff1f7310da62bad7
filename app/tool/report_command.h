#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `report --data-dir DIR [--days N] [--format text|csv|json]`: what the learner got right and
// wrong over the last days, per skill, with the same figures as the game's progress room.
void AddReportCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
