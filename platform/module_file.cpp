/*
 * Finds a named entry in a shared module that sits beside the executable, located through
 * /proc/self/exe.
 */
#include "platform/module_file.h"

#include <dlfcn.h>

#include <filesystem>

namespace calcora {

void* ModuleEntry(const char* file, const char* entry, std::string* why) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path path = self.parent_path() / file;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* address = handle ? dlsym(handle, entry) : nullptr;
    if (!address) {
        // Holds the dlopen or dlsym failure, and is null when the symbol exists but its address is
        // null.
        const char* reason = dlerror();
        *why = "(" + path.string() + "): " + (reason ? reason : "no entry");
    }
    return address;
}

}  // namespace calcora
