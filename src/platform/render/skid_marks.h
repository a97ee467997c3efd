#pragma once
// A scene's skid marks, which the renderer draws on the ground; every wheel of every vehicle shares
// them. A sliding wheel lays one mark per physics step, linked to its previous one, so each slide
// draws as a chain. Every chain that reaches its second mark adds one to the scene's chain count.
//
// Marks live in a fixed ring (the oldest are overwritten), so laying marks never allocates.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace qr {

struct SkidMark {
    Vec3 position{}, normal{};
    float intensity = 0;  // 0..1, how hard the wheel slid
    int previous = -1;    // the mark before it in its chain, -1 for a chain's first
    uint32_t serial = 0;  // 0: empty slot
};

class SkidMarks : public SceneSystem {
public:
    static constexpr int kCapacity = 4096;
    // A mark closer than this to its predecessor is not laid.
    static constexpr float kMinSpacing = 0.1f;

    SkidMarks();
    static SkidMarks& in(Scene& scene);

    // Lays a mark after `previous` (-1 starts a new chain). Returns the index to pass as `previous`
    // next time: the new mark's, or `previous` itself when the mark was too close to be laid.
    int addMark(Vec3 position, Vec3 normal, float intensity, int previous);

    // Chains of two marks or more laid since the scene started.
    int chainCount() const { return chains_; }
    const std::vector<SkidMark>& marks() const { return marks_; }
    int markCount() const { return static_cast<int>(laid_ < marks_.size() ? laid_ : marks_.size()); }

private:
    std::vector<SkidMark> marks_;
    uint32_t laid_ = 0;
    int chains_ = 0;
};

// One wheel's chain: a mark per step while it slides; a pause ends the chain.
struct SkidTrail {
    int last = -1;
    void step(SkidMarks& marks, bool sliding, Vec3 point, Vec3 normal, float intensity) {
        last = sliding ? marks.addMark(point, normal, intensity, last) : -1;
    }
};

}  // namespace qr
