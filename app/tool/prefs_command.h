#pragma once

#include <CLI/CLI.hpp>

namespace calcora::tool {

// `prefs show --data-dir DIR`: every key of the preference store, deciphered where enciphered.
void AddPrefsCommand(CLI::App& app, int& exitCode);

}  // namespace calcora::tool
