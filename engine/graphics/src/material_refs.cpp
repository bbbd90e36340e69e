/*
 * Resolves material and texture references by name and converts them to and from JSON. A reference
 * stores just the name and asks the current world's library on each get(), so it holds no pointer
 * that could go stale. Reading checks the name against that library if there is one.
 */
#include "engine/base/log.h"
#include "engine/graphics/material.h"

namespace engine {

namespace {

// Null when there is no current world or when that world has no library; callers treat both alike.
MaterialLibrary* currentLibrary() {
    World* world = World::current();
    return world ? world->service<MaterialLibrary>() : nullptr;
}

void warnNoLibraryOnce() {
    // Shared by all calls for the life of the process, so a scene with a hundred references logs
    // one line, not a hundred.
    static bool warned = false;
    if (warned) return;
    warned = true;
    logWarning("no material library in the world: material and texture names are kept unchecked");
}

// Reads a name (or null / "" for none); checks it with `known` when there is a library.
template <class Lookup>
bool readName(std::string& out, const Json& j, FieldReader& r, const char* what, Lookup known) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        r.error(std::string("expected a ") + what + " name, found " + j.dump());
        return false;
    }
    std::string name = j.get<std::string>();
    if (!name.empty()) {
        if (MaterialLibrary* library = currentLibrary()) {
            if (!known(*library, name)) {
                r.error(std::string("unknown ") + what + " '" + name + "'");
                return false;
            }
        } else {
            warnNoLibraryOnce();
        }
    }
    // Reached only on success, so a rejected name leaves `out` as it was. An empty string gets
    // here without a lookup and means none, like null.
    out = std::move(name);
    return true;
}

}  // namespace

// Null for an empty reference, a missing library or a name the library lacks, so callers must
// check. A name kept unchecked starts to resolve once its material is added.
Material* MaterialRef::get() const {
    if (name_.empty()) return nullptr;
    MaterialLibrary* library = currentLibrary();
    return library ? library->material(name_) : nullptr;
}

Texture* TextureRef::get() const {
    if (name_.empty()) return nullptr;
    MaterialLibrary* library = currentLibrary();
    return library ? library->texture(name_) : nullptr;
}

bool FieldCodec<MaterialRef>::read(MaterialRef& v, const Json& j, FieldReader& r) {
    std::string name;
    if (!readName(name, j, r, "material", [](MaterialLibrary& l, const std::string& n) {
            return l.material(n) != nullptr;
        }))
        return false;
    v = MaterialRef(std::move(name));
    return true;
}

// Writes none as null, which readName turns back into an empty name.
Json FieldCodec<MaterialRef>::write(const MaterialRef& v) {
    return v.empty() ? Json(nullptr) : Json(v.name());
}

bool FieldCodec<TextureRef>::read(TextureRef& v, const Json& j, FieldReader& r) {
    std::string name;
    if (!readName(name, j, r, "texture",
                  [](MaterialLibrary& l, const std::string& n) { return l.texture(n) != nullptr; }))
        return false;
    v = TextureRef(std::move(name));
    return true;
}

Json FieldCodec<TextureRef>::write(const TextureRef& v) {
    return v.empty() ? Json(nullptr) : Json(v.name());
}

}  // namespace engine
