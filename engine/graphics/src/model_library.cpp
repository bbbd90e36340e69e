#include "engine/graphics/model_library.h"

#include <fmt/format.h>

namespace engine {

Status checkContentPath(const std::string& path, std::string_view extension) {
    std::filesystem::path p(path);
    bool climbs = false;
    for (const auto& part : p)
        climbs = climbs || part == "..";
    if (path.empty() || p.is_absolute() || climbs) {
        return Status::failure(
            fmt::format("\"{}\" must be a path inside the content folder", path));
    }
    if (p.extension() != extension) {
        return Status::failure(fmt::format("\"{}\" must be a {} file", path, extension));
    }
    return Status::success();
}

ModelLibrary::ModelLibrary(std::filesystem::path contentRoot, ModelLoadOptions options)
    : root_(std::move(contentRoot)), options_(options) {}

Result<std::shared_ptr<const ModelAsset>> ModelLibrary::model(const std::string& path) {
    auto it = models_.find(path);
    if (it != models_.end()) return it->second;
    if (arriving_) return Status::failure(fmt::format("model {}: not downloaded yet", path));
    Result<std::shared_ptr<const ModelAsset>> result = Status::failure("unread");
    if (Status s = checkContentPath(path, ".glb"); !s) {
        result = Status::failure("model " + s.message());
    } else {
        auto loaded = loadModelFile((root_ / path).string(), options_, path);
        if (loaded) {
            result =
                std::shared_ptr<const ModelAsset>(std::make_shared<ModelAsset>(std::move(*loaded)));
        } else {
            result = loaded.status();
        }
    }
    return models_.emplace(path, std::move(result)).first->second;
}

std::vector<std::string> ModelLibrary::faults() const {
    std::vector<std::string> out;
    for (const auto& [path, result] : models_)
        if (!result) out.push_back(result.message());
    return out;
}

}  // namespace engine
