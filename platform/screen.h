#pragma once

namespace calcora {

// The narrowest window a layout is made for: the screens and the 3D view of a narrower one (a
// phone held upright) keep this one's width and gain height.
constexpr float kNarrowestAspect = 4.0f / 3.0f;

// The drawing surface of a World in pixels; the desktop backend keeps it in step with the window.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace calcora
