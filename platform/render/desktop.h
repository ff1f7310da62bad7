#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace calcora {

class World;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // frames > 0: run this many frames at a fixed 1/60 s and return; with a screenshot file the
    // last one is saved as a PNG.
    std::filesystem::path screenshot;
    long frames = 0;
    std::string title = "Calcora";
    // Runs before each frame's tick, after the window's events reached the input (a bot that
    // plays in the window, for demos and screenshots).
    std::function<void(World&)> beforeFrame;
    // Runs after each frame has been swapped, with the milliseconds it took from the start of
    // its events to the end of the swap (the client's own frame times).
    std::function<void(World&, double)> afterFrame;
};

// Runs the World in a window until it quits: SDL2 window with an OpenGL ES 3.0 context, the
// renderer, SDL_mixer sound, and mouse, touch, keys and gamepads as the World's input.
// Returns the process exit code.
int RunDesktop(World& world, const DesktopOptions& options);

}  // namespace calcora
