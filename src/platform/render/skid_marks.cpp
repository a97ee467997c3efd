#include "platform/render/skid_marks.h"

namespace qr {

SkidMarks::SkidMarks() : marks_(kCapacity) {}

SkidMarks& SkidMarks::in(Scene& scene) {
    if (auto* s = scene.system<SkidMarks>()) return *s;
    return scene.addSystem<SkidMarks>();
}

int SkidMarks::addMark(Vec3 position, Vec3 normal, float intensity, int previous) {
    // A wheel's previous mark is at most a few dozen marks old, far from being overwritten.
    const SkidMark* prev =
        (previous >= 0 && previous < kCapacity && marks_[previous].serial != 0) ? &marks_[previous] : nullptr;
    if (prev && (position - prev->position).lengthSquared() < kMinSpacing * kMinSpacing) return previous;
    const int index = static_cast<int>(laid_ % kCapacity);
    const bool secondOfChain = prev && prev->previous < 0;
    ++laid_;
    marks_[index] = SkidMark{position, normal, intensity, prev ? previous : -1, laid_};
    if (secondOfChain) ++chains_;
    return index;
}

}  // namespace qr
