// Materials and textures: named looks (a colour, a pattern and a second colour) that the
// desktop player turns into pixels. The MaterialLibrary service holds every one by name and
// lives across scene loads, so a change made in one scene is seen in the next. Owns this data
// only; never draws and never loads image files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/status.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

enum class Pattern { None, Stripes, Spots, Checker };
bool parsePattern(std::string_view name, Pattern& out);
const char* patternName(Pattern pattern);

template <>
struct FieldCodec<Pattern> {
    static bool read(Pattern& v, const Json& j, FieldReader& r);
    static Json write(Pattern v) { return patternName(v); }
};

// A texture is a named look: the player draws it procedurally, or, on a model, shows the PNG
// file `image` names (a path under the content folder) in place of the model's own texture.
struct Texture {
    std::string name;
    Color color = Color::white();
    Pattern pattern = Pattern::None;
    Color color2 = Color::black();
    std::string image;  // empty: none
};

class Material;

// A texture by name, resolved in the current world's library on every use.
class TextureRef {
  public:
    TextureRef() = default;
    explicit TextureRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    Texture* get() const;  // null when empty or unknown
    Texture* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const TextureRef&, const TextureRef&) = default;

  private:
    std::string name_;
};

class Material {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const TextureRef& mainTexture() const { return mainTexture_; }
    void setMainTexture(TextureRef texture) { mainTexture_ = std::move(texture); }
    Pattern pattern() const { return pattern_; }
    void setPattern(Pattern p) { pattern_ = p; }
    Color color2() const { return color2_; }
    void setColor2(Color c) { color2_ = c; }

  private:
    std::string name_;
    Color color_ = Color::white();
    TextureRef mainTexture_;
    Pattern pattern_ = Pattern::None;
    Color color2_ = Color::black();
};

// A material by name, resolved in the current world's library on every use.
class MaterialRef {
  public:
    MaterialRef() = default;
    explicit MaterialRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    Material* get() const;  // null when empty or unknown
    Material* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const MaterialRef&, const MaterialRef&) = default;

  private:
    std::string name_;
};

// Every material and texture, by name. Not reset by scene loads.
//
//     {"textures":  {"goat_fur": {"color": "#d8cfc0", "pattern": "spots", "color2": "#6b5a48"}},
//      "materials": {"Goat": {"color": [1, 1, 1], "mainTexture": "goat_fur"}}}
//
// Material keys: color, mainTexture, pattern, color2; texture keys: color, pattern, color2,
// image (a PNG under the content folder, "models/skins/goat_black.png").
class MaterialLibrary : public Service {
  public:
    // Adds (or replaces, by name) what the document holds. All or nothing: on a bad entry
    // nothing changes, and the failure names the entry and what is wrong with it.
    Status load(const Json& document);
    // Every texture's image is a PNG file under `contentRoot` that decodes whole; the failure
    // names the first that is missing, not a PNG, or cut short or damaged.
    Status checkImages(const std::filesystem::path& contentRoot) const;

    Material* material(std::string_view name);
    Texture* texture(std::string_view name);
    // Adds an empty one, or returns the existing one of that name.
    Material& addMaterial(std::string name);
    Texture& addTexture(std::string name);
    std::vector<std::string> materialNames() const;
    std::vector<std::string> textureNames() const;

  private:
    // Entries live behind pointers so that what callers hold stays valid when more are added.
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

// Fields holding a material or texture name. An unknown name is a content error; without a
// library in the world the name is kept and a warning is logged once.
template <>
struct FieldCodec<MaterialRef> {
    static bool read(MaterialRef& v, const Json& j, FieldReader& r);
    static Json write(const MaterialRef& v);
};
template <>
struct FieldCodec<TextureRef> {
    static bool read(TextureRef& v, const Json& j, FieldReader& r);
    static Json write(const TextureRef& v);
};

}  // namespace engine
