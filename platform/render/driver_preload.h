#pragma once

namespace calcora {

// Loads Mesa's rasterizer driver (with the compiler it links, the largest libraries the window
// opens), to be called on a thread of its own while the window system starts on the main one;
// the context's own load then finds it loaded. Where there is no such driver it does nothing.
void PreloadDriver();

}  // namespace calcora
