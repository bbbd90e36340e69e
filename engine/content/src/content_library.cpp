#include "engine/content/content_library.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// The objects made from one file (a scene or a template), for resolving "/Root/..." paths.
struct Unit {
    std::vector<std::pair<std::string, GameObject*>> roots;  // name as written in the file
};

// One behaviour waiting for its fields. The definition points into the parsed file and is not a
// copy, so that JSON has to live until fillFields is done; the unit is shared because the one made
// for a template would otherwise end with the makeObject call that made it.
struct PendingFields {
    Behaviour* behaviour;
    const Json* definition;
    std::shared_ptr<Unit> unit;
};

// Content numbers are game quantities: one a float cannot hold is a mistake, and refusing it
// here keeps every codec's float conversion defined (whole numbers always fit a float).
const Json* numberBeyondFloat(const Json& value) {
    std::vector<const Json*> stack{&value};
    while (!stack.empty()) {
        const Json* v = stack.back();
        stack.pop_back();
        // The negated comparison also catches NaN, which compares false with everything. 1e39 is
        // caught since FLT_MAX is about 3.4e38, while a whole number is passed over.
        if (v->is_number_float() && !(std::fabs(v->get<double>()) <= FLT_MAX)) return v;
        if (v->is_structured())
            for (const Json& item : *v)
                stack.push_back(&item);
    }
    return nullptr;
}

// The state of one build call. file_ and templates_ follow the template being expanded during
// makeObject; holder_, unit_ and context_ are set only by fillFields and tell the codecs'
// callbacks which behaviour's field is being read.
class Loader final : public FieldReader {
  public:
    Loader(ContentLibrary& library, World& world, std::string file)
        : library_(library), world_(world), file_(std::move(file)) {}

    // `depth` counts the objects above this one, through "children" and templates alike.
    GameObject* makeObject(const Json& def, GameObject* parent, const std::shared_ptr<Unit>& unit,
                           int depth = 0);
    void fillFields();
    bool failed() const { return !firstError_.empty(); }
    const std::string& firstError() const { return firstError_; }
    const std::vector<std::string>& problems() const { return problems_; }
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
    void applyTransform(GameObject& o, const Json& def);
    static std::string pathOf(const GameObject* o) { return o ? o->path() : ""; }

    ContentLibrary& library_;
    World& world_;
    std::string file_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> made_;
    std::string firstError_;
    std::vector<std::string> problems_;  // each once, in the order found
    std::set<std::string> seen_;
    std::vector<std::string> templates_;  // the templates being expanded, outermost first
    // Context of the field being read.
    GameObject* holder_ = nullptr;
    const Unit* unit_ = nullptr;
    std::string context_;
};

// Joins file, object path, field and text, leaving out an empty path or field, as in
// "scenes/A.json: template: expected a template name". A message is never empty, since it starts
// with the file, so failed() can simply test whether firstError_ is set.
void Loader::problem(const std::string& objectPath, const std::string& where,
                     const std::string& what) {
    // Codecs quote the values they refuse; a message stays one readable line whatever they did.
    constexpr std::size_t kLongestWhat = 400;
    std::string message = file_ + ": " + (objectPath.empty() ? "" : objectPath + ": ") +
                          (where.empty() ? "" : where + ": ") +
                          (what.size() > kLongestWhat ? clipForMessage(what, kLongestWhat) : what);
    if (!seen_.insert(message).second) return;
    problems_.push_back(message);
    if (firstError_.empty()) firstError_ = std::move(message);
}

void Loader::error(std::string message) {
    problem(holder_ ? holder_->path() : "", context_, message);
}

// Applies only the keys the definition holds, so a template copy keeps the template's value for
// the others. A refused value is reported and leaves the object as it was for that key.
void Loader::applyTransform(GameObject& o, const Json& def) {
    // The codecs need a reader to complain to, and holder_ is not set during makeObject, so this
    // one supplies the object and key itself.
    struct Dummy final : FieldReader {
        Loader* self;
        GameObject* object;
        std::string key;
        GameObject* resolveObject(const Json&) override { return nullptr; }
        void error(std::string m) override { self->problem(object->path(), key, m); }
    } reader;
    reader.self = this;
    reader.object = &o;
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
            problem(o.path(), "tag", "expected a text");
    }
    if (def.contains("layer")) {
        const Json& layer = def["layer"];
        // Negative and fractional numbers are not unsigned in the parsed JSON, so the test lets
        // through just 0 to 31; 32 is refused.
        if (layer.is_number_unsigned() && layer.get<std::uint64_t>() < 32)
            o.setLayer(layer.get<int>());
        else
            problem(o.path(), "layer", "expected a whole number from 0 to 31");
    }
}

