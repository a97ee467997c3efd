/*
 * Keeps a scene's objects and components in creation order, with indexes by tag and by type so
 * that repeated look-ups need not walk everything. The builder fills the scene first;
 * finishBuild() then runs the creation and enable steps, and shutDown() runs the disable and
 * destroy steps before the scene is deleted. Look-ups return null or zero when nothing matches.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace qr {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    pendingFirstRun_.reserve(256);
}

// Sends no disable or destroy steps itself; shutDown() has to run first.
Scene::~Scene() = default;

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    // The object's index in objects_. Tag lists are sorted by it, and appending below keeps that
    // order because a new object has the highest index so far.
    o.order_ = objects_.size() - 1;
    byTag_[o.tag()].push_back(&o);
    if (parent) o.setParent(parent);
    return o;
}

SceneObject* Scene::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

SceneObject* Scene::findActiveByTag(std::string_view tag) const {
    auto list = byTag_.find(tag);
    if (list == byTag_.end()) return nullptr;
    for (SceneObject* o : list->second)
        if (o->activeInScene()) return o;
    return nullptr;
}

int Scene::countActiveByTag(std::string_view tag) const {
    auto list = byTag_.find(tag);
    if (list == byTag_.end()) return 0;
    int n = 0;
    for (SceneObject* o : list->second)
        if (o->activeInScene()) ++n;
    return n;
}

// Called once the object has its new tag. The binary search puts it back in creation order, which
// findActiveByTag() relies on for its first match: object 4 joining a list of 0, 3 and 5 lands
// before 5.
void Scene::retag(SceneObject& o, const std::string& from) {
    if (auto old = byTag_.find(from); old != byTag_.end()) std::erase(old->second, &o);
    std::vector<SceneObject*>& list = byTag_[o.tag()];
    auto at = std::lower_bound(list.begin(), list.end(), &o,
                               [](const SceneObject* a, const SceneObject* b) { return a->order_ < b->order_; });
    list.insert(at, &o);
}

// The first request for a type scans all components; after that registerComponent() appends to the
// list. Each list is held by pointer, so the returned reference stays valid when typeLists_ grows.
const std::vector<Component*>& Scene::listOf(std::type_index type, Matcher matches) const {
    for (auto& list : typeLists_)
        if (list->type == type) return list->items;
    typeLists_.push_back(std::make_unique<TypeList>(TypeList{type, matches, {}}));
    std::vector<Component*>& items = typeLists_.back()->items;
    for (Component* c : components_)
        if (matches(c)) items.push_back(c);
    return items;
}

Component* Scene::firstOfClass(std::string_view className) const {
    for (Component* c : components_)
        if (c->classInfo().name() == className) return c;
    return nullptr;
}

Component* Scene::componentOn(std::string_view className, std::string_view objectName) const {
    for (Component* c : components_)
        if (c->classInfo().name() == className && c->object().name() == objectName) return c;
    return nullptr;
}

void Scene::sendTriggerBegin(SceneObject& self, SceneObject& other) {
    // Walked by index so that a handler adding a component to this object does not invalidate the
    // loop. Whether a component runs is asked just before its call, after the earlier handlers
    // have acted.
    for (size_t i = 0; i < self.components_.size(); ++i) {
        Component* c = self.components_[i].get();
        if (c->isRunning()) c->onTriggerBegin(other);
    }
}

void Scene::sendTriggerEnd(SceneObject& self, SceneObject& other) {
    for (size_t i = 0; i < self.components_.size(); ++i) {
        Component* c = self.components_[i].get();
        if (c->isRunning()) c->onTriggerEnd(other);
    }
}

void Scene::finishBuild() {
    building_ = false;
    // Creation steps in the order the builder added the components; a step may activate
    // objects further on, which are then created inside that call.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Components on inactive objects are passed over and stay uncreated here.
        if (c->created_ || !c->object().activeInScene()) continue;
        // Set before the call, so that a creation step leading back to this component cannot
        // create it twice.
        c->created_ = true;
        c->onCreate();
        // Asked again because onCreate() may have disabled the component, deactivated its object
        // or already led to its enable step.
        if (c->enabled_ && !c->enableSent_ && c->object().activeInScene()) {
            c->enableSent();
            c->onEnable();
        }
    }
}

// Two passes, so every disable step runs before the first destroy step. Components that were never
// enabled or never created get no matching call.
void Scene::shutDown() {
    for (Component* c : components_) {
        if (c->enableSent_) {
            // Cleared first, so the flag no longer reads as enabled while onDisable() runs.
            c->enableSent_ = false;
            c->onDisable();
        }
    }
    for (Component* c : components_)
        if (c->created_) c->onDestroy();
}

}  // namespace qr
