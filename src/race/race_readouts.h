#pragma once
// The race screen's live read-outs: the start count-down with its beeps, the player's place out
// of the field in large type, a lap bar with a dot per racer, a wrong-way warning, the
// speedometer, the nitro gauge and the counting-up clock's limit.
#include <array>
#include <string>

#include "platform/core/component.h"

namespace qr {

class AudioSource;
class GhostRider;
class Image;
class Label;
class RaceController;
class LiveStandings;
class UiRect;
class VehicleController;

class RaceReadouts : public Component {
    QR_COMPONENT(RaceReadouts)
public:
    RaceController* race = nullptr;
    LiveStandings* standings = nullptr;
    Label* countdownText = nullptr;
    AudioSource* beep = nullptr;  // each of 3, 2, 1
    AudioSource* go = nullptr;
    Label* place = nullptr;  // "2/5"
    UiRect* lapBar = nullptr;
    std::array<UiRect*, 5> lapDots{};  // in racer order; hidden for racers not taking part
    GhostRider* ghost = nullptr;
    UiRect* ghostDot = nullptr;  // the ghost's hollow dot, hidden while no ghost rides
    SceneObject* wrongWay = nullptr;
    Label* speed = nullptr;       // "87 km/h"
    Image* nitroGauge = nullptr;  // reserve share of the tank
    Label* clockLimit = nullptr;  // "05:00 max" beside a counting-up clock

    static constexpr float kWrongWaySeconds = 1.0f;   // against the track this long shows the warning
    static constexpr float kWrongWayMinSpeed = 3.0f;  // m/s

    // What the count-down panel reads with `left` game seconds to the start.
    static const char* countdownWord(double left);
    // Share of the lap (0..1) of a racer approaching waypoint `current` of `count`, `share` of the
    // way along the leg to it.
    static float lapShare(int current, int count, float share);

protected:
    void onFirstRun() override;
    void onFrame() override;

private:
    void showCountdown();
    void showPlaces();
    void showGhost();
    void showPlayerBike();

    const char* lastWord_ = nullptr;
    float wrongFor_ = 0;
    int shownSpeed_ = -1;
    int shownPlace_ = -1, shownField_ = -1;
};

}  // namespace qr
