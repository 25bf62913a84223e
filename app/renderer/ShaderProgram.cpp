/*
 * Builds a GL program from two source strings: each stage is compiled, both are linked, and a
 * failure at either step throws with the driver's log. A constructor that throws never runs the
 * destructor, so every failure path deletes its own GL objects first.
 */
#include "app/renderer/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace {

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A reported length of 0 still gets one zeroed byte, so log.data() is a terminated string.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Deleting an attached shader only flags it; GL frees it along with the program, so neither
    // outcome of the link needs more cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(1024, '\0');
        glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(_program);
        throw std::runtime_error(std::string("shaders do not link: ") + log.data());
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(_program); }
