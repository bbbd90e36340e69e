#include "engine/content/content_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace engine {

namespace {

// The objects made from one file (a scene or a template), for resolving "/Root/..." paths.
struct Unit {
    std::vector<std::pair<std::string, GameObject*>> roots;  // name as written in the file
};

struct PendingFields {
    Behaviour* behaviour;
    const Json* definition;
    std::shared_ptr<Unit> unit;
};

class Loader final : public FieldReader {
  public:
    Loader(ContentLibrary& library, World& world, std::string file)
        : library_(library), world_(world), file_(std::move(file)) {}

    GameObject* makeObject(const Json& def, GameObject* parent, const std::shared_ptr<Unit>& unit,
                           const std::string& parentPath);
    void fillFields();
    bool failed() const { return !firstError_.empty(); }
    const std::string& firstError() const { return firstError_; }
    std::vector<GameObject*>& made() { return made_; }

    // Replaces every {"setting": "name"} inside a field value by that deployment setting.
    bool substituteSettings(Json& value);

    // FieldReader
    GameObject* resolveObject(const Json& value) override;
    // "Root/Child/..." among the roots of the file being loaded, by the names written there.
    GameObject* fromRoots(const std::string& path) const;
    void error(std::string message) override;

  private:
    void problem(const std::string& objectPath, const std::string& where, const std::string& what);
    void applyTransform(GameObject& o, const Json& def, const std::string& objectPath);

    ContentLibrary& library_;
    World& world_;
    std::string file_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> made_;
    std::string firstError_;
    int errorCount_ = 0;
    // Context of the field being read.
    GameObject* holder_ = nullptr;
    const Unit* unit_ = nullptr;
    std::string context_;
};

void Loader::problem(const std::string& objectPath, const std::string& where,
                     const std::string& what) {
    ++errorCount_;
    if (!firstError_.empty()) return;
    firstError_ = file_ + ": " + (objectPath.empty() ? "" : objectPath + ": ") +
                  (where.empty() ? "" : where + ": ") + what;
}

void Loader::error(std::string message) {
    problem(holder_ ? holder_->path() : "", context_, message);
}

void Loader::applyTransform(GameObject& o, const Json& def, const std::string& objectPath) {
    struct Dummy final : FieldReader {
        Loader* self;
        std::string path, key;
        GameObject* resolveObject(const Json&) override { return nullptr; }
        void error(std::string m) override { self->problem(path, key, m); }
    } reader;
    reader.self = this;
    reader.path = objectPath;
    if (def.contains("position")) {
        reader.key = "position";
        Vec3 p;
        if (FieldCodec<Vec3>::read(p, def["position"], reader)) o.setLocalPosition(p);
    }
    if (def.contains("rotation")) {
        reader.key = "rotation";
        Quat q;
        if (FieldCodec<Quat>::read(q, def["rotation"], reader)) o.setLocalRotation(q);
    }
    if (def.contains("scale")) {
        reader.key = "scale";
        Vec3 s;
        if (FieldCodec<Vec3>::read(s, def["scale"], reader)) o.setLocalScale(s);
    }
    if (def.contains("tag")) {
        if (def["tag"].is_string())
            o.setTag(def["tag"].get<std::string>());
        else
            problem(objectPath, "tag", "expected a text");
    }
    if (def.contains("layer")) {
        if (def["layer"].is_number_integer() && def["layer"].get<int>() >= 0 &&
            def["layer"].get<int>() < 32)
            o.setLayer(def["layer"].get<int>());
        else
            problem(objectPath, "layer", "expected a whole number from 0 to 31");
    }
}

GameObject* Loader::makeObject(const Json& def, GameObject* parent,
                               const std::shared_ptr<Unit>& unit, const std::string& parentPath) {
    if (!def.is_object()) {
        problem(parentPath, "", "an object must be a JSON object, found " + def.dump());
        return nullptr;
    }
    static const char* kKeys[] = {"name",     "tag",      "layer",  "active",
                                  "position", "rotation", "scale",  "components",
                                  "children", "template", "comment"};
    for (const auto& [key, value] : def.items()) {
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* k) { return key == k; }) == std::end(kKeys))
            problem(parentPath + "/" + def.value("name", std::string("?")), "",
                    "unknown object key \"" + key + "\"");
    }

    if (def.contains("template")) {
        if (!def["template"].is_string()) {
            problem(parentPath, "template", "expected a template name");
            return nullptr;
        }
        std::string name = def["template"].get<std::string>();
        std::string error;
        const Json* tdef = nullptr;
        if (!library_.hasTemplate(name)) {
            problem(parentPath, "template", "no template named \"" + name + "\"");
            return nullptr;
        }
        std::string path = name.find('/') == std::string::npos ? "templates/" + name + ".json"
                                                               : "resources/" + name + ".json";
        tdef = library_.file(path, &error);
        if (!tdef) {
            problem(parentPath, "template", error);
            return nullptr;
        }
        // The template's own paths resolve within the template.
        auto inner = std::make_shared<Unit>();
        std::string saved = file_;
        file_ = path;
        GameObject* o = makeObject(*tdef, parent, inner, parentPath);
        file_ = saved;
        if (!o) return nullptr;
        if (!parent) unit->roots.push_back({def.value("name", o->name()), o});
        std::string objectPath = o->path();
        if (def.contains("name") && def["name"].is_string())
            o->setName(def["name"].get<std::string>());
        applyTransform(*o, def, objectPath);
        if (def.contains("active")) {
            if (def["active"].is_boolean())
                o->setActive(def["active"].get<bool>());
            else
                problem(objectPath, "active", "expected true or false");
        }
        return o;
    }

    if (!def.contains("name") || !def["name"].is_string()) {
        problem(parentPath, "", "every object needs a \"name\" text: " + def.dump().substr(0, 80));
        return nullptr;
    }
    GameObject& o = world_.createObject(def["name"].get<std::string>(), parent);
    if (!parent) {
        made_.push_back(&o);
        unit->roots.push_back({o.name(), &o});
    }
    std::string objectPath = o.path();
    applyTransform(o, def, objectPath);
    if (def.contains("active")) {
        if (def["active"].is_boolean())
            o.setActive(def["active"].get<bool>());
        else
            problem(objectPath, "active", "expected true or false");
    }

    if (def.contains("components")) {
        const Json& comps = def["components"];
        if (!comps.is_array())
            problem(objectPath, "components", "expected a list");
        else
            for (const Json& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    problem(objectPath, "components", "each component needs a \"type\" text");
                    continue;
                }
                std::string typeName = c["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::global().find(typeName);
                if (!type) {
                    problem(objectPath, typeName, "unknown component type");
                    continue;
                }
                if (!type->creatable()) {
                    problem(objectPath, typeName, "this type cannot be placed in content");
                    continue;
                }
                Behaviour& b = o.addBehaviour(type->create());
                if (c.contains("enabled")) {
                    if (c["enabled"].is_boolean())
                        b.setEnabled(c["enabled"].get<bool>());
                    else
                        problem(objectPath, typeName + ".enabled", "expected true or false");
                }
                pending_.push_back({&b, &c, unit});
            }
    }
    if (def.contains("children")) {
        const Json& kids = def["children"];
        if (!kids.is_array())
            problem(objectPath, "children", "expected a list");
        else
            for (const Json& k : kids)
                makeObject(k, &o, unit, objectPath);
    }
    return &o;
}

