/*
 * Builds the constant table of window functions, backed by SDL, and hands out its address through
 * one exported C function.
 */
#include "app/window_module.h"

#include <SDL.h>

#include "platform/render/driver_preload.h"
#include "platform/render/sdl_device.h"

namespace {

std::unique_ptr<calcora::Device> MakeSdlDevice() {
    return std::make_unique<calcora::SdlDevice>();
}

void ShowError(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Calcora", text.c_str(), nullptr);
}

// Filled by position, so the order must match WindowModule's fields.
const calcora::WindowModule kModule{&calcora::RunDesktop, &MakeSdlDevice, &ShowError,
                                    &calcora::PreloadDriver};

}  // namespace

// C linkage keeps the symbol unmangled, matching kWindowModuleEntry.
extern "C" __attribute__((visibility("default"))) const calcora::WindowModule*
calcora_window_module() {
    return &kModule;
}
