// Draws a model file (.glb) for a scene object and plays its clips:
//
//     {"type": "ModelRenderer", "model": "models/tiger.glb", "material": "TigerCoat",
//      "scale": [1, 1, 1], "offset": [0, 0, 0], "yaw": 0,
//      "clips": [{"state": "attack", "clip": "bite"}], "fade": 0.15}
//
// With an Animator on the object (or the nearest ancestor that has one), the clip is the one
// named by the animator's current state (through `clips` where it maps the state), restarted
// as the state is entered; without one, "idle". Clips of `loops` repeat, others hold their last
// pose (a fall on death stays lying). A change of clip cross-fades over `fade` seconds. With a
// `material` whose main texture gives an "image", that image replaces the model's own texture.
// The content check refuses a model that cannot be read and a mapping to a clip it lacks.
// Data and timing only: sampling and skinning happen where the model is drawn.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"
#include "engine/mesh_asset/model_asset.h"

namespace engine {

class Animator;

// {"state": "attack", "clip": "bite"}: the clip played while the animator is in that state.
struct ModelClipMapping {
    std::string state;
    std::string clip;
};

template <>
struct FieldCodec<ModelClipMapping> {
    static bool read(ModelClipMapping& v, const Json& j, FieldReader& r);
    static Json write(const ModelClipMapping& v);
};

// What to draw at one moment: the clip now playing and, during a cross-fade, the one fading
// out. Both times are within their clips.
struct ClipBlend {
    const ModelClip* clip = nullptr;  // null: the rest pose
    float time = 0;
    const ModelClip* previous = nullptr;  // null when no fade is under way
    float previousTime = 0;
    float weight = 1;  // of `clip`; the previous one has 1 - weight
};

class ModelRenderer : public Behaviour {
    MENAGERIE_BEHAVIOUR(ModelRenderer)

    std::string model;  // path under the content folder
    MaterialRef material;
    Vec3 scale{1, 1, 1};  // multiplies the object's scale
    Vec3 offset{0, 0, 0};
    float yaw = 0;  // degrees about y, turning the model on its object
    std::vector<ModelClipMapping> clips;
    float fade = 0.15f;                                     // seconds of cross-fade between clips
    std::vector<std::string> loops{"idle", "walk", "run"};  // clips (or states) that repeat

    bool visible() const { return isActiveAndEnabled(); }

    // The model as read (null when it could not be, or without a model library).
    const ModelAsset* asset() const { return asset_.get(); }
    std::shared_ptr<const ModelAsset> sharedAsset() const { return asset_; }

    // The clip a state plays (through `clips`, else the state's own name); null if none.
    const ModelClip* clipFor(std::string_view state) const;
    bool hasClip(std::string_view state) const { return clipFor(state) != nullptr; }
    // Seconds the clip a state plays lasts, for game code that waits on it; 0 (with one
    // warning) when the model has no such clip.
    float clipLength(std::string_view state) const;

    // The clips to pose at game time `now`, following the animator; call it only to draw.
    ClipBlend blendAt(double now) const;

    // Reads the model named by `model` through the world's model library; false (after one
    // message to `r`) when it cannot be read or a mapped clip is missing. The content loader
    // calls it as the fields are read.
    bool resolve(FieldReader& r);
    // For code that makes a renderer itself (the gallery): sets `model` and reads it.
    Status setModel(std::string path);

    static void describe(TypeBuilder<ModelRenderer>& t);

  private:
    const Animator* animator() const;
    bool repeats(std::string_view state, const ModelClip& clip) const;
    bool checkClips(FieldReader& r) const;
    Status load();

    std::shared_ptr<const ModelAsset> asset_;
    // Drawing-side playback, moved on only by blendAt.
    mutable const ModelClip* playing_ = nullptr;
    mutable float playingTime_ = 0;
    mutable bool playingLoops_ = false;
    mutable const ModelClip* fadingOut_ = nullptr;
    mutable float fadingOutTime_ = 0;
    mutable bool fadingOutLoops_ = false;
    mutable double fadeStart_ = 0;
    mutable std::optional<double> firstDrawn_;
    mutable std::vector<std::string> warnedClips_;
};

}  // namespace engine