// Returns null when the object itself cannot be made. A lesser fault, such as an unknown key or a
// bad child, is noted and the work goes on, so a returned object does not mean success: build asks
// failed() for that.
GameObject* Loader::makeObject(const Json& def, GameObject* parent,
                               const std::shared_ptr<Unit>& unit, int depth) {
    // Paths are made only for messages: building one per object would cost the square of the
    // depth for every object of a deep tree.
    if (depth >= ContentLibrary::kMaxObjectDepth) {
        problem(pathOf(parent), "children",
                fmt::format("objects nest deeper than {} levels (through \"children\" and "
                            "templates)",
                            ContentLibrary::kMaxObjectDepth));
        return nullptr;
    }
    if (!def.is_object()) {
        problem(pathOf(parent), "", "an object must be a JSON object, found " + quoteJson(def));
        return nullptr;
    }
    const Json* nameValue = def.contains("name") ? &def["name"] : nullptr;
    const std::string writtenName =
        nameValue && nameValue->is_string() ? nameValue->get<std::string>() : std::string("?");
    static const char* kKeys[] = {"name",     "tag",      "layer",  "active",
                                  "position", "rotation", "scale",  "components",
                                  "children", "template", "comment"};
    for (const auto& item : def.items()) {
        const std::string& key = item.key();
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* k) { return key == k; }) == std::end(kKeys))
            problem(pathOf(parent) + "/" + clipForMessage(writtenName), "",
                    "unknown object key \"" + clipForMessage(key) + "\"");
    }

    if (def.contains("template")) {
        if (!def["template"].is_string()) {
            problem(pathOf(parent), "template", "expected a template name");
            return nullptr;
        }
        std::string name = def["template"].get<std::string>();
        const Json* tdef = nullptr;
        if (!library_.hasTemplate(name)) {
            problem(pathOf(parent), "template",
                    "no template named \"" + clipForMessage(name) + "\"");
            return nullptr;
        }
        // templates_ holds just the chain now open, so two copies side by side are fine while A
        // holding B holding A is caught. When A is itself the file being built it is not in the
        // list yet, so its contents are expanded once more before the loop is seen.
        if (std::find(templates_.begin(), templates_.end(), name) != templates_.end()) {
            problem(pathOf(parent), "template",
                    "template \"" + clipForMessage(name) + "\" contains itself");
            return nullptr;
        }
        std::string path = name.find('/') == std::string::npos ? "templates/" + name + ".json"
                                                               : "resources/" + name + ".json";
        Result<const Json*> read = library_.file(path);
        if (!read) {
            problem(pathOf(parent), "template", read.message());
            return nullptr;
        }
        tdef = *read;
        // The template's own paths resolve within the template.
        auto inner = std::make_shared<Unit>();
        // Problems found inside the template should name its file; the caller's file comes back
        // before the overrides are checked, as those are written there.
        std::string saved = file_;
        file_ = path;
        templates_.push_back(name);
        // The same depth is passed on, because the template's object takes the place of this one
        // instead of sitting below it.
        GameObject* o = makeObject(*tdef, parent, inner, depth);
        templates_.pop_back();
        file_ = saved;
        if (!o) return nullptr;
        if (!parent) unit->roots.push_back({nameValue ? writtenName : o->name(), o});
        if (nameValue) {
            if (nameValue->is_string())
                o->setName(writtenName);
            else
                problem(o->path(), "name", "expected a text");
        }
        // Runs after the template has set its own values, so the ones written beside "template"
        // win.
        applyTransform(*o, def);
        if (def.contains("active")) {
            if (def["active"].is_boolean())
                o->setActive(def["active"].get<bool>());
            else
                problem(o->path(), "active", "expected true or false");
        }
        return o;
    }

    if (!nameValue || !nameValue->is_string()) {
        problem(pathOf(parent), "", "every object needs a \"name\" text: " + quoteJson(def));
        return nullptr;
    }
    GameObject& o = world_.createObject(writtenName, parent);
    // Children are not recorded: they are reached through their root, and the clean-up in build
    // counts on them going with it.
    if (!parent) {
        made_.push_back(&o);
        unit->roots.push_back({o.name(), &o});
    }
    applyTransform(o, def);
    if (def.contains("active")) {
        if (def["active"].is_boolean())
            o.setActive(def["active"].get<bool>());
        else
            problem(o.path(), "active", "expected true or false");
    }

    if (def.contains("components")) {
        const Json& comps = def["components"];
        if (!comps.is_array())
            problem(o.path(), "components", "expected a list");
        else
            for (const Json& c : comps) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    problem(o.path(), "components", "each component needs a \"type\" text");
                    continue;
                }
                std::string typeName = c["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::global().find(typeName);
                if (!type) {
                    problem(o.path(), clipForMessage(typeName), "unknown component type");
                    continue;
                }
                if (!type->creatable()) {
                    problem(o.path(), typeName, "this type cannot be placed in content");
                    continue;
                }
                Behaviour& b = o.addBehaviour(type->create());
                if (c.contains("enabled")) {
                    if (c["enabled"].is_boolean())
                        b.setEnabled(c["enabled"].get<bool>());
                    else
                        problem(o.path(), typeName + ".enabled", "expected true or false");
                }
                // Fields wait until the whole tree stands, since a reference here may name an
                // object further down the file.
                pending_.push_back({&b, &c, unit});
            }
    }
    if (def.contains("children")) {
        const Json& kids = def["children"];
        if (!kids.is_array())
            problem(o.path(), "children", "expected a list");
        else
            for (const Json& k : kids)
                makeObject(k, &o, unit, depth + 1);
    }
    return &o;
}

