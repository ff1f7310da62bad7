#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace calcora {

// An SQLite "file:" address for a path on disk, with the query (e.g. "mode=ro") after it. The
// characters that an address gives a meaning ('?', '#', '%') are escaped, so a folder named with
// them still opens the file it names and not another.
std::string SqliteFileUri(const std::filesystem::path& file, std::string_view query);

}  // namespace calcora