void Loader::fillFields() {
    for (const PendingFields& p : pending_) {
        holder_ = &p.behaviour->gameObject();
        unit_ = p.unit.get();
        const TypeInfo& type = p.behaviour->typeInfo();
        for (const auto& [key, value] : p.definition->items()) {
            if (key == "type" || key == "enabled" || key == "comment") continue;
            context_ = type.name() + "." + key;
            const FieldInfo* f = type.field(key);
            if (!f) {
                error("unknown field");
                continue;
            }
            Json resolved = value;
            if (!substituteSettings(resolved)) continue;
            if (!f->read(p.behaviour, resolved, *this)) continue;
            if (f->minCount > 0 && f->count && f->count(p.behaviour) < f->minCount)
                error(fmt::format("needs at least {} entries, has {}", f->minCount,
                                  f->count(p.behaviour)));
        }
        for (const FieldInfo& f : type.fields()) {
            if (f.minCount > 0 && !p.definition->contains(f.name)) {
                context_ = type.name() + "." + f.name;
                // A reference marked as needed has no entry count to speak of.
                error(f.count ? fmt::format("missing: needs at least {} entries", f.minCount)
                              : std::string("missing: the field is required"));
            }
        }
    }
    holder_ = nullptr;
    context_.clear();
}

bool Loader::substituteSettings(Json& value) {
    if (value.is_object() && value.size() == 1 && value.contains("setting")) {
        if (!value["setting"].is_string()) {
            error("\"setting\" must name a deployment setting");
            return false;
        }
        std::string name = value["setting"].get<std::string>();
        const Json* found = library_.deploymentSetting(name);
        if (!found) {
            error("no deployment setting \"" + name + "\" in " + ContentLibrary::kDeploymentFile);
            return false;
        }
        value = *found;
        return true;
    }
    if (value.is_array() || value.is_object())
        for (auto& item : value)
            if (!substituteSettings(item)) return false;
    return true;
}

