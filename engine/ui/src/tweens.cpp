/*
 * Animates image fill, scale, position and rotation over time. Starting a tween appends a record
 * to tweens_ and returns a handle that holds its id; the handle's setters look the record up again
 * each time. frameUpdate then advances the records, captures the start value when the delay is
 * over, writes the eased value to the target and runs the completion call. Killing only marks a
 * record dead, and frameUpdate erases the marked ones at its end.
 */
#include <algorithm>

#include "engine/ui/rect.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"

namespace engine {

// ---- Handle ------------------------------------------------------------------------------------

TweenHandle& TweenHandle::delay(float seconds) {
    // find returns null once the tween has ended or been killed, so late setter calls change
    // nothing and chaining still works.
    if (owner_)
        if (auto* t = owner_->find(id_)) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::ease(Ease ease) {
    if (owner_)
        if (auto* t = owner_->find(id_)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
    if (owner_)
        if (auto* t = owner_->find(id_)) t->onComplete = std::move(call);
    return *this;
}

TweenHandle& TweenHandle::realtime(bool useRealTime) {
    if (owner_)
        if (auto* t = owner_->find(id_)) t->realtime = useRealTime;
    return *this;
}

bool TweenHandle::alive() const {
    return owner_ && owner_->find(id_);
}

void TweenHandle::kill() {
    // The mark alone stops further steps, and onComplete is not run.
    if (owner_)
        if (auto* t = owner_->find(id_)) t->dead = true;
}

// ---- Starting ----------------------------------------------------------------------------------

TweenHandle Tweens::fillAmount(Image& image, float to, float duration) {
    // The image is the target and its game object the owner, so kill(GameObject) and isTweening
    // find this tween through the object.
    return start(Property::FillAmount, image.handle(), image.gameObject().handle(), {to, 0, 0},
                 duration);
}

TweenHandle Tweens::scale(GameObject& object, Vec3 to, float duration) {
    return start(Property::Scale, object.handle(), object.handle(), to, duration);
}

TweenHandle Tweens::anchoredPosition(UiRect& rect, Vec2 to, float duration) {
    return start(Property::AnchoredPosition, rect.handle(), rect.gameObject().handle(),
                 {to.x, to.y, 0}, duration);
}

TweenHandle Tweens::rotateZ(GameObject& object, float toDegrees, float duration) {
    return start(Property::RotateZ, object.handle(), object.handle(), {0, 0, toDegrees}, duration);
}

TweenHandle Tweens::rotate(GameObject& object, Quat to, float duration) {
    TweenHandle h = start(Property::Rotate, object.handle(), object.handle(), {}, duration);
    // start appends, so the new tween is the last one. The rotation does not fit the Vec3 that
    // start takes and is filled in here.
    tweens_.back().toRotation = to.normalized();
    return h;
}

TweenHandle Tweens::start(Property property, Handle target, Handle owner, Vec3 to, float duration) {
    Tween t;
    // Ids only grow and tweens are only appended, which keeps tweens_ sorted by id as the binary
    // search in find requires.
    t.id = nextId_++;
    t.property = property;
    t.target = target;
    t.owner = owner;
    t.to = to;
    t.duration = std::max(0.0f, duration);
    // A tween made during a frame waits for the next one, so its first value is its start.
    const World* world = World::current();
    // Without a current world, the last frame number seen by frameUpdate stands in.
    t.createdFrame = world ? world->time().frameCount : frame_;
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back().id);
}

// ---- Finding and killing -----------------------------------------------------------------------

Tweens::Tween* Tweens::find(std::uint64_t id) {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const Tween& t, std::uint64_t v) { return t.id < v; });
    // Dead tweens count as not found even before they are erased. The pointer is good only until
    // tweens_ next grows or shrinks.
    return it != tweens_.end() && it->id == id && !it->dead ? &*it : nullptr;
}

const Tweens::Tween* Tweens::find(std::uint64_t id) const {
    return const_cast<Tweens*>(this)->find(id);
}

// Covers tweens on the object itself and, through owner, those on its components.
void Tweens::kill(const GameObject& object) {
    for (Tween& t : tweens_)
        if (t.owner == object.handle() || t.target == object.handle()) t.dead = true;
}

void Tweens::kill(const Behaviour& behaviour) {
    for (Tween& t : tweens_)
        if (t.target == behaviour.handle()) t.dead = true;
}

