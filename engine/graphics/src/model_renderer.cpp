#include "engine/graphics/model_renderer.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/graphics/model_library.h"
#include "engine/mesh_asset/model_pose.h"

namespace engine {

bool FieldCodec<ModelClipMapping>::read(ModelClipMapping& v, const Json& j, FieldReader& r) {
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return false;
        out = it->get<std::string>();
        return true;
    };
    ModelClipMapping out;
    if (!j.is_object() || j.size() != 2 || !text("state", out.state) || !text("clip", out.clip)) {
        r.error("expected {\"state\": name, \"clip\": name}, found " + j.dump());
        return false;
    }
    v = std::move(out);
    return true;
}

Json FieldCodec<ModelClipMapping>::write(const ModelClipMapping& v) {
    return Json{{"state", v.state}, {"clip", v.clip}};
}

void ModelRenderer::describe(TypeBuilder<ModelRenderer>& t) {
    // The model is read, and the clip mapping checked against it, as soon as both fields are
    // known, whichever of them the content gives first.
    FieldInfo& modelField = t.field("model", &ModelRenderer::model).required();
    modelField.read = [read = modelField.read](Behaviour* b, const Json& j, FieldReader& r) {
        return read(b, j, r) && static_cast<ModelRenderer*>(b)->resolve(r);
    };
    t.field("material", &ModelRenderer::material);
    t.field("scale", &ModelRenderer::scale);
    t.field("offset", &ModelRenderer::offset);
    t.field("yaw", &ModelRenderer::yaw);
    FieldInfo& clipsField = t.field("clips", &ModelRenderer::clips);
    clipsField.read = [read = clipsField.read](Behaviour* b, const Json& j, FieldReader& r) {
        return read(b, j, r) && static_cast<ModelRenderer*>(b)->checkClips(r);
    };
    t.field("fade", &ModelRenderer::fade);
    t.field("loops", &ModelRenderer::loops);
}

Status ModelRenderer::load() {
    // The playback points into the model it was following.
    playing_ = fadingOut_ = nullptr;
    World* world = World::current();
    ModelLibrary* library = world ? world->service<ModelLibrary>() : nullptr;
    if (!library) {
        static bool warned = false;
        if (!warned) logWarning("no model library in the world: model files are not read");
        warned = true;
        return Status::success();
    }
    auto loaded = library->model(model);
    if (!loaded) {
        asset_.reset();
        return loaded.status();
    }
    asset_ = *loaded;
    return Status::success();
}

Status ModelRenderer::setModel(std::string path) {
    model = std::move(path);
    return load();
}

bool ModelRenderer::resolve(FieldReader& r) {
    // A path that can name no model is the content's own fault and refused here. A model file
    // that is missing or damaged is the library's to name, once a file; the object stays, and
    // the player shows a stand-in where the model would be.
    if (Status s = checkContentPath(model, ".glb"); !s) {
        r.error("model " + s.message());
        return false;
    }
    static_cast<void>(load());
    return checkClips(r);
}

bool ModelRenderer::checkClips(FieldReader& r) const {
    if (!asset_) return true;
    for (const ModelClipMapping& mapping : clips) {
        if (!asset_->findClip(mapping.clip)) {
            r.error(fmt::format(
                "state \"{}\" maps to clip \"{}\", which {} does not have (it has: "
                "{})",
                mapping.state, mapping.clip, model, fmt::join(asset_->clipNames(), ", ")));
            return false;
        }
    }
    return true;
}

const ModelClip* ModelRenderer::clipFor(std::string_view state) const {
    if (!asset_) return nullptr;
    for (const ModelClipMapping& mapping : clips) {
        if (mapping.state == state) return asset_->findClip(mapping.clip);
    }
    return asset_->findClip(state);
}

float ModelRenderer::clipLength(std::string_view state) const {
    if (const ModelClip* clip = clipFor(state)) return clip->length;
    if (std::find(warnedClips_.begin(), warnedClips_.end(), state) == warnedClips_.end()) {
        warnedClips_.emplace_back(state);
        logWarning("{}: ModelRenderer: {} has no clip for \"{}\"", gameObject().path(),
                   model.empty() ? "no model" : model, state);
    }
    return 0;
}

const Animator* ModelRenderer::animator() const {
    for (const GameObject* at = &gameObject(); at; at = at->parent()) {
        if (const Animator* found = at->get<Animator>()) return found;
    }
    return nullptr;
}

bool ModelRenderer::repeats(std::string_view state, const ModelClip& clip) const {
    return std::any_of(loops.begin(), loops.end(),
                       [&](const std::string& name) { return name == state || name == clip.name; });
}

ClipBlend ModelRenderer::blendAt(double now) const {
    const Animator* driver = animator();
    std::string state = driver ? driver->currentState() : std::string("idle");
    if (!firstDrawn_) firstDrawn_ = now;
    double elapsed = driver ? driver->stateTime() : now - *firstDrawn_;
    // A state the model has no clip for keeps the animal standing as it idles.
    const ModelClip* clip = clipFor(state);
    if (!clip) clip = clipFor("idle");
    bool loop = clip && repeats(state, *clip);
    float time = clip ? clipTime(*clip, float(elapsed), loop) : 0.0f;
    if (clip != playing_) {
        if (playing_ && fade > 0) {
            fadingOut_ = playing_;
            fadingOutTime_ = playingTime_;
            fadingOutLoops_ = playingLoops_;
            fadeStart_ = now;
        }
        playing_ = clip;
    }
    playingTime_ = time;
    playingLoops_ = loop;
    ClipBlend blend{clip, time};
    if (fadingOut_) {
        double since = now - fadeStart_;
        float weight = fade > 0 ? float(since / fade) : 1.0f;
        if (weight >= 1 || since < 0) {
            fadingOut_ = nullptr;
        } else {
            blend.previous = fadingOut_;
            blend.previousTime =
                clipTime(*fadingOut_, fadingOutTime_ + float(since), fadingOutLoops_);
            blend.weight = weight;
        }
    }
    return blend;
}

}  // namespace engine
