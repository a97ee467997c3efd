/*
 * Keeps a tree of objects whose in-scene state and world pose are both cached, and tells
 * components when that state changes. A switch or a new parent first updates the cached state down
 * the subtree, then propagateActivation runs the component steps, unless the scene is still
 * building. Poses work lazily: a move only marks the subtree stale, and the next read recomputes
 * from the nearest valid ancestor down.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace qr {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// The scene gets the old tag along with the object, which by then already carries the new one.
void SceneObject::setTag(std::string_view t) {
    if (t == tag_) return;
    std::string was = std::move(tag_);
    tag_ = t;
    scene_->retag(*this, was);
}
SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

// Reads the parent's cached value, so the parent must be up to date first; the recursion therefore
// runs from the top down.
void SceneObject::refreshInScene() {
    bool now = active_ && (!parent_ || parent_->inScene_);
    if (now == inScene_) return;  // the subtree depends only on this value
    inScene_ = now;
    for (SceneObject* child : children_) child->refreshInScene();
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    bool before = activeInScene();
    active_ = on;
    refreshInScene();
    bool after = activeInScene();
    if (before != after && !scene_->building()) propagateActivation(after);
}

// Loops by index because a step may add components or children and reallocate the vectors. On the
// way down, only components marked as enabled get onDisable.
void SceneObject::propagateActivation(bool nowActive) {
    // Steps may switch objects again; each step re-checks the state it relies on.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            if (!activeInScene()) return;
            if (!c->created_) {
                c->created_ = true;
                c->onCreate();
            }
            // Checked again because onCreate may have switched the object off.
            if (c->enabled_ && !c->enableSent_ && activeInScene()) {
                c->enableSent();
                c->onEnable();
            }
        } else if (c->enableSent_) {
            c->enableSent_ = false;
            c->onDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i];
        // A child switched off itself saw no change, and one whose state a step has since reversed
        // is skipped.
        if (child->active_ && child->activeInScene() == nowActive) child->propagateActivation(nowActive);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the link changes, while the old parent still defines the pose; reading also
    // makes it valid, so moved() below reaches the subtree.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    bool before = activeInScene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    refreshInScene();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    bool after = activeInScene();
    if (before != after && !scene_->building()) propagateActivation(after);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void SceneObject::moved() {
    // Stopping here is enough, since nothing below a stale pose is valid.
    if (!worldValid_) return;
    worldValid_ = false;
    for (SceneObject* c : children_) c->moved();
}

void SceneObject::updateWorld() const {
    if (parent_) {
        // Asking the parent recomputes any stale ancestors first.
        worldPos_ = parent_->transformPoint(localPos_);
        worldRot_ = (parent_->rotation() * localRot_).normalized();
    } else {
        worldPos_ = localPos_;
        worldRot_ = localRot_;
    }
    worldValid_ = true;
}

Vec3 SceneObject::position() const {
    if (!worldValid_) updateWorld();
    return worldPos_;
}

Quat SceneObject::rotation() const {
    if (!worldValid_) updateWorld();
    return worldRot_;
}

void SceneObject::setPosition(Vec3 world) {
    localPos_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

void SceneObject::setRotation(Quat world) {
    localRot_ = parent_ ? (parent_->rotation().conjugate() * world).normalized() : world.normalized();
    moved();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // A class's field and method registry is built on first use; doing it here keeps that
    // allocation out of a running race (a delayed call asks for it much later).
    raw->classInfo();
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
    // Otherwise creation waits: created_ stays false and propagateActivation does it on
    // activation.
    if (!scene_->building() && activeInScene()) {
        raw->created_ = true;
        raw->onCreate();
        if (raw->enabled_ && !raw->enableSent_ && activeInScene()) {
            raw->enableSent();
            raw->onEnable();
        }
    }
}

}  // namespace qr
