#pragma once

namespace calcora {

// The drawing surface of a World in pixels; the desktop backend keeps it in step with the window.
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace calcora
