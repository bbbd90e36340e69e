// The GL state the player's renderers set, mirrored on our side so a draw sends GL only what
// changed: a GL call costs far more than a comparison, most of all in a browser, where each one
// crosses into the page's script and WebGL checks it. Every renderer of the player sets program,
// vertex array, texture, capabilities, face culling, depth and blending through here and deletes
// what it bound through here too (GL hands a deleted name out again). The mirror forgets what it
// knows when a context is made and at the start of each frame, so GL calls made outside it can
// only cost a call, never a wrong draw.
#pragma once

#include "gl.h"

namespace player::gl_state {

// Nothing is known: the next set of each state is sent.
void forget();

void useProgram(GLuint program);
void bindVertexArray(GLuint vertexArray);
// Texture unit 0, the only one the player draws with.
void bindTexture(GLuint texture);
void deleteTexture(GLuint texture);
void deleteVertexArray(GLuint vertexArray);
void deleteProgram(GLuint program);

// GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND or GL_SCISSOR_TEST.
void enable(GLenum capability, bool on);
void frontFace(GLenum mode);
void cullFace(GLenum mode);
void depthFunc(GLenum function);
void depthMask(bool write);
void blendFunc(GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha,
               GLenum destinationAlpha);

}  // namespace player::gl_state
