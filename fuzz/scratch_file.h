#pragma once

// For the targets whose input is a whole file of the player's data folder: each input becomes
// that file, alone in a folder of the run's own (in memory where the machine has /dev/shm).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path ScratchFolder(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("calcora-" + name + "-fuzz-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return pattern;
}

// Empties the folder, then writes the input as `file` in it.
inline std::filesystem::path WriteScratchFile(const std::filesystem::path& folder, const char* file,
                                              const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    const std::filesystem::path path = folder / file;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
