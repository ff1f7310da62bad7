/*
 * Forwards window calls to a table of functions in a module loaded at run time. Calls that cannot
 * do without a window go through NeededModule, which may end the process. The error box and the
 * preload use Module directly and do nothing on null.
 */
#include "app/window_link.h"

#include <cstdlib>
#include <iostream>

#include "app/window_module.h"
#include "platform/module_file.h"

namespace calcora {

namespace {

// Nothing, with the reason on stderr, when the module cannot be loaded.
const WindowModule* Module() {
    // A static local is initialised once even when the preload thread and the main thread arrive
    // together: the later one waits. A failed load is kept too, so its message prints once.
    static const WindowModule* module = []() -> const WindowModule* {
        std::string why;
        void* entry = ModuleEntry(kWindowModuleFile, kWindowModuleEntry, &why);
        if (!entry) {
            std::cerr << "calcora: cannot load the window " << why << "\n";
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
    // Destroying a std::thread that is still joinable would call std::terminate.
    if (loader_.joinable()) loader_.join();
}

}  // namespace calcora
