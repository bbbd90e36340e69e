#include "gl_program.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace player {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log length may be 0, so at least one byte is kept for a terminator.
    std::string text(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.c_str();
}

// The shader's text under this build's version line in place of its own.
std::string withVersionLine(std::string_view source) {
    if (source.starts_with("#version")) {
        const std::size_t end = source.find('\n');
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    }
    return std::string(shaderVersionLine()) + std::string(source);
}

Result<GLuint> compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    const std::string text = withVersionLine(source);
    const char* lines = text.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = shaderLog(shader);
        glDeleteShader(shader);
        return Result<GLuint>::failure("shader did not compile: " + log);
    }
    return shader;
}

}  // namespace

const char* shaderVersionLine() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

Result<GLuint> buildProgram(const char* vertexSource, const char* fragmentSource) {
    Result<GLuint> vs = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs) return vs.status();
    Result<GLuint> fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(*vs);
        return fs.status();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(std::size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        return Result<GLuint>::failure("shader program did not link: " + std::string(text.c_str()));
    }
    return program;
}

}  // namespace player
