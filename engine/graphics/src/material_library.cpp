#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/json_text.h"
#include "engine/graphics/material.h"
#include "engine/graphics/model_library.h"

namespace engine {

namespace {

// One table serves parsing, naming and the list of choices in error messages, so the three cannot
// disagree.
constexpr EnumName<Pattern> kPatternNames[] = {{Pattern::None, "none"},
                                               {Pattern::Stripes, "stripes"},
                                               {Pattern::Spots, "spots"},
                                               {Pattern::Checker, "checker"}};

// Parses one entry's keys into `apply` calls; the first problem becomes `problem`.
struct EntryReader {
    std::string problem;

    bool color(const Json& j, const char* key, Color& out) {
        if (parseColor(j, out)) return true;
        problem = fmt::format("{} must be [r, g, b(, a)] in 0..1 or \"#rrggbb(aa)\", found {}", key,
                              quoteJson(j));
        return false;
    }
    bool image(const Json& j, std::string& out) {
        if (!j.is_string()) {
            problem = "image must be a PNG path, found " + quoteJson(j);
            return false;
        }
        if (Status path = checkContentPath(j.get<std::string>(), ".png"); !path) {
            problem = "image " + path.message();
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    bool pattern(const Json& j, Pattern& out) {
        if (j.is_string() && parsePattern(j.get<std::string>(), out)) return true;
        problem =
            fmt::format("pattern must be {}, found {}", enumNameList(kPatternNames), quoteJson(j));
        return false;
    }
};

Result<Texture> readTexture(const std::string& name, const Json& j) {
    if (!j.is_object())
        return Status::failure("expected an object with color, pattern and color2, found " +
                               quoteJson(j));
    Texture t;
    t.name = name;
    EntryReader r;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "color")
            ok = r.color(value, "color", t.color);
        else if (key == "color2")
            ok = r.color(value, "color2", t.color2);
        else if (key == "pattern")
            ok = r.pattern(value, t.pattern);
        else if (key == "image")
            ok = r.image(value, t.image);
        else
            r.problem =
                "unknown key '" + clipForMessage(key) + "' (known: color, pattern, color2, image)",
            ok = false;
        if (!ok) return Status::failure(r.problem);
    }
    return t;
}

}  // namespace

bool parsePattern(std::string_view name, Pattern& out) {
    return parseEnumName(kPatternNames, name, out);
}

const char* patternName(Pattern pattern) {
    return enumName(kPatternNames, pattern);
}

bool FieldCodec<Pattern>::read(Pattern& v, const Json& j, FieldReader& r) {
    return readEnumField(kPatternNames, "a pattern", v, j, r);
}

Status MaterialLibrary::load(const Json& document) {
    auto fail = [](std::string message) { return Status::failure(std::move(message)); };
    if (!document.is_object())
        return fail("material library: expected an object with \"textures\" and \"materials\"");
    for (const auto& [key, value] : document.items()) {
        if (key != "textures" && key != "materials")
            return fail("material library: unknown section '" + clipForMessage(key) +
                        "' (known: textures, materials)");
        if (!value.is_object())
            return fail("material library: \"" + clipForMessage(key) +
                        "\" must be an object of named entries");
    }

    // Everything is read and checked first; the library changes only when all of it is good.
    std::vector<Texture> textures;
    if (document.contains("textures")) {
        for (const auto& [name, entry] : document["textures"].items()) {
            if (name.empty()) return fail("texture with an empty name");
            Result<Texture> t = readTexture(name, entry);
            if (!t) return fail("texture '" + clipForMessage(name) + "': " + t.message());
            textures.push_back(std::move(*t));
        }
    }
    auto textureKnown = [&](const std::string& name) {
        if (texture(name)) return true;
        for (const Texture& t : textures)
            if (t.name == name) return true;
        return false;
    };
    std::vector<Material> materials;
    if (document.contains("materials")) {
        for (const auto& [name, entry] : document["materials"].items()) {
            if (name.empty()) return fail("material with an empty name");
            if (!entry.is_object())
                return fail("material '" + clipForMessage(name) + "': expected an object, found " +
                            quoteJson(entry));
            Material m(name);
            EntryReader r;
            for (const auto& [key, value] : entry.items()) {
                bool ok = true;
                Color c;
                Pattern p;
                if (key == "color") {
                    if ((ok = r.color(value, "color", c))) m.setColor(c);
                } else if (key == "color2") {
                    if ((ok = r.color(value, "color2", c))) m.setColor2(c);
                } else if (key == "pattern") {
                    if ((ok = r.pattern(value, p))) m.setPattern(p);
                } else if (key == "mainTexture") {
                    if (value.is_null() ||
                        (value.is_string() && value.get<std::string>().empty())) {
                        m.setMainTexture(TextureRef());
                    } else if (!value.is_string()) {
                        r.problem = "mainTexture must be a texture name, found " + quoteJson(value);
                        ok = false;
                    } else if (!textureKnown(value.get<std::string>())) {
                        r.problem =
                            "unknown texture '" + clipForMessage(value.get<std::string>()) + "'";
                        ok = false;
                    } else {
                        m.setMainTexture(TextureRef(value.get<std::string>()));
                    }
                } else {
                    r.problem = "unknown key '" + clipForMessage(key) +
                                "' (known: color, mainTexture, pattern, color2)";
                    ok = false;
                }
                if (!ok) return fail("material '" + clipForMessage(name) + "': " + r.problem);
            }
            materials.push_back(std::move(m));
        }
    }

    // Existing entries are updated in place so that pointers held elsewhere stay valid.
    for (Texture& t : textures)
        addTexture(t.name) = std::move(t);
    for (Material& m : materials)
        addMaterial(m.name()) = std::move(m);
    return Status::success();
}

Status MaterialLibrary::checkImages(const std::filesystem::path& contentRoot) const {
    // Coat pictures are small; each is decoded whole so that a truncated one is named here
    // rather than drawn as garbage, and a file far beyond any coat is not read at all.
    constexpr std::uintmax_t kMaxImageFileBytes = 16u << 20;
    for (const auto& [name, texture] : textures_) {
        if (texture->image.empty()) continue;
        const std::filesystem::path path = contentRoot / texture->image;
        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(path, ec);
        std::ifstream file(path, std::ios::binary);
        if (ec || !file) {
            return Status::failure(
                fmt::format("texture '{}': image \"{}\" cannot be read", name, texture->image));
        }
        if (size > kMaxImageFileBytes) {
            return Status::failure(fmt::format("texture '{}': image \"{}\" is larger than {} bytes",
                                               name, texture->image, kMaxImageFileBytes));
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file || bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0) {
            return Status::failure(
                fmt::format("texture '{}': image \"{}\" is not a PNG", name, texture->image));
        }
        ModelImage decoded;
        if (Status s = decodeImage(bytes, decoded); !s) {
            return Status::failure(fmt::format("texture '{}': image \"{}\" cannot be decoded: {}",
                                               name, texture->image, s.message()));
        }
    }
    return Status::success();
}

// Returns null for an unknown name. The library keeps ownership of the object.
Material* MaterialLibrary::material(std::string_view name) {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

Texture* MaterialLibrary::texture(std::string_view name) {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Finds or creates. An existing material comes back with its settings untouched, so a caller that
// wants a fresh one must assign to the result, as load does.
Material& MaterialLibrary::addMaterial(std::string name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return *it->second;
    auto material = std::make_unique<Material>(name);
    // Taken before the pointer moves into the map, which leaves `material` null. The object itself
    // stays at the same heap address, so the reference remains good when more entries are added.
    Material& ref = *material;
    materials_.emplace(std::move(name), std::move(material));
    return ref;
}

Texture& MaterialLibrary::addTexture(std::string name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return *it->second;
    auto texture = std::make_unique<Texture>();
    // The name is stored twice, as map key and in the texture, and the two must match.
    texture->name = name;
    Texture& ref = *texture;
    textures_.emplace(std::move(name), std::move(texture));
    return ref;
}

// Returns copies in the map's own iteration order, so the list is unaffected by later loads.
std::vector<std::string> MaterialLibrary::materialNames() const {
    std::vector<std::string> out;
    for (const auto& [name, m] : materials_)
        out.push_back(name);
    return out;
}

std::vector<std::string> MaterialLibrary::textureNames() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : textures_)
        out.push_back(name);
    return out;
}

}  // namespace engine
