#include "player/renderer2d.h"

#include "gl.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "gl_program.h"
#include "gl_state.h"

namespace player {
namespace {

using engine::kDegToRad;
using engine::kPi;

// Turns pixels into clip space and flips y. In an 800 by 600 viewport, (0, 0) becomes (-1, 1) and
// (400, 300) becomes (0, 0).
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0,
                       1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// Shapes sample a 1x1 white texel; text samples glyph coverage. Both use red as alpha.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

// Eight packed floats, uploaded as they are. The order and size must match the attribute offsets
// set in init.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

// Clockwise-from-up angle to a screen direction (y grows downwards).
Vec2 direction(float degrees) {
    float a = degrees * kDegToRad;
    return {std::sin(a), -std::cos(a)};
}

// Steps per quarter circle, growing with the radius: 20 pixels gives 12, while small corners keep
// 3 and large ones stop at 24.
int segmentsFor(float radius) {
    return std::clamp(int(radius * 0.6f), 3, 24);
}

// Outline of a rounded rectangle, clockwise on screen, `perCorner + 1` points per corner.
std::vector<Vec2> roundedContour(Rect r, float radius, int perCorner) {
    // Limits the radius to half the shorter side, so neighbouring corners can't cross. Width and
    // height must not be negative here.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= perCorner; ++i) {
            // Corner 0 is the top right and covers 0 to 90 degrees; each following corner starts
            // 90 degrees later. Both ends are included, and the straight sides come from joining
            // one corner's last point to the next one's first.
            float degrees = float(corner) * 90.0f + 90.0f * float(i) / float(perCorner);
            points.push_back(centres[corner] + direction(degrees) * radius);
        }
    }
    return points;
}

}  // namespace

struct Renderer2D::State {
    GLuint program = 0, vao = 0, vbo = 0, white = 0;
    GLint uViewport = -1, uTexture = -1;
    std::vector<Vertex> batch;
    GLuint batchTexture = 0;
    FontLibrary fonts;
    std::map<const FontAtlas*, GLuint> atlasTextures;
    int fontGeneration = 0;
    bool fontsMissingReported = false;
    std::vector<Rect> clips;
    int width = 1, height = 1;
    int sentWidth = 0, sentHeight = 0;  // the program keeps its viewport uniform

    ~State() {
        for (auto& [atlas, texture] : atlasTextures)
            gl_state::deleteTexture(texture);
        gl_state::deleteTexture(white);
        glDeleteBuffers(1, &vbo);
        gl_state::deleteVertexArray(vao);
        gl_state::deleteProgram(program);
    }

    void flush() {
        if (batch.empty()) return;
        gl_state::useProgram(program);
        if (sentWidth != width || sentHeight != height) {
            glUniform2f(uViewport, float(width), float(height));
            sentWidth = width;
            sentHeight = height;
        }
        gl_state::bindTexture(batchTexture);
        gl_state::bindVertexArray(vao);
        // The vertex array does not hold the array-buffer binding, so it is bound each time.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(Vertex)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.size()));
        batch.clear();
    }

    // Pending vertices refer to the old texture, so they must be drawn before the switch.
    void useTexture(GLuint texture) {
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
    }

    void vertex(Vec2 p, Vec2 uv, Color c) {
        batch.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }

