#include "gl_state.h"

#include <array>

namespace player::gl_state {
namespace {

constexpr GLuint kUnknown = 0xFFFFFFFFu;

struct Mirror {
    GLuint program = kUnknown, vertexArray = kUnknown, texture = kUnknown;
    // Indexed like kCapabilities; -1 unknown, else 0 or 1.
    std::array<int, 4> capabilities{-1, -1, -1, -1};
    GLenum frontFace = kUnknown, cullFace = kUnknown, depthFunc = kUnknown;
    int depthMask = -1;
    std::array<GLenum, 4> blend{kUnknown, kUnknown, kUnknown, kUnknown};
};

constexpr std::array<GLenum, 4> kCapabilities{GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND,
                                              GL_SCISSOR_TEST};

// One GL context is current in a process at a time, and forget() runs when one is made.
Mirror mirror;

}  // namespace

void forget() {
    mirror = Mirror{};
    // Every texture the player binds is on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

void useProgram(GLuint program) {
    if (mirror.program == program) return;
    mirror.program = program;
    glUseProgram(program);
}

void bindVertexArray(GLuint vertexArray) {
    if (mirror.vertexArray == vertexArray) return;
    mirror.vertexArray = vertexArray;
    glBindVertexArray(vertexArray);
}

void bindTexture(GLuint texture) {
    if (mirror.texture == texture) return;
    mirror.texture = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(GLuint texture) {
    if (texture == 0) return;
    if (mirror.texture == texture) mirror.texture = 0;  // GL unbinds a deleted texture
    glDeleteTextures(1, &texture);
}

void deleteVertexArray(GLuint vertexArray) {
    if (vertexArray == 0) return;
    if (mirror.vertexArray == vertexArray) mirror.vertexArray = 0;
    glDeleteVertexArrays(1, &vertexArray);
}

void deleteProgram(GLuint program) {
    if (program == 0) return;
    // A program in use lives on until another is used: the mirror must send the next use.
    if (mirror.program == program) mirror.program = kUnknown;
    glDeleteProgram(program);
}

void enable(GLenum capability, bool on) {
    for (std::size_t i = 0; i < kCapabilities.size(); ++i) {
        if (kCapabilities[i] != capability) continue;
        if (mirror.capabilities[i] == int(on)) return;
        mirror.capabilities[i] = int(on);
        break;
    }
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void frontFace(GLenum mode) {
    if (mirror.frontFace == mode) return;
    mirror.frontFace = mode;
    glFrontFace(mode);
}

void cullFace(GLenum mode) {
    if (mirror.cullFace == mode) return;
    mirror.cullFace = mode;
    glCullFace(mode);
}

void depthFunc(GLenum function) {
    if (mirror.depthFunc == function) return;
    mirror.depthFunc = function;
    glDepthFunc(function);
}

void depthMask(bool write) {
    if (mirror.depthMask == int(write)) return;
    mirror.depthMask = int(write);
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void blendFunc(GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha,
               GLenum destinationAlpha) {
    std::array<GLenum, 4> wanted{sourceColor, destinationColor, sourceAlpha, destinationAlpha};
    if (mirror.blend == wanted) return;
    mirror.blend = wanted;
    glBlendFuncSeparate(sourceColor, destinationColor, sourceAlpha, destinationAlpha);
}

}  // namespace player::gl_state
