#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    registerHandle();
}

GameObject::~GameObject() {
    // The object owns its behaviours, since attach() released them from their unique_ptr. Child
    // objects are not deleted here.
    for (Behaviour* b : behaviours_)
        delete b;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->objectActiveChanged(*this);
}

Behaviour& GameObject::attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.release();
    // Binding and listing come before the world is told, so behaviourAdded gets a behaviour that
    // knows its object and is already in its list.
    b->bind(this);
    behaviours_.push_back(b);
    world_->behaviourAdded(*b);
    return *b;
}

Behaviour* GameObject::get(const TypeInfo& type) const {
    // Types are compared by the address of their TypeInfo, so a derived type with a TypeInfo of
    // its own does not match its base. Behaviours marked destroyed can still be in the list and
    // are passed over.
    for (Behaviour* b : behaviours_)
        if (&b->typeInfo() == &type && !b->destroyed_) return b;
    return nullptr;
}

Behaviour* GameObject::get(std::string_view typeName) const {
    for (Behaviour* b : behaviours_)
        if (b->typeInfo().name() == typeName && !b->destroyed_) return b;
    return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Walks up from the new parent. Meeting this object means that the parent is the object itself
    // or lies below it, and the link would close a loop in which every walk along parent_ runs
    // forever.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            logError("cannot make {} a child of its own descendant {}", path(), parent->path());
            return;
        }
    }
    // Read before the links change, for afterwards these would answer in terms of the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    GameObject* old = parent_;
    if (old) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        world_->removeRoot(*this);
    }
    forgetWorldPose();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // Gaining a parent drops the flag, and moving back to the roots does not restore it.
        persistent_ = false;
    } else {
        world_->roots_.push_back(this);
    }
    // Only position and rotation are kept. The local scale stays as it is, so an object of local
    // scale 1 moved from the roots to a parent of scale 2 doubles in world size.
    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    touch();
    world_->parentChanged(*this, old);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    // -1 means that the object is in neither its parent's list nor the world's roots.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so index is the final place: in [A, B, C], moving A to 2 first
    // leaves [B, C] and then gives [B, C, A]. A negative index means first, one too large means
    // last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// Follows the names down, one step per slash. Empty steps are skipped, so "/a//b" equals "a/b" and
// an empty path gives the object itself. Among children of one name the first that is not being
// destroyed is taken, and the search does not go back if it lacks the next step.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        for (GameObject* c : current->children_)
            if (c->name_ == step && !c->destroying_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    // Gathered leaf first and joined once: prepending each name would cost the square of the
    // depth.
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const GameObject* o = this; o; o = o->parent_) {
        names.push_back(&o->name_);
        // The extra 1 is the slash before each name: Root and Arm give 5 + 4 = 9, the length of
        // "/Root/Arm".
        length += o->name_.size() + 1;
    }
    std::string p;
    p.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        p.append("/").append(**it);
    return p;
}

void GameObject::workOutWorldTurn() const {
    if (parent_) {
        const WorldPose& up = parent_->worldTurn();
        worldPose_.rotation = (up.rotation * localRotation_).normalized();
        worldPose_.scale = scale(up.scale, localScale_);
    } else {
        worldPose_.rotation = localRotation_;
        worldPose_.scale = localScale_;
    }
    poseKnown_ = PoseKnown::Turn;
}

void GameObject::workOutWorldPose() const {
    if (poseKnown_ == PoseKnown::Nothing) workOutWorldTurn();
    if (parent_) {
        const WorldPose& up = parent_->worldPose();
        worldPose_.position = up.position + up.rotation * scale(up.scale, localPosition_);
    } else {
        worldPose_.position = localPosition_;
    }
    poseKnown_ = PoseKnown::All;
}

void GameObject::forgetWorldPose() {
    if (poseKnown_ == PoseKnown::Nothing) return;
    poseKnown_ = PoseKnown::Nothing;
    for (GameObject* child : children_)
        child->forgetWorldPose();
}

void GameObject::forgetWorldPosition() {
    if (poseKnown_ != PoseKnown::All) return;
    poseKnown_ = PoseKnown::Turn;
    for (GameObject* child : children_)
        child->forgetWorldPosition();
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    return position() + rotation() * scale(lossyScale(), local);
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    const WorldPose& pose = worldPose();
    // Holders of many moving children (a scene's bullets, its herds) mostly sit unturned and
    // unscaled: their children's world writes then need only the offset.
    if (pose.rotation == Quat::identity() && pose.scale == Vec3::one())
        return world - pose.position;
    Vec3 p = pose.rotation.inverse() * (world - pose.position);
    Vec3 s = pose.scale;
    auto safe = [](float v) { return std::abs(v) < 1e-8f ? 1.0f : v; };
    return {p.x / safe(s.x), p.y / safe(s.y), p.z / safe(s.z)};
}

void GameObject::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touchPosition();
}

void GameObject::setRotation(Quat q) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    touch();
}

void GameObject::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void GameObject::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // The limit applies to the squared length, so a target nearer than 1e-6 gives no usable
    // direction and the rotation stays.
    if (dir.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // Swings the offset from the point: a half turn about the y axis round (1, 0, 0) takes (3, 0,
    // 0), with offset 2, to (-1, 0, 0).
    Vec3 p = point + q * (position() - point);
    setRotation(q * rotation());
    setPosition(p);
}

// Takes in the stamps of all ancestors, because a move of any of them moves this object too.
std::uint64_t GameObject::transformStamp() const {
    std::uint64_t s = 0;
    for (const GameObject* o = this; o; o = o->parent_)
        s += o->stamp_;
    return s;
}

}  // namespace engine
