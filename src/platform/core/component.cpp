#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace qr {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!created_ || !object_->activeInScene()) return;
    if (on && !enableSent_) {
        // Marked before the step runs, so a component that switches itself off inside onEnable
        // still gets its onDisable.
        enableSent();
        onEnable();
    } else if (!on && enableSent_) {
        enableSent_ = false;
        onDisable();
    }
}

void Component::enableSent() {
    enableSent_ = true;
    if (!firstRunDone_) object_->scene().awaitFirstRun(this);
}

bool Component::isRunning() const { return enabled_ && created_ && object_->activeInScene(); }

void Component::scheduleCall(DelayedMethod method, float seconds) { engine().scheduleCall(*this, method, seconds); }
bool Component::callScheduled(DelayedMethod method) const { return engine().isScheduled(*this, method); }
void Component::cancelCall(DelayedMethod method) { engine().cancelCalls(*this, method); }

bool Component::refuseForeignMethod() const {
    engine().log().error("Delayed call of another class's method on " + classInfo().name() +
                         "; nothing was scheduled.");
    return false;
}

}  // namespace qr
