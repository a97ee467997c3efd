#pragma once
// One loaded scene: its objects in the order the builder made them, its components in the
// order they were added, and the systems (physics world, navigation, ...) that live with it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/scene_object.h"

namespace qr {

class Engine;

// A scene's components of one class, by index into the scene's own list.
template <class T>
class ComponentsOf {
public:
    explicit ComponentsOf(const std::vector<Component*>& list) : list_(&list) {}
    struct iterator {
        const std::vector<Component*>* list;
        size_t i;
        T* operator*() const { return static_cast<T*>((*list)[i]); }
        iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i != o.i; }
    };
    iterator begin() const { return {list_, 0}; }
    iterator end() const { return {list_, list_->size()}; }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*list_)[i]); }
    operator std::vector<T*>() const { return std::vector<T*>(begin(), end()); }

private:
    const std::vector<Component*>* list_;
};

// A per-scene service stepped by the engine: physics worlds and the like.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the components' physics steps, once per fixed step.
    virtual void physicsStep(float /*dt*/) {}
    // After the components' late steps, once per frame.
    virtual void lateFrame(float /*dt*/) {}
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }

    SceneObject* findByName(std::string_view name) const;
    // The first object with that tag that is active in the scene, or null.
    SceneObject* findActiveByTag(std::string_view tag) const;
    int countActiveByTag(std::string_view tag) const;

    template <class T>
    T* first(bool activeOnly = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c))
                if (!activeOnly || c->object().activeInScene()) return t;
        return nullptr;
    }
    // Every component of class T (or derived from it), in the order added: a view of a list the
    // scene keeps up to date, so a frame that asks again allocates nothing. Components added while
    // iterating are not visited.
    template <class T>
    ComponentsOf<T> all() const {
        return ComponentsOf<T>(listOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
    }
    Component* firstOfClass(std::string_view className) const;
    Component* componentOn(std::string_view className, std::string_view objectName) const;

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

    // Trigger events from the physics world, delivered to the running components of `self`.
    void sendTriggerBegin(SceneObject& self, SceneObject& other);
    void sendTriggerEnd(SceneObject& self, SceneObject& other);
    // One contact between a trigger volume and another collider's object: the trigger's own
    // components hear of it first (a finish line records the place before the racer reads it),
    // then the other object's.
    void triggerContactBegin(SceneObject& trigger, SceneObject& other) {
        sendTriggerBegin(trigger, other);
        sendTriggerBegin(other, trigger);
    }
    void triggerContactEnd(SceneObject& trigger, SceneObject& other) {
        sendTriggerEnd(trigger, other);
        sendTriggerEnd(other, trigger);
    }

    bool building() const { return building_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;
    void registerComponent(Component* c) {
        c->seq_ = components_.size();
        components_.push_back(c);
        const ClassInfo& info = c->classInfo();
        if (info.overrides(kStepFrame)) framers_.push_back(c);
        if (info.overrides(kStepPhysics)) physicsSteppers_.push_back(c);
        if (info.overrides(kStepLateFrame)) lateFramers_.push_back(c);
        for (auto& list : typeLists_)
            if (list->matches(c)) list->items.push_back(c);
    }
    // Components that were enabled and have not had their first run; the engine drains it at the
    // start of each frame instead of walking every component.
    void awaitFirstRun(Component* c) { pendingFirstRun_.push_back(c); }
    void finishBuild();
    void shutDown();
    // Moves an object from the list of tag `from` into that of its tag now.
    void retag(SceneObject& o, const std::string& from);
    using Matcher = bool (*)(Component*);
    const std::vector<Component*>& listOf(std::type_index type, Matcher matches) const;

    Engine* engine_;
    std::string name_;
    bool building_ = true;
    // Systems outlive the objects: components may hold handles into them until destroyed.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The objects of each tag in the order they were made, so that a look-up by tag (every frame,
    // for the finish line) visits only those.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag_;
    std::vector<Component*> components_;
    // The components whose class overrides each step, in the order they were added.
    std::vector<Component*> framers_, physicsSteppers_, lateFramers_;
    // The lists all<T>() has been asked for, kept up to date as components are added.
    struct TypeList {
        std::type_index type;
        Matcher matches;
        std::vector<Component*> items;
    };
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;
    std::vector<Component*> pendingFirstRun_;
};

}  // namespace qr
