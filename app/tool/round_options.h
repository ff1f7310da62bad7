#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "app/round_choice.h"

namespace calcora::tool {

// `--difficulty easy|medium|hard`, read as the game reads it, into 0, 1 or 2.
CLI::Option* AddDifficultyOption(CLI::App& command, int& difficulty,
                                 const std::string& description);
// `--mode story|arena|time-attack`, `--difficulty` and `--stage 1-8`, as `calcora` takes them.
void AddRoundOptions(CLI::App& command, RoundChoice& choice);
// `--stage 1-8` alone, for commands that only know story stages.
void AddStageOption(CLI::App& command, int& stage, const std::string& description);

}  // namespace calcora::tool
