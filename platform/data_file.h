#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace calcora {

// Reading and writing the files of the data folder, which anyone may have put there: only
// regular files are opened (a FIFO would block the game for good), never more than a bound.
struct FileRead {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // why a file that is there could not be read
};
FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

// Writes the bytes to a temporary file of a name no other writer uses, flushes it to the disk,
// renames it over the file and flushes the folder: a crash at any moment leaves the old file or
// the new one, and at most a temporary file that RemoveStaleTemporaries takes away.
// With flush false neither the file nor the folder is flushed: for a file whose bytes are
// already kept durably elsewhere, from where the next start makes good what a crash lost. A
// crash of the game alone still leaves the old file or the new one.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error, bool flush = true);

// Removes what writes of these files cut off by a crash left behind in the folder.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::vector<std::string>& names);

// Renames the file to "<file>.<tag>-<unix time>" (with a counter when taken), never deleting
// it. Returns the new name, or an empty path and the reason.
std::filesystem::path SetFileAside(const std::filesystem::path& file, std::string_view tag,
                                   std::string* error);

}  // namespace calcora
