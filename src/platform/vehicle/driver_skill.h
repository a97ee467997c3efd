#pragma once
// How well a computer driver drives, as data: from the level-1 opponents a good player can beat to
// the level-30 ones that stay hard to beat, and the autopilot that drives the player's bike.
namespace qr {

struct DriverSkill {
    float speedShare;     // share of the bike's top speed used on straights
    float cornerGrip;     // m/s^2 of sideways pull it dares in a bend
    float braking;        // m/s^2 the driver plans to brake with before a corner
    float lookAhead;      // m ahead along the waypoint line it aims at, plus 0.35 s of travel
    float steerGain;      // steering relative to the arc through its aim point
    float reachRadius;    // m: a waypoint this close counts as reached
    float avoidDistance;  // m ahead in which other racers are steered around
};

// Level 1 is the easiest; levels from 30 on use the hardest opponents.
DriverSkill opponentSkill(int level);
DriverSkill autopilotSkill();

}  // namespace qr
