#pragma once
// Line segments drawn for inspection (the drivers' probe rays, the physics world's bodies and
// triggers). Everything that can show itself draws through DebugDraw; DebugLines is the scene's
// collector, switched off by default so that races pay nothing for it; a viewer (F3) switches it
// on to see the lines of the latest physics step.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace qr {

struct DebugLine {
    Vec3 from, to, colour;
};

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void line(Vec3 from, Vec3 to, Vec3 colour) = 0;
};

class DebugLines : public SceneSystem, public DebugDraw {
public:
    static constexpr Vec3 kWhite{1, 1, 1};
    static constexpr Vec3 kRed{1, 0, 0};

    // The scene's lines when someone is looking, else null.
    static DebugLines* shownIn(const Scene& scene) {
        DebugLines* d = scene.system<DebugLines>();
        return d && d->enabled ? d : nullptr;
    }

    bool enabled = false;
    void line(Vec3 from, Vec3 to, Vec3 colour) override { pending_.push_back({from, to, colour}); }
    // The lines of the latest physics step.
    const std::vector<DebugLine>& lines() const { return shown_; }

    void physicsStep(float) override {
        shown_.swap(pending_);
        pending_.clear();
    }

private:
    std::vector<DebugLine> pending_, shown_;
};

}  // namespace qr
