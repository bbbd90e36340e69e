// Content as data: scenes, templates and resource folders are JSON files under the content
// folder, holding what a scene editor would hold (objects, tags, behaviours and the values of
// their fields). This module reads them, checks them against the reflection tables, and makes
// objects from them. It refuses a bad file with one message naming the file, the object path,
// the component and the field; it never guesses a default.
//
// Layout of the content folder:
//   build.json                 the scene build list, by index and name
//   scenes/<file>.json         {"settings": {...}, "objects": [object, ...]}
//   templates/<name>.json      one object: copies are made from it
//   resources/<Folder>/<name>.json   templates loadable by folder ("Animals") or by name
//   ("Z_Level")
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//   "scale", "components": [{"type": "TypeName", "enabled": true, "<field>": value, ...}],
//   "children": [object, ...]} or {"template": "name", ...overrides of name/tag/active/transform}.
// References in fields are paths: "/Root/Child" from the roots of the file being loaded,
// "Child/Sub" below the object holding the field, "." for that object, "../Sibling" upwards.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/status.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

// What loading content made; a failed status names the first problem (file, object, component
// and field).
struct ContentLoad {
    Status status;
    std::vector<GameObject*> roots;
    std::vector<std::string> problems;  // every problem found, each once (message is the first)
};

// A template named in content: "Cow" (templates/Cow.json) or "Animals/Goat" (a resource).
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

class ContentLibrary : public Service {
  public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Limits on what one content file may hold, far above what real content uses; beyond them
    // a file is refused with one message before anything walks it.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxObjectDepth = 256;  // objects inside objects ("children", templates)
    static constexpr int kMaxValueDepth = 64;    // arrays and objects inside one field value

    // Deployment settings (ad units, page addresses, ...) live in one file; a field value written
    // {"setting": "name"} takes that setting's value.
    static constexpr const char* kDeploymentFile = "config/deployment.json";
    const Json* deploymentSetting(const std::string& name);

    // Parsed JSON of a file below the root (cached; never null); a failure with a message if it
    // is unreadable.
    Result<const Json*> file(const std::string& relativePath);

    // Makes the objects of a scene file; the objects made so far are destroyed when the file is
    // refused. A dry run checks everything and then destroys what it made before any behaviour
    // wakes.
    ContentLoad loadSceneObjects(World& world, const std::string& relativePath,
                                 bool dryRun = false);
    // Applies scene-wide settings (sky, ambient light) through the handlers modules register.
    using SettingsHandler = std::function<void(World&, const Json&)>;
    void onSceneSettings(std::string key, SettingsHandler handler);

    bool hasTemplate(const std::string& name) const;
    // A copy of a template. Null (with a log line) if the template is missing or broken.
    GameObject* instantiate(World& world, const TemplateRef& ref, GameObject* parent = nullptr);
    GameObject* instantiate(World& world, const TemplateRef& ref, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Every template of a resource folder, in name order ("Animals").
    std::vector<TemplateRef> loadFolder(const std::string& folder);

    // Checks every template and resource; a failure naming the first problem.
    Status validateTemplates(World& world);
    // The same check, naming every problem once.
    std::vector<std::string> checkTemplates(World& world);

    const std::map<std::string, SettingsHandler>& settingsHandlers() const { return handlers_; }

  private:
    std::optional<std::filesystem::path> templatePath(const std::string& name) const;
    ContentLoad build(World& world, const std::string& file, const Json& objects,
                      GameObject* parent, bool dryRun);

    std::filesystem::path root_;
    // Parsed files, read again when a file changes on disk (an editor may save while we run).
    struct Cached {
        std::unique_ptr<Json> json;
        std::filesystem::file_time_type stamp;
        std::uintmax_t size = 0;
    };
    std::map<std::string, Cached> cache_;
    std::map<std::string, SettingsHandler> handlers_;
};

// Convenience for behaviours: a copy of a template in the current world.
GameObject* instantiate(const TemplateRef& ref, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
GameObject* instantiate(const TemplateRef& ref, GameObject* parent = nullptr);
std::vector<TemplateRef> loadResourceFolder(const std::string& folder);

template <>
struct FieldCodec<TemplateRef> {
    static bool read(TemplateRef& v, const Json& j, FieldReader& r);
    static Json write(const TemplateRef& v) {
        return v.name.empty() ? Json(nullptr) : Json(v.name);
    }
};

}  // namespace engine
