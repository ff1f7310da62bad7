#include "app/window_link.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/window_module.h"

namespace calcora {

namespace {

// Nothing, with the reason on stderr, when the module cannot be loaded.
const WindowModule* Module() {
    static const WindowModule* module = []() -> const WindowModule* {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path file = self.parent_path() / kWindowModuleFile;
        // Every symbol is bound now, so a module that does not fit this executable says so
        // here rather than in the middle of a frame.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* entry = handle ? dlsym(handle, kWindowModuleEntry) : nullptr;
        if (!entry) {
            std::cerr << "calcora: cannot load the window (" << file.string() << "): " << dlerror()
                      << "\n";
            return nullptr;
        }
        return reinterpret_cast<const WindowModule* (*)()>(entry)();
    }();
    return module;
}

const WindowModule& NeededModule() {
    const WindowModule* module = Module();
    if (!module) std::exit(2);
    return *module;
}

}  // namespace

int RunDesktopWindow(World& world, const DesktopOptions& options) {
    return NeededModule().runDesktop(world, options);
}

std::unique_ptr<Device> MakeWindowDevice() {
    return NeededModule().makeDevice();
}

void ShowWindowError(const std::string& text) {
    if (const WindowModule* module = Module()) module->showError(text);
}

WindowPreload::WindowPreload()
    : loader_([] {
          if (const WindowModule* module = Module()) module->preloadDriver();
      }) {}

WindowPreload::~WindowPreload() {
    if (loader_.joinable()) loader_.join();
}

}  // namespace calcora