    void solidTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        useTexture(white);
        // Samples the middle of the white texel, which leaves the colour's alpha unchanged.
        Vec2 uv{0.5f, 0.5f};
        vertex(a, uv, color);
        vertex(b, uv, color);
        vertex(c, uv, color);
    }

    // Fills an outline from one inner point. The whole rim must be visible from that centre, or
    // triangles would spill outside. Pass closed for a full loop and leave it off for a sector.
    void fan(Vec2 centre, const std::vector<Vec2>& rim, Color color, bool closed) {
        for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
            solidTriangle(centre, rim[i], rim[i + 1], color);
        }
        if (closed && rim.size() > 2) solidTriangle(centre, rim.back(), rim.front(), color);
    }

    // Fills the band between two outlines by joining points with the same index, so both must be
    // built with equal counts and angles. An open band stops before linking the last pair to the
    // first.
    void ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color,
              bool closed) {
        std::size_t n = std::min(outer.size(), inner.size());
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = i + 1;
            if (j == n) {
                if (!closed) break;
                j = 0;
            }
            solidTriangle(outer[i], outer[j], inner[j], color);
            solidTriangle(outer[i], inner[j], inner[i], color);
        }
    }

    GLuint textureFor(const FontAtlas& atlas) {
        if (fonts.generation() != fontGeneration) {  // reloaded faces: old atlases are gone
            flush();
            for (auto& [old, texture] : atlasTextures)
                gl_state::deleteTexture(texture);
            atlasTextures.clear();
            fontGeneration = fonts.generation();
        }
        auto it = atlasTextures.find(&atlas);
        if (it != atlasTextures.end()) return it->second;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        gl_state::bindTexture(texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        // Glyphs sit on whole pixels at their baked size, so no filtering is wanted.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasTextures[&atlas] = texture;
        return texture;
    }
};

Renderer2D::Renderer2D() = default;
Renderer2D::~Renderer2D() = default;

// Valid after init has installed a state, which it also does when the default font fails to load.
FontLibrary& Renderer2D::fonts() {
    assert(state_ && "Renderer2D::init first");
    return state_->fonts;
}

