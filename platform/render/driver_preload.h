#pragma once

#include <thread>

namespace calcora {

// Loads Mesa's rasterizer driver (with the compiler it links, the largest libraries the window
// opens) on a thread of its own while the window system starts on the main one; the context's
// own load then finds it loaded. Where there is no such driver it does nothing. Waits for the
// load when it goes.
class DriverPreload {
  public:
    DriverPreload();
    ~DriverPreload();
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

  private:
    std::thread loader_;
};

}  // namespace calcora
