#include "engine/mesh_asset/model_asset.h"

namespace engine {

const ModelClip* ModelAsset::findClip(std::string_view clipName) const {
    for (const ModelClip& clip : clips) {
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

std::vector<std::string> ModelAsset::clipNames() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const ModelClip& clip : clips)
        names.push_back(clip.name);
    return names;
}

}  // namespace engine
