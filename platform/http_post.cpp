#include "platform/http_post.h"

#include <dlfcn.h>

#include <filesystem>

namespace calcora {

namespace {

struct Loaded {
    HttpPostEntry entry = nullptr;
    std::string error;
};

const Loaded& Module() {
    // Loaded once, by whichever thread posts first; the others wait for it here.
    static const Loaded loaded = [] {
        Loaded result;
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path file = self.parent_path() / kHttpModuleFile;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = handle ? dlsym(handle, kHttpModuleEntry) : nullptr;
        if (entry) {
            result.entry = reinterpret_cast<HttpPostEntry>(entry);
        } else {
            const char* why = dlerror();
            result.error = "the HTTP module cannot be loaded (" + file.string() +
                           "): " + (why ? why : "no entry");
        }
        return result;
    }();
    return loaded;
}

}  // namespace

HttpReply SendHttpPost(const HttpPost& post) {
    HttpReply reply;
    const Loaded& module = Module();
    if (!module.entry) {
        reply.error = module.error;
        return reply;
    }
    module.entry(post, reply);
    return reply;
}

}  // namespace calcora
