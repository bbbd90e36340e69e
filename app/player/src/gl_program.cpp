#include "gl_program.h"

#include <algorithm>
#include <string>

namespace player {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.c_str();
}

GLuint compile(GLenum type, const char* source, Status& status) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        status = Status::failure("shader did not compile: " + shaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, Status& status) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, status);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, status);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(std::size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        status = Status::failure("shader program did not link: " + std::string(text.c_str()));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

const char* shaderVersionLine() {
    return "#version 330 core\n";
}

GLuint buildVersionedProgram(const char* vertexBody, const char* fragmentBody, Status& status) {
    std::string vertex = std::string(shaderVersionLine()) + vertexBody;
    std::string fragment = std::string(shaderVersionLine()) + fragmentBody;
    return buildProgram(vertex.c_str(), fragment.c_str(), status);
}

}  // namespace player
