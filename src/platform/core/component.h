#pragma once
// Base of every behaviour attached to a scene object. The engine calls the protected steps;
// see engine.h for the order within a frame.
#include <cstddef>
#include <string_view>

#include "platform/core/class_info.h"

namespace qr {

class Engine;
class Scene;
class SceneObject;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const ClassInfo& classInfo() const = 0;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Switches the component on or off; its enable and disable steps run while its object is
    // active in the scene.
    void setEnabled(bool on);
    // Enabled, created, and its object active in the scene.
    bool isRunning() const;
    bool created() const { return created_; }

    // Runs this component's registered no-argument method `method` after `seconds` of game time.
    void schedule(std::string_view method, float seconds);
    bool isScheduled(std::string_view method) const;
    void cancelScheduled(std::string_view method);

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstRun() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onTriggerBegin(SceneObject& /*other*/) {}
    virtual void onTriggerEnd(SceneObject& /*other*/) {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    // Marks the enable step as sent; a component that has not had its first run yet waits for it.
    void enableSent();

    SceneObject* object_ = nullptr;
    size_t seq_ = 0;  // position in the scene's component list
    bool enabled_ = true;
    bool created_ = false;
    bool firstRunDone_ = false;
    bool enableSent_ = false;  // the enable step ran and no disable step since
};

}  // namespace qr
