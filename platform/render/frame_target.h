#pragma once

#include "platform/render/gl.h"

namespace calcora {

// A single-sampled colour and depth target the frame is drawn into and then copied to a
// multisampled window. A software rasterizer shades, tests and blends every sample of a
// multisampled window, which about doubles the frame; there the window's extra samples are not
// worth their cost.
class FrameTarget {
  public:
    // Whether the current context's driver rasterizes on the CPU.
    static bool SoftwareRasterizer();
    // True when the window is multisampled and the driver rasterizes in software.
    static bool Wanted();

    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool ok() const { return program_ != 0; }
    // Draws go to the target from here, at this size.
    void Begin(int width, int height);
    // Copies the frame to the window (framebuffer 0); `quad` is a vertex array of the unit square
    // as a triangle strip in attribute 0.
    void End(GLuint quad);

  private:
    void Release();
    GLuint program_ = 0;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace calcora
