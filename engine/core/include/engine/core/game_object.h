// Scene objects: a name, a tag, a layer, an active flag, a transform and a list of behaviours,
// arranged in a hierarchy. Activation cascades to children; the lifecycle calls that result are
// made by the world (see docs/engine.md for the exact order).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class TypeInfo;
class World;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Activation. activeSelf is this object's own flag; activeInHierarchy also needs every
    // ancestor active. setActive(false) on a parent disables the behaviours of the whole subtree.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True from destroy() until the object is gone at the end of the frame.
    bool destroying() const { return destroying_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    std::span<GameObject* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;  // null when out of range
    int siblingIndex() const;
    void setSiblingIndex(int index);
    GameObject* root();
    // "a/b/c" below this object, by names; null when a step is missing.
    GameObject* findChild(std::string_view path) const;
    std::string path() const;  // "/root/child/..." for messages

    // Transform, local to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touchPosition();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    // Transform in the world, worked out from the ancestors' once and kept until this object or
    // an ancestor moves.
    Vec3 position() const { return worldPose().position; }
    Quat rotation() const { return worldTurn().rotation; }
    Vec3 lossyScale() const { return worldTurn().scale; }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Bumped by every transform change of this object or an ancestor (physics sync uses it).
    std::uint64_t transformStamp() const;

    // Behaviours.
    std::span<Behaviour* const> behaviours() const { return behaviours_; }
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    Behaviour* get(const TypeInfo& type) const;
    Behaviour* get(std::string_view typeName) const;
    template <class T, class... Args>
    T& add(Args&&... args);
    // Attaches a behaviour made elsewhere (the content loader makes them by type name).
    Behaviour& addBehaviour(std::unique_ptr<Behaviour> behaviour) {
        return attach(std::move(behaviour));
    }

    // Survives scene loads (only root objects can; a child follows its root).
    bool persistent() const { return persistent_; }

  private:
    friend class World;
    GameObject(World& world, std::string name);
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // How much of the world pose is worked out. A child never knows more than its parent, so
    // forgetting stops at the first object that already knows less. Moving an object without
    // turning it keeps the rotations and scales below it: they do not depend on positions.
    enum class PoseKnown : std::uint8_t { Nothing, Turn, All };
    const WorldPose& worldPose() const {
        if (poseKnown_ != PoseKnown::All) workOutWorldPose();
        return worldPose_;
    }
    // Only the rotation and scale of worldPose_ are up to date.
    const WorldPose& worldTurn() const {
        if (poseKnown_ == PoseKnown::Nothing) workOutWorldTurn();
        return worldPose_;
    }
    void workOutWorldPose() const;
    void workOutWorldTurn() const;
    // A local change: the world poses of this object and everything below it go stale.
    void touch() {
        ++stamp_;
        forgetWorldPose();
    }
    // A local move that turns nothing: only positions below go stale.
    void touchPosition() {
        ++stamp_;
        forgetWorldPosition();
    }
    void forgetWorldPose();
    void forgetWorldPosition();
    Behaviour& attach(std::unique_ptr<Behaviour> behaviour);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Behaviour*> behaviours_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    std::uint64_t stamp_ = 0;
    mutable WorldPose worldPose_;
    mutable PoseKnown poseKnown_ = PoseKnown::Nothing;
};

}  // namespace engine
