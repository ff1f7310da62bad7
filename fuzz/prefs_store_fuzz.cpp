// The preference store is a file in the player's data folder: the bytes become that file, which
// the store opens, saves to and opens again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace {

std::filesystem::path ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "calcora-store-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = ScratchFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    const std::filesystem::path file = folder / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    calcora::Log log;
    log.SetEchoToStderr(false);
    {
        auto prefs = calcora::OpenSqlitePrefs(file, log);
        prefs->SetInt("MODE", 3);
        if (!prefs->Save()) return 0;  // a store that cannot be written, as a full disk
    }
    // Whatever the file was, a save leaves a store that reads back.
    if (calcora::OpenSqlitePrefs(file, log)->GetInt("MODE") != 3) __builtin_trap();
    return 0;
}
