#pragma once
// Base of every behaviour attached to a scene object. The engine calls the protected steps;
// see engine.h for the order within a frame.
#include <cstddef>
#include <type_traits>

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

    // Runs a no-argument method of this component's own class after `seconds` of game time. The
    // method is named by a typed reference, `schedule<&RaceController::releaseRacers>(3.8f)`, so a
    // renamed method fails the build instead of the call; its registered name is for scripts only.
    template <auto Method>
    void schedule(float seconds) {
        if (ownsMethod<Method>()) scheduleCall(&callMethod<Method>, seconds);
    }
    template <auto Method>
    bool isScheduled() const {
        return callScheduled(&callMethod<Method>);
    }
    template <auto Method>
    void cancelScheduled() {
        cancelCall(&callMethod<Method>);
    }

    // One delayed method of one class: the same function for every call of that method.
    using DelayedMethod = void (*)(Component&);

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
    template <class T>
    struct MethodOf;
    template <class C>
    struct MethodOf<void (C::*)()> {
        using Class = C;
    };
    template <auto Method>
    static void callMethod(Component& c) {
        (static_cast<typename MethodOf<decltype(Method)>::Class&>(c).*Method)();
    }
    // False, with an error in the log, when this component is not of the method's class.
    template <auto Method>
    bool ownsMethod() const {
        using C = typename MethodOf<decltype(Method)>::Class;
        static_assert(std::is_base_of_v<Component, C>, "a delayed call runs a method of a component");
        return dynamic_cast<const C*>(this) != nullptr || refuseForeignMethod();
    }
    bool refuseForeignMethod() const;
    void scheduleCall(DelayedMethod method, float seconds);
    bool callScheduled(DelayedMethod method) const;
    void cancelCall(DelayedMethod method);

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