GameObject* Loader::fromRoots(const std::string& path) const {
    if (!unit_) return nullptr;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& [name, root] : unit_->roots) {
        if (name != first) continue;
        GameObject* found =
            slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}

GameObject* Loader::resolveObject(const Json& value) {
    if (!value.is_string()) {
        error("expected an object path, found " + value.dump());
        return nullptr;
    }
    std::string path = value.get<std::string>();
    GameObject* found = nullptr;
    if (path == "." || path.empty()) {
        found = holder_;
    } else if (path[0] == '/') {
        found = fromRoots(path.substr(1));
    } else if (path[0] == '#') {
        std::string name = path.substr(1);
        if (unit_)
            for (auto& [n, root] : unit_->roots) {
                std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
                    if (o->name() == name) return o;
                    for (GameObject* c : o->children())
                        if (GameObject* g = search(c)) return g;
                    return nullptr;
                };
                if ((found = search(root))) break;
            }
    } else if (holder_) {
        GameObject* base = holder_;
        std::string rest = path;
        bool aboveRoot = false;
        while (rest.rfind("../", 0) == 0 && !aboveRoot) {
            base = base->parent();
            rest = rest.substr(3);
            if (!base) aboveRoot = true;  // "../X" from a root: X is another root of the file
        }
        if (aboveRoot) {
            found = fromRoots(rest);
        } else if (rest == "..") {
            found = base->parent();
        } else {
            found = base->findChild(rest);
        }
    }
    if (!found) error("reference \"" + path + "\" points nowhere");
    return found;
}

}  // namespace

// ---- ContentLibrary --------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

