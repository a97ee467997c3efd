#pragma once
// A node of the scene's object tree: name, tag, physics layer, active switch, transform,
// children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t);
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    // Itself and every parent switched on.
    bool activeInScene() const { return inScene_; }
    void setActive(bool on);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Re-parents; keepWorld keeps the world pose, otherwise the local pose is kept.
    void setParent(SceneObject* parent, bool keepWorld = false);
    SceneObject* root();
    SceneObject* findChild(std::string_view name) const;

    // Transform.
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        moved();
    }
    void setLocalRotation(Quat q) {
        localRot_ = q.normalized();
        moved();
    }
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    Vec3 forward() const { return rotation().rotate(kForward); }
    Vec3 up() const { return rotation().rotate(kUp); }
    Vec3 right() const { return rotation().rotate(kRight); }
    Vec3 transformPoint(Vec3 local) const { return position() + rotation().rotate(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return rotation().conjugate().rotate(world - position()); }

    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // Its own registry, so that the steps it overrides are its own and not a base's.
        static_assert(std::is_same_v<typename T::QrDescribed, T>, "a component class needs QR_COMPONENT");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* find() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void propagateActivation(bool nowActive);
    // Recomputes the cached in-scene state of this object and its subtree.
    void refreshInScene();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    size_t order_ = 0;  // place in the scene's object list
    int layer_ = 0;
    bool active_ = true;
    bool inScene_ = true;  // active_ and every parent's; kept up to date by setActive and setParent
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPos_{};
    Quat localRot_{};
    // The world pose, worked out on first use after a move of this object or one above it. A
    // valid pose implies valid poses all the way up, so an invalid one has none valid below it.
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable bool worldValid_ = false;
    void moved();
    void updateWorld() const;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qr