Status Renderer2D::init() {
    auto state = std::make_unique<State>();
    Result<GLuint> program = buildProgram(kVertex, kFragment);
    if (!program) return program.status();
    state->program = *program;
    state->uViewport = glGetUniformLocation(state->program, "uViewport");
    state->uTexture = glGetUniformLocation(state->program, "uTexture");
    gl_state::useProgram(state->program);
    glUniform1i(state->uTexture, 0);
    glGenVertexArrays(1, &state->vao);
    glGenBuffers(1, &state->vbo);
    gl_state::bindVertexArray(state->vao);
    glBindBuffer(GL_ARRAY_BUFFER, state->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    gl_state::bindVertexArray(0);

    const std::uint8_t whiteTexel = 255;
    glGenTextures(1, &state->white);
    gl_state::bindTexture(state->white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &whiteTexel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    Status fontStatus = state->fonts.loadDefault();
    state_ = std::move(state);
    if (!fontStatus) return Status::failure("text disabled: " + fontStatus.message());
    return Status::success();
}

void Renderer2D::begin(int viewportWidth, int viewportHeight) {
    if (!state_) return;
    state_->width = std::max(1, viewportWidth);
    state_->height = std::max(1, viewportHeight);
    state_->batch.clear();
    state_->clips.clear();
    gl_state::enable(GL_SCISSOR_TEST, false);
    glViewport(0, 0, state_->width, state_->height);
    gl_state::enable(GL_DEPTH_TEST, false);
    gl_state::enable(GL_CULL_FACE, false);
    gl_state::enable(GL_BLEND, true);
    gl_state::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer2D::end() {
    if (!state_) return;
    state_->flush();
    state_->clips.clear();
    gl_state::enable(GL_SCISSOR_TEST, false);
}

namespace {

void applyClip(const std::vector<Rect>& clips, int viewportHeight) {
    if (clips.empty()) {
        gl_state::enable(GL_SCISSOR_TEST, false);
        return;
    }
    const Rect& c = clips.back();
    // Scissor boxes count rows from the bottom.
    gl_state::enable(GL_SCISSOR_TEST, true);
    glScissor(int(std::floor(c.x)), int(std::floor(float(viewportHeight) - c.y - c.h)),
              int(std::ceil(c.w)), int(std::ceil(c.h)));
}

}  // namespace

// Clips nest: the new one is cut to the one around it. Inside an outer clip of x 0 to 100, a
// request for 80 to 130 becomes 80 to 100. Clips that don't meet get size 0, which hides
// everything until the matching popClip.
void Renderer2D::pushClip(Rect r) {
    if (!state_) return;
    // The scissor applies when a batch is drawn, so shapes queued under the old clip have to go
    // out first.
    state_->flush();
    if (!state_->clips.empty()) {
        const Rect& outer = state_->clips.back();
        float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
        float x1 = std::min(r.x + r.w, outer.x + outer.w);
        float y1 = std::min(r.y + r.h, outer.y + outer.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    state_->clips.push_back(r);
    applyClip(state_->clips, state_->height);
}

// Draws what was queued under the inner clip, then restores the outer one. A pop on an empty stack
// is ignored.
void Renderer2D::popClip() {
    if (!state_ || state_->clips.empty()) return;
    state_->flush();
    state_->clips.pop_back();
    applyClip(state_->clips, state_->height);
}

void Renderer2D::rect(Rect r, Color color) {
    if (!state_ || r.w <= 0 || r.h <= 0) return;
    Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    state_->solidTriangle(a, b, c, color);
    state_->solidTriangle(a, c, d, color);
}

// A radius under half a pixel would not show, so a plain rectangle is drawn with two triangles.
// Otherwise the outline is convex and can be filled from its middle.
void Renderer2D::roundedRect(Rect r, float radius, Color color) {
    if (!state_ || r.w <= 0 || r.h <= 0) return;
    if (radius < 0.5f) return rect(r, color);
    std::vector<Vec2> rim = roundedContour(r, radius, segmentsFor(radius));
    state_->fan({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, rim, color, true);
}

void Renderer2D::outline(Rect r, float thickness, Color color, float radius) {
    if (!state_ || r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    // At half the shorter side the hole has closed, and a larger value would turn the inner
    // rectangle inside out.
    thickness = std::min(thickness, std::min(r.w, r.h) * 0.5f);
    int perCorner = radius < 0.5f ? 1 : segmentsFor(radius);
    Rect inner{r.x + thickness, r.y + thickness, r.w - 2 * thickness, r.h - 2 * thickness};
    // Both contours get the same perCorner, as ring needs. The inner radius shrinks by the
    // thickness, which keeps the border even around the corners.
    state_->ring(roundedContour(r, radius, perCorner),
                 roundedContour(inner, std::max(0.0f, radius - thickness), perCorner), color, true);
}

// Draws the filled part of a progress image; the amount is limited to 0..1. Horizontal grows from
// the left, vertical from the bottom, and radial clockwise from the top.
void Renderer2D::filledImage(Rect r, Color color, float fillAmount, FillMethod method) {
    if (!state_) return;
    float f = engine::clamp01(fillAmount);
    if (f <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            return rect({r.x, r.y, r.w * f, r.h}, color);
        case FillMethod::Vertical:
            // At 0.25 of a height of 100, the strip starts 75 down and is 25 high.
            return rect({r.x, r.y + r.h * (1 - f), r.w, r.h * f}, color);
        case FillMethod::Radial360:
            break;
    }
    // Sector of the rectangle: rays from the centre to its border, with the corners included
    // exactly so the edges stay straight.
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float sweep = f * 360.0f;
    std::vector<float> angles;
    for (int i = 0; i <= 64; ++i)
        angles.push_back(sweep * float(i) / 64.0f);
    // Depends on the shape of the rectangle: 45 degrees for a square, about 63.4 when it is twice
    // as wide as high.
    float cornerAngle = std::atan2(hw, hh) / kDegToRad;  // up-right corner, clockwise from up
    for (float corner :
         {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
        if (corner < sweep) angles.push_back(corner);
    }
    // The corners were appended at the end; fan needs the rim in angular order.
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> rim;
    for (float degrees : angles) {
        Vec2 d = direction(degrees);
        // Distance along the ray to a vertical side, and below to a horizontal one; the nearer is
        // where it leaves the rectangle. The huge value stands for a ray parallel to that side and
        // avoids dividing by zero.
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        rim.push_back(centre + d * std::min(tx, ty));
    }
    state_->fan(centre, rim, color, false);
}

void Renderer2D::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    if (state_) state_->solidTriangle(a, b, c, color);
}

void Renderer2D::circle(Vec2 centre, float radius, Color color) {
    if (!state_ || radius <= 0) return;
    // A radius of 20 gives 30 sides. The limits keep small circles round and cap the cost of large
    // ones.
    int segments = std::clamp(int(radius * 1.5f), 12, 96);
    std::vector<Vec2> rim;
    for (int i = 0; i < segments; ++i) {
        rim.push_back(centre + direction(360.0f * float(i) / float(segments)) * radius);
    }
    state_->fan(centre, rim, color, true);
}

// Draws a band that starts at startDegrees, clockwise from up; a negative sweep goes the other
// way. There is one segment per 6 degrees, so a sweep of 90 has 15 segments and 16 points per
// edge.
void Renderer2D::arc(Vec2 centre, float innerRadius, float outerRadius, float startDegrees,
                     float sweepDegrees, Color color) {
    if (!state_ || outerRadius <= innerRadius || sweepDegrees == 0) return;
    int segments = std::clamp(int(std::fabs(sweepDegrees) / 6.0f), 2, 96);
    std::vector<Vec2> outer, inner;
    for (int i = 0; i <= segments; ++i) {
        Vec2 d = direction(startDegrees + sweepDegrees * float(i) / float(segments));
        outer.push_back(centre + d * outerRadius);
        inner.push_back(centre + d * innerRadius);
    }
    state_->ring(outer, inner, color, false);
}

void Renderer2D::line(Vec2 a, Vec2 b, float thickness, Color color) {
    if (!state_) return;
    Vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Too short to have a direction, and the division below needs a length above zero.
    if (length < 1e-6f) return;
    // Perpendicular to the line and half its thickness long, so the stroke is centred on a-b. The
    // ends are cut square at the two points.
    Vec2 n{-d.y / length * thickness * 0.5f, d.x / length * thickness * 0.5f};
    state_->solidTriangle(a + n, b + n, b - n, color);
    state_->solidTriangle(a + n, b - n, a - n, color);
}

void Renderer2D::text(std::string_view utf8, Rect box, float pixelSize, Color color, HAlign halign,
                      VAlign valign, bool bold) {
    if (!state_ || utf8.empty()) return;
    if (!state_->fonts.loaded()) {
        // Reported once per state, or the log would fill up with a line per text call.
        if (!state_->fontsMissingReported) engine::logWarning("no font loaded; text is not drawn");
        state_->fontsMissingReported = true;
        return;
    }
    const FontAtlas& atlas = state_->fonts.atlas(pixelSize, bold);
    TextLayout layout = layoutText(atlas, utf8, box, halign, valign);
    // The texture must be selected before the vertices are added, because useTexture and
    // textureFor may both flush the batch.
    state_->useTexture(state_->textureFor(atlas));
    for (const GlyphQuad& q : layout.quads) {
        state_->vertex({q.x0, q.y0}, {q.u0, q.v0}, color);
        state_->vertex({q.x1, q.y0}, {q.u1, q.v0}, color);
        state_->vertex({q.x1, q.y1}, {q.u1, q.v1}, color);
        state_->vertex({q.x0, q.y0}, {q.u0, q.v0}, color);
        state_->vertex({q.x1, q.y1}, {q.u1, q.v1}, color);
        state_->vertex({q.x0, q.y1}, {q.u0, q.v1}, color);
    }
}

// Uses the same atlas lookup as text, so sizes match what is drawn. Without a font the result is a
// default Vec2.
Vec2 Renderer2D::measure(std::string_view utf8, float pixelSize, bool bold, float maxWidth) {
    if (!state_ || !state_->fonts.loaded()) return {};
    return measureText(state_->fonts.atlas(pixelSize, bold), utf8, maxWidth);
}

}  // namespace player
