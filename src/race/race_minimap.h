#pragma once
// A small map of the track under the standings: the road as a ring of dots, a dot per racer in
// its lap-bar colour and the ghost's hollow one. Shown at picture quality 1 and up.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class GhostRider;
class LiveStandings;
class UiRect;
class WaypointContainer;

class RaceMinimap : public Component {
    QR_COMPONENT(RaceMinimap)
public:
    UiRect* map = nullptr;               // the panel; the dots are its children, placed from its centre
    std::vector<UiRect*> roadDots;       // spread evenly along the waypoints' loop
    std::array<UiRect*, 5> racerDots{};  // in racer order
    UiRect* ghostDot = nullptr;
    LiveStandings* standings = nullptr;
    GhostRider* ghost = nullptr;

    static constexpr int kLowestQuality = 1;
    static constexpr float kInset = 10;  // reference pixels between the road and the panel's edge

    // The map's place of a world point, from the panel's centre.
    struct Frame {
        Vec3 centre;
        float scale = 0;  // reference pixels per metre
        float mapX(Vec3 p) const { return (p.x - centre.x) * scale; }
        float mapY(Vec3 p) const { return (centre.z - p.z) * scale; }  // +z is up the map
    };
    // The largest frame that shows every waypoint inside a panel of `w` by `h`.
    static Frame frameFor(const WaypointContainer& waypoints, float w, float h);
    // `count` points spread evenly along the closed loop of the waypoints.
    static std::vector<Vec3> alongLoop(const WaypointContainer& waypoints, size_t count);

protected:
    void onFirstRun() override;
    void onFrame() override;

private:
    void place(UiRect* dot, bool shown, Vec3 world);
    Frame frame_;
    bool shown_ = false;
};

}  // namespace qr