// Second pass, in the order the behaviours were made. Each written key is checked for being known,
// then for depth, then for number size, then substituted and read; the first check that fails
// reports and moves on to the next key, so one behaviour can yield several problems.
void Loader::fillFields() {
    for (const PendingFields& p : pending_) {
        holder_ = &p.behaviour->gameObject();
        unit_ = p.unit.get();
        const TypeInfo& type = p.behaviour->typeInfo();
        for (const auto& [key, value] : p.definition->items()) {
            if (key == "type" || key == "enabled" || key == "comment") continue;
            context_ = type.name() + "." + clipForMessage(key);
            const FieldInfo* f = type.field(key);
            if (!f) {
                error("unknown field");
                continue;
            }
            // Measured before anything walks the value (copying it below recurses).
            if (int depth = jsonDepth(value); depth > ContentLibrary::kMaxValueDepth) {
                error(fmt::format("the value nests {} levels deep, more than the limit of {}",
                                  depth, ContentLibrary::kMaxValueDepth));
                continue;
            }
            if (const Json* huge = numberBeyondFloat(value)) {
                error("number out of range: " + quoteJson(*huge));
                continue;
            }
            // A copy, because the parsed file is cached and used again: filling settings into it
            // would change what later loads see.
            Json resolved = value;
            try {
                if (!substituteSettings(resolved)) continue;
                if (!f->read(p.behaviour, resolved, *this)) continue;
            } catch (const std::exception& e) {
                // A codec that met a value it did not expect: named like any bad value.
                error(std::string("unreadable value: ") + e.what());
                continue;
            }
            // Counted after the read: with a minimum of 2, a list of one gives "needs at least 2
            // entries, has 1".
            if (f->minCount > 0 && f->count && f->count(p.behaviour) < f->minCount)
                error(fmt::format("needs at least {} entries, has {}", f->minCount,
                                  f->count(p.behaviour)));
        }
        // The loop above meets only keys that are written, so needed fields left out altogether
        // are looked for here.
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

// Swaps in settings wherever they occur, also inside lists and nested objects. Only an object with
// "setting" as its sole key counts; {"setting": "a", "x": 1} is an ordinary value. False means a
// problem has been reported and the value may be half replaced, so the caller drops it.
bool Loader::substituteSettings(Json& value) {
    if (value.is_object() && value.size() == 1 && value.contains("setting")) {
        if (!value["setting"].is_string()) {
            error("\"setting\" must name a deployment setting");
            return false;
        }
        std::string name = value["setting"].get<std::string>();
        const Json* found = library_.deploymentSetting(name);
        if (!found) {
            error("no deployment setting \"" + clipForMessage(name) + "\" in " +
                  ContentLibrary::kDeploymentFile);
            return false;
        }
        // Copied out of the cached file and not walked again: a setting whose value is itself a
        // {"setting": ...} object is not followed.
        value = *found;
        return true;
    }
    if (value.is_array() || value.is_object())
        for (auto& item : value)
            if (!substituteSettings(item)) return false;
    return true;
}

// "Root/Child/Leaf" splits into "Root" and "Child/Leaf". Roots may share a name, so one that lacks
// the child is passed over and the next of that name is tried.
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

// Besides the path forms the header lists, an empty text means the holder and "#Name" searches by
// name at any depth. A path that finds nothing falls through to the one report at the end and
// gives null.
GameObject* Loader::resolveObject(const Json& value) {
    if (!value.is_string()) {
        error("expected an object path, found " + quoteJson(value));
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
                // Depth first, parents before children, root by root: with several objects of that
                // name the first met wins. It compares the objects' present names, while fromRoots
                // compares the names written in the file.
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
        // Each "../" climbs one parent. From B in Root/A/B, "../../C" goes to A, then to Root, and
        // looks for C there. From a root the first step leaves no parent, so the climb stops and
        // what is left is looked up among the roots.
        while (rest.rfind("../", 0) == 0 && !aboveRoot) {
            base = base->parent();
            rest = rest.substr(3);
            if (!base) aboveRoot = true;  // "../X" from a root: X is another root of the file
        }
        if (aboveRoot) {
            found = fromRoots(rest);
        } else if (rest == "..") {
            // A closing ".." has no slash, so the loop leaves it for here: this covers ".." and
            // "../..". On a root it gives null and so an error.
            found = base->parent();
        } else {
            found = base->findChild(rest);
        }
    }
    if (!found) error("reference \"" + clipForMessage(path) + "\" points nowhere");
    return found;
}

}  // namespace

// ---- ContentLibrary --------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

Result<const Json*> ContentLibrary::file(const std::string& relativePath) {
    std::filesystem::path full = root_ / relativePath;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(full, ec);
    auto size = std::filesystem::file_size(full, ec);
    if (auto it = cache_.find(relativePath);
        it != cache_.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.json.get();
    Result<std::string> text = readTextFile(full, kMaxFileBytes);
    if (!text) return Status::failure("content file: " + text.message());
    JsonReadOptions options;
    options.maxBytes = kMaxFileBytes;
    options.allowComments = true;
    Result<Json> read = parseJsonText(*text, options);
    if (!read) return Status::failure(clipForMessage(full.string()) + ": " + read.message());
    auto parsed = std::make_unique<Json>(std::move(*read));
    const Json* out = parsed.get();
    cache_[relativePath] = {std::move(parsed), stamp, size};
    return out;
}

// An unreadable file and an unknown name both give null. The pointer is good only until the
// settings file is parsed again, so substituteSettings copies the value at once.
const Json* ContentLibrary::deploymentSetting(const std::string& name) {
    Result<const Json*> read = file(kDeploymentFile);
    if (!read || !(*read)->is_object()) return nullptr;
    const Json* all = *read;
    auto it = all->find(name);
    return it == all->end() ? nullptr : &*it;
}

// Registering a key is also what makes it legal in a scene's "settings", so modules have to do it
// before scenes are loaded or checked. A second handler for a key replaces the first.
void ContentLibrary::onSceneSettings(std::string key, SettingsHandler handler) {
    handlers_[std::move(key)] = std::move(handler);
}

// Takes a list of objects (a scene) or a single one (a template). On refusal or a dry run the
// result has no roots; a dry run without problems still has an ok status.
ContentLoad ContentLibrary::build(World& world, const std::string& fileName, const Json& objects,
                                  GameObject* parent, bool dryRun) {
    ContentLoad result;
    Loader loader(*this, world, fileName);
    auto unit = std::make_shared<Unit>();
    world.beginBatch();
    GameObject* single = nullptr;
    try {
        if (objects.is_array()) {
            for (const Json& def : objects)
                loader.makeObject(def, parent, unit);
        } else {
            single = loader.makeObject(objects, parent, unit);
            // makeObject records only parentless objects. A child made here has to be added for
            // clean-up and for the result, while adding a parentless one again would destroy it
            // twice.
            if (single && parent) loader.made().push_back(single);
        }
        loader.fillFields();
    } catch (const std::exception& e) {
        // The loader checks every shape it reads; this keeps a case it missed one message.
        loader.error(std::string("unreadable content: ") + e.what());
    }
    // Destroyed while the batch is still open, so behaviours of a refused or dry load do not wake.
    if (loader.failed() || dryRun) {
        // Newest first: the world lets go of its latest roots in constant time.
        for (auto it = loader.made().rbegin(); it != loader.made().rend(); ++it)
            world.destroyNow(**it);
        world.endBatch();
        if (loader.failed()) result.status = Status::failure(loader.firstError());
        result.problems = loader.problems();
        return result;
    }
    result.roots = loader.made();
    world.endBatch();
    return result;
}

namespace {
ContentLoad refused(std::string message) {
    ContentLoad r;
    r.problems = {message};
    r.status = Status::failure(std::move(message));
    return r;
}
}  // namespace

ContentLoad ContentLibrary::loadSceneObjects(World& world, const std::string& relativePath,
                                             bool dryRun) {
    Result<const Json*> read = file(relativePath);
    if (!read) return refused(read.message());
    const Json* scene = *read;
    const std::string shownPath = clipForMessage(relativePath);
    if (!scene->is_object() || !scene->contains("objects") || !(*scene)["objects"].is_array())
        return refused(shownPath + ": a scene needs an \"objects\" list");
    for (const auto& [key, value] : scene->items()) {
        if (key == "objects" || key == "comment") continue;
        if (key != "settings")
            return refused(shownPath + ": unknown scene key \"" + clipForMessage(key) + "\"");
        if (!value.is_object()) return refused(shownPath + ": \"settings\" must be an object");
        for (const auto& [skey, svalue] : value.items())
            if (!handlers_.count(skey))
                return refused(shownPath + ": settings: unknown setting \"" + clipForMessage(skey) +
                               "\"");
    }
    ContentLoad result = build(world, relativePath, (*scene)["objects"], nullptr, dryRun);
    if (result.status.ok() && scene->contains("settings"))
        for (const auto& [skey, svalue] : (*scene)["settings"].items())
            handlers_[skey](world, svalue);
    return result;
}

// templates/ is tried before resources/, so for a bare name found in both the template wins. For a
// name with a slash both tries are the same path.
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

// The path relative to the root serves as cache key and as the file name in messages. One bad
// field refuses the whole copy: build has already destroyed it when null is returned.
GameObject* ContentLibrary::instantiate(World& world, const TemplateRef& ref, GameObject* parent) {
    auto path = templatePath(ref.name);
    if (!path) {
        logError("no template named \"{}\"", ref.name);
        return nullptr;
    }
    std::string relative = std::filesystem::relative(*path, root_).string();
    Result<const Json*> def = file(relative);
    if (!def) {
        logError("{}", def.message());
        return nullptr;
    }
    ContentLoad r = build(world, relative, **def, parent, false);
    if (!r.status.ok()) {
        logError("{}", r.status.message());
        return nullptr;
    }
    return r.roots.empty() ? nullptr : r.roots.front();
}

GameObject* ContentLibrary::instantiate(World& world, const TemplateRef& ref, Vec3 position,
                                        Quat rotation, GameObject* parent) {
    // Placed before its behaviours wake, as a copy made at a spot should be.
    world.beginBatch();
    // build opens a batch of its own inside this one; the outer one keeps the behaviours asleep
    // until the position is set.
    GameObject* o = instantiate(world, ref, parent);
    if (o) o->setPositionAndRotation(position, rotation);
    world.endBatch();
    return o;
}

// Lists names without opening the files, and looks only directly in the folder:
// resources/Animals/Goat.json gives "Animals/Goat". A missing folder is a warning and an empty
// list.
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
    // Existence is checked as the field loads, so a wrong name fails there and not at the first
    // copy. Without a current world or library nothing can be checked and the name is taken as
    // written.
    if (lib && !lib->hasTemplate(name)) {
        r.error("no template named \"" + name + "\"");
        return false;
    }
    v = {name};
    return true;
}

// Null without a log line when there is no current world or it has no content library.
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

// Builds each template and resource dry, going down through subfolders, in path order so that
// reports come out alike. A file that cannot be parsed is noted and the rest are still checked.
std::vector<std::string> ContentLibrary::checkTemplates(World& world) {
    std::vector<std::string> problems;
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
            Result<const Json*> def = file(relative);
            if (!def) {
                problems.push_back(def.message());
                continue;
            }
            ContentLoad r = build(world, relative, **def, nullptr, true);
            problems.insert(problems.end(), r.problems.begin(), r.problems.end());
        }
    }
    return problems;
}

// Runs the whole check even though only its first finding is returned.
Status ContentLibrary::validateTemplates(World& world) {
    std::vector<std::string> problems = checkTemplates(world);
    return problems.empty() ? Status::success() : Status::failure(problems.front());
}

}  // namespace engine
