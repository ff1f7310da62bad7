/*
 * Forwards each post to an entry point taken from a separately loaded module, which fills in the
 * reply. The outcome of the load, entry or error text, stays in a function-local static, so a
 * failed load is not tried again and later posts get the same error.
 */
#include "platform/http_post.h"

#include "platform/module_file.h"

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
        std::string why;
        result.entry =
            reinterpret_cast<HttpPostEntry>(ModuleEntry(kHttpModuleFile, kHttpModuleEntry, &why));
        if (!result.entry) result.error = "the HTTP module cannot be loaded " + why;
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
