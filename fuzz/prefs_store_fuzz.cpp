// The preference store is a file in the player's data folder: the bytes become that file, which
// the store opens, saves to and opens again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/log.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = ScratchFolder("store");
    const std::filesystem::path file = WriteScratchFile(folder, "prefs.db", data, size);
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
