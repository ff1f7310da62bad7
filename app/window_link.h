#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/device.h"
#include "platform/render/desktop.h"

namespace calcora {

// The window's side of the game, from the module beside the executable (loaded on the first
// call). A module that cannot be loaded ends the process with a message on stderr (exit code
// 2): without it there is no window to show. The error box is then left out.
int RunDesktopWindow(World& world, const DesktopOptions& options);
std::unique_ptr<Device> MakeWindowDevice();
void ShowWindowError(const std::string& text);

// Loads the module, and the graphics driver it will open, on a thread of its own while the
// world is made on the main one, which finds them loaded when it opens the window. Waits for
// the loads when it goes.
class WindowPreload {
  public:
    WindowPreload();
    ~WindowPreload();
    WindowPreload(const WindowPreload&) = delete;
    WindowPreload& operator=(const WindowPreload&) = delete;

  private:
    std::thread loader_;
};

}  // namespace calcora
