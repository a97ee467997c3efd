#pragma once
// An agent of the scene's navigation mesh on its object. While running it stands on the mesh at
// its object's position (an object moved from code takes the agent along across the mesh) and
// walks toward its destination, writing its position back to the object each physics step.
//
// angularSpeed turns the object toward the way it walks; avoidancePriority is kept for callers
// (the crowd never pushes anyone, so it decides nothing).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class NavMesh;

class NavAgent : public Component {
    QR_COMPONENT(NavAgent)
public:
    float radius = 0.5f;
    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // m/s^2
    float height = 2.0f;
    int avoidancePriority = 50;

    // Placed on the navigation mesh (false while the scene has none or the object is off it).
    bool isOnNavMesh() const;
    // Heads for the point of the mesh nearest to `target`; false when no such point or not on the mesh.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }

    // Changes to radius, speed, acceleration or height reach the crowd at the next physics step;
    // this applies them at once.
    void applySettings();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class NavMesh;
    NavMesh* mesh_ = nullptr;
    int index_ = -1;  // in the crowd, -1 while not placed
    Vec3 written_{};  // the object's local position as the crowd last wrote it
    Vec3 destination_{};
    bool hasDestination_ = false;
    float applied_[4] = {};  // radius, speed, acceleration, height as the crowd has them
};

}  // namespace qr