const Json* ContentLibrary::file(const std::string& relativePath, std::string* error) {
    std::filesystem::path full = root_ / relativePath;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(full, ec);
    auto size = std::filesystem::file_size(full, ec);
    if (auto it = cache_.find(relativePath);
        it != cache_.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.json.get();
    std::ifstream in(full);
    if (!in) {
        if (error) *error = "cannot read content file " + full.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = std::make_unique<Json>(Json::parse(text.str(), nullptr, false, true));
    if (parsed->is_discarded()) {
        // Parse again with exceptions on, only to get the position of the fault.
        std::string where;
        try {
            Json probe = Json::parse(text.str(), nullptr, true, true);
            (void)probe;
        } catch (const Json::parse_error& e) {
            where = e.what();
        }
        if (error) *error = full.string() + ": malformed JSON: " + where;
        return nullptr;
    }
    const Json* out = parsed.get();
    cache_[relativePath] = {std::move(parsed), stamp, size};
    return out;
}

const Json* ContentLibrary::deploymentSetting(const std::string& name) {
    std::string error;
    const Json* all = file(kDeploymentFile, &error);
    if (!all || !all->is_object()) return nullptr;
    auto it = all->find(name);
    return it == all->end() ? nullptr : &*it;
}

void ContentLibrary::onSceneSettings(std::string key, SettingsHandler handler) {
    handlers_[std::move(key)] = std::move(handler);
}

ContentResult ContentLibrary::build(World& world, const std::string& fileName, const Json& objects,
                                    GameObject* parent, bool dryRun) {
    ContentResult result;
    Loader loader(*this, world, fileName);
    auto unit = std::make_shared<Unit>();
    world.beginBatch();
    GameObject* single = nullptr;
    if (objects.is_array()) {
        for (const Json& def : objects)
            loader.makeObject(def, parent, unit, "");
    } else {
        single = loader.makeObject(objects, parent, unit, "");
        if (single && parent) loader.made().push_back(single);
    }
    loader.fillFields();
    if (loader.failed() || dryRun) {
        for (GameObject* o : loader.made())
            world.destroyNow(*o);
        world.endBatch();
        result.ok = !loader.failed();
        result.message = loader.firstError();
        return result;
    }
    result.roots = loader.made();
    world.endBatch();
    return result;
}

ContentResult ContentLibrary::loadSceneObjects(World& world, const std::string& relativePath,
                                               bool dryRun) {
    std::string error;
    const Json* scene = file(relativePath, &error);
    if (!scene) return {false, error, {}};
    if (!scene->is_object() || !scene->contains("objects") || !(*scene)["objects"].is_array())
        return {false, relativePath + ": a scene needs an \"objects\" list", {}};
    for (const auto& [key, value] : scene->items()) {
        if (key == "objects" || key == "comment") continue;
        if (key != "settings")
            return {false, relativePath + ": unknown scene key \"" + key + "\"", {}};
        if (!value.is_object())
            return {false, relativePath + ": \"settings\" must be an object", {}};
        for (const auto& [skey, svalue] : value.items())
            if (!handlers_.count(skey))
                return {false, relativePath + ": settings: unknown setting \"" + skey + "\"", {}};
    }
    ContentResult result = build(world, relativePath, (*scene)["objects"], nullptr, dryRun);
    if (result.ok && scene->contains("settings"))
        for (const auto& [skey, svalue] : (*scene)["settings"].items())
            handlers_[skey](world, svalue);
    return result;
}

std::optional<std::filesystem::path> ContentLibrary::templatePath(const std::string& name) const {
    std::filesystem::path p = name.find('/') == std::string::npos
                                  ? root_ / "templates" / (name + ".json")
                                  : root_ / "resources" / (name + ".json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    // A bare name may also be a resource at the top of resources/ ("Z_Level").
    std::filesystem::path r = root_ / "resources" / (name + ".json");
    if (std::filesystem::is_regular_file(r, ec)) return r;
    return std::nullopt;
}

bool ContentLibrary::hasTemplate(const std::string& name) const {
    return templatePath(name).has_value();
}

GameObject* ContentLibrary::instantiate(World& world, const TemplateRef& ref, GameObject* parent) {
    auto path = templatePath(ref.name);
    if (!path) {
        logError("no template named \"{}\"", ref.name);
        return nullptr;
    }
    std::string relative = std::filesystem::relative(*path, root_).string();
    std::string error;
    const Json* def = file(relative, &error);
    if (!def) {
        logError("{}", error);
        return nullptr;
    }
    ContentResult r = build(world, relative, *def, parent, false);
    if (!r.ok) {
        logError("{}", r.message);
        return nullptr;
    }
    return r.roots.empty() ? nullptr : r.roots.front();
}

GameObject* ContentLibrary::instantiate(World& world, const TemplateRef& ref, Vec3 position,
                                        Quat rotation, GameObject* parent) {
    // Placed before its behaviours wake, as a copy made at a spot should be.
    world.beginBatch();
    GameObject* o = instantiate(world, ref, parent);
    if (o) o->setPositionAndRotation(position, rotation);
    world.endBatch();
    return o;
}

std::vector<TemplateRef> ContentLibrary::loadFolder(const std::string& folder) {
    std::vector<TemplateRef> out;
    std::error_code ec;
    std::filesystem::path dir = root_ / "resources" / folder;
    if (!std::filesystem::is_directory(dir, ec)) {
        logWarning("no resource folder \"{}\"", folder);
        return out;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (auto& n : names)
        out.push_back({folder + "/" + n});
    return out;
}

// ---- Field codec and helpers ---------------------------------------------------------------

bool FieldCodec<TemplateRef>::read(TemplateRef& v, const Json& j, FieldReader& r) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        r.error("expected a template name");
        return false;
    }
    std::string name = j.get<std::string>();
    World* w = World::current();
    ContentLibrary* lib = w ? w->service<ContentLibrary>() : nullptr;
    if (lib && !lib->hasTemplate(name)) {
        r.error("no template named \"" + name + "\"");
        return false;
    }
    v = {name};
    return true;
}

GameObject* instantiate(const TemplateRef& ref, Vec3 position, Quat rotation, GameObject* parent) {
    World* w = World::current();
    ContentLibrary* lib = w ? w->service<ContentLibrary>() : nullptr;
    return lib ? lib->instantiate(*w, ref, position, rotation, parent) : nullptr;
}

GameObject* instantiate(const TemplateRef& ref, GameObject* parent) {
    World* w = World::current();
    ContentLibrary* lib = w ? w->service<ContentLibrary>() : nullptr;
    return lib ? lib->instantiate(*w, ref, parent) : nullptr;
}

std::vector<TemplateRef> loadResourceFolder(const std::string& folder) {
    World* w = World::current();
    ContentLibrary* lib = w ? w->service<ContentLibrary>() : nullptr;
    return lib ? lib->loadFolder(folder) : std::vector<TemplateRef>{};
}

}  // namespace engine

namespace engine {

std::string ContentLibrary::validateTemplates(World& world) {
    std::error_code ec;
    for (const char* folder : {"templates", "resources"}) {
        std::filesystem::path dir = root_ / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::string relative = std::filesystem::relative(f, root_).string();
            std::string error;
            const Json* def = file(relative, &error);
            if (!def) return error;
            ContentResult r = build(world, relative, *def, nullptr, true);
            if (!r.ok) return r.message;
        }
    }
    return {};
}

}  // namespace engine
