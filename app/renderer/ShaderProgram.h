#pragma once
#include <string>

#include "app/renderer/Gl.h"

// A linked vertex and fragment shader pair (GLSL ES 3.00).
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when either stage or
    // the link fails.
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // -1 for a uniform the compiler removed or that is not there.
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};
