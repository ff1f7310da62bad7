#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "app/http_module.h"

namespace calcora {

// The game's HTTP client, from the module beside the executable, loaded on the first request
// (on the thread that makes it). Without the module a request fails and says why.
HttpReply SendHttpPost(const HttpPost& post) {
    static std::once_flag once;
    static HttpModuleEntry entry = nullptr;
    static std::string error;
    std::call_once(once, [] {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path file = self.parent_path() / kHttpModuleFile;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) entry = reinterpret_cast<HttpModuleEntry>(dlsym(handle, kHttpModuleEntry));
        if (!entry) error = std::string("no HTTP client (") + dlerror() + ")";
    });
    if (!entry) return {false, 0, {}, error};
    return entry(post);
}

}  // namespace calcora