void Tweens::killAll() {
    for (Tween& t : tweens_)
        t.dead = true;
}

std::size_t Tweens::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

bool Tweens::isTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.owner == object.handle(); });
}

// ---- Values ------------------------------------------------------------------------------------

bool Tweens::capture(Tween& t) {
    // The target is held by handle and looked up each time, so a destroyed one gives null here.
    // The casts below rely on the starting methods pairing each property with its target type.
    Object* target = objectTable().get(t.target);
    if (!target) return false;
    switch (t.property) {
        case Property::FillAmount:
            t.from = {static_cast<Image*>(target)->fillAmount, 0, 0};
            break;
        case Property::Scale:
            t.from = static_cast<GameObject*>(target)->localScale();
            break;
        case Property::AnchoredPosition: {
            const Vec2 p = static_cast<UiRect*>(target)->anchoredPosition;
            t.from = {p.x, p.y, 0};
            break;
        }
        case Property::RotateZ:
            // x and y are kept as they were; only z moves.
            t.from = static_cast<GameObject*>(target)->localRotation().eulerDegrees();
            break;
        case Property::Rotate:
            t.fromRotation = static_cast<GameObject*>(target)->localRotation();
            break;
    }
    return true;
}

bool Tweens::apply(const Tween& t, float eased) {
    Object* target = objectTable().get(t.target);
    if (!target) return false;
    const bool end = eased == 1.0f;  // the end is set exactly, not as a blend
    // Going from 0.2 to 1 at eased 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    auto mix = [&](float a, float b) { return end ? b : a + (b - a) * eased; };
    switch (t.property) {
        case Property::FillAmount:
            static_cast<Image*>(target)->fillAmount = mix(t.from.x, t.to.x);
            break;
        case Property::Scale:
            static_cast<GameObject*>(target)->setLocalScale(
                {mix(t.from.x, t.to.x), mix(t.from.y, t.to.y), mix(t.from.z, t.to.z)});
            break;
        case Property::AnchoredPosition:
            static_cast<UiRect*>(target)->anchoredPosition = {mix(t.from.x, t.to.x),
                                                              mix(t.from.y, t.to.y)};
            break;
        case Property::RotateZ:
            static_cast<GameObject*>(target)->setLocalRotation(
                Quat::euler({t.from.x, t.from.y, mix(t.from.z, t.to.z)}));
            break;
        case Property::Rotate:
            static_cast<GameObject*>(target)->setLocalRotation(
                end ? t.toRotation : Quat::slerp(t.fromRotation, t.toRotation, eased));
            break;
    }
    return true;
}

// ---- Frame -------------------------------------------------------------------------------------

void Tweens::frameUpdate(World& world) {
    frame_ = world.time().frameCount;
    const float gameStep = world.time().deltaTime;
    const float realStep = world.time().unscaledDeltaTime;
    // Tweens started by completion calls join the list but wait for the next frame.
    const std::size_t count = tweens_.size();
    // Indexing up to a fixed count stays valid when a completion call makes tweens_ grow and
    // reallocate; iterators would not.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.dead || t.createdFrame == frame_) continue;
        t.elapsed += t.realtime ? realStep : gameStep;
        if (t.elapsed < t.delay) continue;
        // The start value is read only now, after the delay, so changes made to the target while
        // waiting are taken into account.
        if (!t.started) {
            if (!capture(t)) {
                t.dead = true;
                continue;
            }
            t.started = true;
        }
        // With a delay of 1, a duration of 2 and 1.5 elapsed, progress is (1.5 - 1) / 2 = 0.25. A
        // zero duration finishes on the first frame the delay allows instead of dividing by zero.
        const float progress = t.duration > 0 ? clamp01((t.elapsed - t.delay) / t.duration) : 1;
        const bool done = progress >= 1;
        if (!apply(t, done ? 1.0f : evaluateEase(t.ease, progress))) {
            t.dead = true;  // the target was destroyed: stop without a word
            continue;
        }
        if (!done) continue;
        // Marked before the call so that a handle's alive() is already false inside it.
        t.dead = true;
        std::function<void()> call = std::move(t.onComplete);  // `t` may move once it runs
        if (call) call();
    }
    // Erasing waits until the loop is over, since removing earlier would shift the indexes;
    // erase_if keeps the order that find needs.
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace engine
