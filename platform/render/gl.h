#pragma once

// The one place that chooses the GL flavour: OpenGL ES 3.0, on phones and, through Mesa, on the
// desktop.
#include <GLES3/gl3.h>

#include <string>

namespace calcora::gl {

// Compiles and links a program; on failure returns 0 and fills the error text.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace calcora::gl
