#include "platform/render/driver_preload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/gl.h"

namespace calcora {

namespace {

// Mesa keeps its drivers in "dri" beside the GL libraries (one file under many names on Debian,
// so the software one is the file a GPU's name loads too); LIBGL_DRIVERS_PATH moves them.
std::string DriverFile() {
    std::filesystem::path folder;
    if (const char* moved = std::getenv("LIBGL_DRIVERS_PATH"); moved && *moved) {
        folder = std::string(moved).substr(0, std::string(moved).find(':'));
    } else {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&glClear), &info) == 0 || !info.dli_fname) return {};
        folder = std::filesystem::path(info.dli_fname).parent_path() / "dri";
    }
    std::error_code error;
    const std::filesystem::path file = folder / "swrast_dri.so";
    return std::filesystem::exists(file, error) ? file.string() : std::string();
}

}  // namespace

void PreloadDriver() {
    // Kept loaded: the context loads it again by name and shares this copy.
    if (const std::string file = DriverFile(); !file.empty()) {
        dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

}  // namespace calcora
