/*
 * Gives a frame an offscreen colour texture and depth buffer to be drawn into, then paints the
 * colour over framebuffer 0 with one quad. Begin binds the target and rebuilds its storage when
 * the size changes, the frame's draws follow, and End copies the result and leaves framebuffer 0
 * bound. All of it, the destructor included, needs the GL context to be current.
 */
#include "platform/render/frame_target.h"

#include <cstring>
#include <string>

namespace calcora {

namespace {

// Stretches the unit square over the viewport: corner (0, 0) lands at (-1, -1) and (1, 1) stays at
// (1, 1).
const char* kCopyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel for pixel: no filtering, so the window shows exactly what was drawn.
const char* kCopyFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

bool FrameTarget::SoftwareRasterizer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL returns null here when no context is current.
    if (!renderer) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (std::strstr(renderer, software)) return true;
    }
    return false;
}

bool FrameTarget::Wanted() {
    GLint samples = 0;
    // GL_SAMPLES describes the bound framebuffer, so this must be asked while the window's is
    // bound, not between Begin and End.
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples > 1 && SoftwareRasterizer();
}

FrameTarget::FrameTarget() {
    std::string error;
    program_ = gl::BuildProgram(kCopyVertex, kCopyFragment, error);
}

FrameTarget::~FrameTarget() {
    Release();
    glDeleteProgram(program_);
}

void FrameTarget::Release() {
    // Deleting the name 0 is ignored by GL, so this also works before the first Begin.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameTarget::Begin(int width, int height) {
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // Storage made this way cannot be resized, which is why a new size goes through Release
        // and new names.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::End(GLuint quad) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The copy must overwrite every pixel whatever state the frame left; both tests stay off
    // afterwards.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The depth of the frame is not needed again: a tiled rasterizer can skip keeping it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace calcora
