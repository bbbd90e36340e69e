// Small glTF binary models written by the tests themselves: a two-joint skinned column with a
// textured material and three clips, and a plain static box. A test may change the JSON part
// before encoding to make a broken file. Header-only, standard library and JSON only.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace menagerie::testing {

using Json = nlohmann::json;

// A PNG of RGBA pixels, deflated with stored (uncompressed) blocks: valid and tiny to write.
inline std::vector<std::uint8_t> encodePng(int width, int height,
                                           const std::vector<std::uint8_t>& rgba) {
    auto crc = [](const std::uint8_t* p, std::size_t n, std::uint32_t c = 0xffffffffu) {
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c;
    };
    auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(std::uint8_t(v >> s));
    };
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + std::ptrdiff_t(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(png, std::uint32_t(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        be32(png, ~crc(body.data(), body.size()));
    };
    std::vector<std::uint8_t> header;
    be32(header, std::uint32_t(width));
    be32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

// A model under construction: the JSON document and its one binary buffer.
struct GlbFixture {
    Json doc = {{"asset", {{"version", "2.0"}}},
                {"buffers", Json::array()},
                {"bufferViews", Json::array()},
                {"accessors", Json::array()}};
    std::vector<std::uint8_t> bin;

    int addView(const void* data, std::size_t size) {
        while (bin.size() % 4)
            bin.push_back(0);
        Json view = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}};
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        bin.insert(bin.end(), bytes, bytes + size);
        doc["bufferViews"].push_back(view);
        return int(doc["bufferViews"].size()) - 1;
    }
    // componentType 5126 float, 5121 unsigned byte, 5123 unsigned short, 5125 unsigned int.
    template <class T>
    int addAccessor(const std::vector<T>& values, int componentType, const char* type, int width) {
        int view = addView(values.data(), values.size() * sizeof(T));
        doc["accessors"].push_back({{"bufferView", view},
                                    {"componentType", componentType},
                                    {"count", values.size() / std::size_t(width)},
                                    {"type", type}});
        return int(doc["accessors"].size()) - 1;
    }

    std::vector<std::uint8_t> encode() const {
        Json d = doc;
        d["buffers"] = Json::array({{{"byteLength", bin.size()}}});
        // A test may ask for a second buffer kept in another file, which models may not have.
        if (d.contains("extraBuffer")) {
            d.erase("extraBuffer");
            d["buffers"].push_back({{"uri", "/etc/hostname"}, {"byteLength", 4}});
        }
        std::string text = d.dump();
        while (text.size() % 4)
            text.push_back(' ');
        std::vector<std::uint8_t> body = bin;
        while (body.size() % 4)
            body.push_back(0);
        std::vector<std::uint8_t> out;
        auto le32 = [&](std::uint32_t v) {
            for (int s = 0; s < 32; s += 8)
                out.push_back(std::uint8_t(v >> s));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        le32(2);
        le32(std::uint32_t(12 + 8 + text.size() + 8 + body.size()));
        le32(std::uint32_t(text.size()));
        le32(0x4E4F534Au);  // JSON
        out.insert(out.end(), text.begin(), text.end());
        le32(std::uint32_t(body.size()));
        le32(0x004E4942u);  // BIN
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

// An axis-aligned box as 24 flat-shaded vertices (glTF axes: the triangles run
// counter-clockwise seen from outside), from `low` to `high`.
struct BoxGeometry {
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint16_t> indices;
};
inline BoxGeometry boxGeometry(std::array<float, 3> low, std::array<float, 3> high) {
    BoxGeometry g;
    // Each face: normal axis and sign; corners in an order whose winding faces outward.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {1, -1}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (sign < 0) std::swap(u, v);
            auto base = std::uint16_t(g.positions.size() / 3);
            for (auto [su, sv] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                std::array<float, 3> p{};
                p[std::size_t(axis)] = sign > 0 ? high[std::size_t(axis)] : low[std::size_t(axis)];
                p[std::size_t(u)] = su ? high[std::size_t(u)] : low[std::size_t(u)];
                p[std::size_t(v)] = sv ? high[std::size_t(v)] : low[std::size_t(v)];
                g.positions.insert(g.positions.end(), p.begin(), p.end());
                std::array<float, 3> n{};
                n[std::size_t(axis)] = float(sign);
                g.normals.insert(g.normals.end(), n.begin(), n.end());
                g.uvs.insert(g.uvs.end(), {float(su), float(sv)});
            }
            g.indices.insert(g.indices.end(),
                             {base, std::uint16_t(base + 1), std::uint16_t(base + 2), base,
                              std::uint16_t(base + 2), std::uint16_t(base + 3)});
        }
    }
    return g;
}

// A column 0.5 m wide and 2 m tall standing on the origin, offset 0.25 m towards glTF +x (the
// model's left), skinned to "hip" (lower half) and "neck" (upper half, a joint 1 m up), with a
// 2x2 texture and base colour (1, 0.5, 0.25). Clips:
//   "idle"  1 s, LINEAR: the neck turns 90 degrees about z at 0.5 s and back;
//   "walk"  0.5 s, STEP: the hip steps 1 m along glTF +x at 0.5 s;
//   "grow"  2 s, LINEAR: the hip scales from 1 to 3.
inline GlbFixture skinnedColumn() {
    GlbFixture f;
    BoxGeometry g = boxGeometry({0.0f, 0.0f, -0.25f}, {0.5f, 2.0f, 0.25f});
    std::vector<std::uint8_t> joints;
    std::vector<float> weights;
    for (std::size_t i = 0; i < g.positions.size() / 3; ++i) {
        bool upper = g.positions[i * 3 + 1] > 1.0f;
        joints.insert(joints.end(), {std::uint8_t(upper ? 1 : 0), 0, 0, 0});
        weights.insert(weights.end(), {1, 0, 0, 0});
    }
    int position = f.addAccessor(g.positions, 5126, "VEC3", 3);
    f.doc["accessors"][std::size_t(position)]["min"] = {0.0, 0.0, -0.25};
    f.doc["accessors"][std::size_t(position)]["max"] = {0.5, 2.0, 0.25};
    int normal = f.addAccessor(g.normals, 5126, "VEC3", 3);
    int uv = f.addAccessor(g.uvs, 5126, "VEC2", 2);
    int joint = f.addAccessor(joints, 5121, "VEC4", 4);
    int weight = f.addAccessor(weights, 5126, "VEC4", 4);
    int index = f.addAccessor(g.indices, 5123, "SCALAR", 1);
    std::vector<float> inverseBind{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,
                                   1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    int binds = f.addAccessor(inverseBind, 5126, "MAT4", 16);

    std::vector<std::uint8_t> pixels{255, 0, 0,   255, 0,   255, 0,   255,
                                     0,   0, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> png = encodePng(2, 2, pixels);
    int imageView = f.addView(png.data(), png.size());

    std::vector<float> idleTimes{0, 0.5f, 1};
    float s = std::sqrt(0.5f);
    std::vector<float> idleTurns{0, 0, 0, 1, 0, 0, s, s, 0, 0, 0, 1};
    std::vector<float> walkTimes{0, 0.5f};
    std::vector<float> walkSteps{0, 0, 0, 1, 0, 0};
    std::vector<float> growTimes{0, 2};
    std::vector<float> growScales{1, 1, 1, 3, 3, 3};
    int idleIn = f.addAccessor(idleTimes, 5126, "SCALAR", 1);
    int idleOut = f.addAccessor(idleTurns, 5126, "VEC4", 4);
    int walkIn = f.addAccessor(walkTimes, 5126, "SCALAR", 1);
    int walkOut = f.addAccessor(walkSteps, 5126, "VEC3", 3);
    int growIn = f.addAccessor(growTimes, 5126, "SCALAR", 1);
    int growOut = f.addAccessor(growScales, 5126, "VEC3", 3);
    // Bounds of time accessors, as writers are asked to give them.
    for (int a : {idleIn, walkIn, growIn}) {
        auto& times = f.doc["accessors"][std::size_t(a)];
        times["min"] = {0.0};
        times["max"] = {a == idleIn ? 1.0 : a == walkIn ? 0.5 : 2.0};
    }

    f.doc["scene"] = 0;
    f.doc["scenes"] = Json::array({{{"nodes", {0}}}});
    f.doc["nodes"] = Json::array({
        {{"name", "Column"}, {"children", {1, 3}}},
        {{"name", "hip"}, {"children", {2}}},
        {{"name", "neck"}, {"translation", {0, 1, 0}}},
        {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
    });
    f.doc["skins"] = Json::array({{{"joints", {1, 2}}, {"inverseBindMatrices", binds}}});
    f.doc["meshes"] = Json::array({{{"name", "Body"},
                                    {"primitives", Json::array({{{"attributes",
                                                                  {{"POSITION", position},
                                                                   {"NORMAL", normal},
                                                                   {"TEXCOORD_0", uv},
                                                                   {"JOINTS_0", joint},
                                                                   {"WEIGHTS_0", weight}}},
                                                                 {"indices", index},
                                                                 {"material", 0}}})}}});
    f.doc["materials"] = Json::array(
        {{{"name", "Coat"},
          {"pbrMetallicRoughness",
           {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}}, {"baseColorTexture", {{"index", 0}}}}}}});
    f.doc["textures"] = Json::array({{{"source", 0}}});
    f.doc["images"] = Json::array({{{"bufferView", imageView}, {"mimeType", "image/png"}}});
    auto clip = [](const char* name, int node, const char* path, int in, int out,
                   const char* interpolation) {
        return Json{
            {"name", name},
            {"channels",
             Json::array({{{"sampler", 0}, {"target", {{"node", node}, {"path", path}}}}})},
            {"samplers",
             Json::array({{{"input", in}, {"output", out}, {"interpolation", interpolation}}})}};
    };
    f.doc["animations"] = Json::array({clip("idle", 2, "rotation", idleIn, idleOut, "LINEAR"),
                                       clip("walk", 1, "translation", walkIn, walkOut, "STEP"),
                                       clip("grow", 1, "scale", growIn, growOut, "LINEAR")});
    return f;
}

// A plain unskinned unit box (glTF -0.5..0.5 on x and z, 0..1 on y) under a node moved 2 m
// along glTF +x, with a flat colour material and no clips.
inline GlbFixture staticBox() {
    GlbFixture f;
    BoxGeometry g = boxGeometry({-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
    int position = f.addAccessor(g.positions, 5126, "VEC3", 3);
    f.doc["accessors"][std::size_t(position)]["min"] = {-0.5, 0.0, -0.5};
    f.doc["accessors"][std::size_t(position)]["max"] = {0.5, 1.0, 0.5};
    int normal = f.addAccessor(g.normals, 5126, "VEC3", 3);
    int index = f.addAccessor(g.indices, 5123, "SCALAR", 1);
    f.doc["scenes"] = Json::array({{{"nodes", {0}}}});
    f.doc["nodes"] = Json::array({{{"name", "Crate"}, {"mesh", 0}, {"translation", {2, 0, 0}}}});
    f.doc["meshes"] = Json::array(
        {{{"name", "Crate"},
          {"primitives", Json::array({{{"attributes", {{"POSITION", position}, {"NORMAL", normal}}},
                                       {"indices", index},
                                       {"material", 0}}})}}});
    f.doc["materials"] =
        Json::array({{{"name", "Wood"},
                      {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.3, 0.1, 1.0}}}}}});
    return f;
}

}  // namespace menagerie::testing
