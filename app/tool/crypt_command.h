#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `crypt encrypt TEXT` and `crypt decrypt BASE64`: the game's enciphered preference values.
void AddCryptCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
