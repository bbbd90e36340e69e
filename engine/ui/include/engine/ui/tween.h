// Tweens: values animated from where they are to a target over a duration (an image's fill, an
// object's local scale or rotation, a UI element's anchored position). A tween refers to its
// target by handle and ends silently when the target is destroyed. Owns only running tweens;
// advances them once per frame in game time (stopped by time scale 0) or real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/handle.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

class Image;
class UiRect;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InBack, OutBack, Flash };

// Progress 0..1 through the curve; 0 maps to 0 and 1 to 1 for every curve (Back overshoots in
// between; Flash jumps between 0 and 1 a few times and settles on 1).
float evaluateEase(Ease ease, float t);
bool parseEase(std::string_view name, Ease& out);
const char* easeName(Ease ease);

template <>
struct FieldCodec<Ease> {
    static bool read(Ease& v, const Json& j, FieldReader& r);
    static Json write(Ease v) { return easeName(v); }
};

class Tweens;

// Names one tween and sets it up; every setter returns the handle again for chaining. Once the
// tween has ended (or been killed) the setters do nothing and alive() is false.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease ease);
    TweenHandle& onComplete(std::function<void()> call);
    TweenHandle& realtime(bool useRealTime = true);
    bool alive() const;
    void kill();
    std::uint64_t id() const { return id_; }

  private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens : public Service {
  public:
    TweenHandle fillAmount(Image& image, float to, float duration);
    TweenHandle scale(GameObject& object, Vec3 to, float duration);
    TweenHandle anchoredPosition(UiRect& rect, Vec2 to, float duration);
    // Local z angle in degrees, interpolated as a number (so 0 to 360 is one full turn).
    TweenHandle rotateZ(GameObject& object, float toDegrees, float duration);
    // Whole local rotation, along the shortest arc.
    TweenHandle rotate(GameObject& object, Quat to, float duration);

    // Ends every tween on the object (and on its behaviours) or on one behaviour, without
    // completion calls.
    void kill(const GameObject& object);
    void kill(const Behaviour& behaviour);
    void killAll();

    std::size_t runningCount() const;
    bool isTweening(const GameObject& object) const;

    void frameUpdate(World& world) override;

  private:
    friend class TweenHandle;
    enum class Property : std::uint8_t { FillAmount, Scale, AnchoredPosition, RotateZ, Rotate };
    struct Tween {
        std::uint64_t id = 0;
        Property property = Property::Scale;
        Ease ease = Ease::Linear;
        bool realtime = false;
        bool started = false;  // `from` is taken when the delay is over
        bool dead = false;
        Handle target;  // the object or behaviour that is animated
        Handle owner;   // the object it belongs to (for kill by object)
        std::uint64_t createdFrame = 0;
        float delay = 0, duration = 0, elapsed = 0;
        Vec3 from, to;  // FillAmount: x; AnchoredPosition: x, y; RotateZ: z angle
        Quat fromRotation, toRotation;
        std::function<void()> onComplete;
    };

    TweenHandle start(Property property, Handle target, Handle owner, Vec3 to, float duration);
    Tween* find(std::uint64_t id);
    const Tween* find(std::uint64_t id) const;
    // False when the target is gone.
    bool capture(Tween& tween);
    bool apply(const Tween& tween, float eased);

    std::vector<Tween> tweens_;  // in id order, so creation order is update order
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;  // frame count of the world, updated each frame
};

}  // namespace engine
