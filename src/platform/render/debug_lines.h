#pragma once
// Line segments that components draw for inspection (probe rays and the like). Switched off by
// default, so that races pay nothing for them; a viewer switches it on to see the lines of the
// latest physics step.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace qr {

struct DebugLine {
    Vec3 from, to, colour;
};

class DebugLines : public SceneSystem {
public:
    static constexpr Vec3 kWhite{1, 1, 1};
    static constexpr Vec3 kRed{1, 0, 0};

    // The scene's lines when someone is looking, else null.
    static DebugLines* shownIn(const Scene& scene) {
        DebugLines* d = scene.system<DebugLines>();
        return d && d->enabled ? d : nullptr;
    }

    bool enabled = false;
    void add(Vec3 from, Vec3 to, Vec3 colour) { pending_.push_back({from, to, colour}); }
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
