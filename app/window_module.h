#pragma once

#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/render/desktop.h"

namespace calcora {

// What the game asks of the window, display, GPU and sound libraries. They sit in a module of
// their own, loaded only when a window opens: a headless run never maps or starts them, which
// was most of its start-up time and memory.
struct WindowModule {
    int (*runDesktop)(World& world, const DesktopOptions& options);
    std::unique_ptr<Device> (*makeDevice)();
    void (*showError)(const std::string& text);
    void (*preloadDriver)();
};

// The symbol the module exports its table under.
inline constexpr const char* kWindowModuleEntry = "calcora_window_module";
// Its file, beside the executable.
inline constexpr const char* kWindowModuleFile = "calcora_window.so";

}  // namespace calcora
