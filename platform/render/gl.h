#pragma once

// The one place that chooses the GL flavour: OpenGL ES 3.0, on phones and, through Mesa, on the
// desktop.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace calcora::gl {

// Compiles and links a program; on failure returns 0 and fills the error text.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// A texture of one or two unsigned-byte channels (red, or red and green), tightly packed rows,
// unfiltered and clamped at its edges: for what is drawn a pixel to a texel.
GLuint PixelTexture(int width, int height, int channels, const uint8_t* texels);

}  // namespace calcora::gl
