#pragma once
// How well a computer driver drives, as data: from the level-1 opponents a good player can beat to
// the level-30 ones that stay hard to beat, and the autopilot that drives the player's bike.
namespace qr {

struct DriverSkill {
    float speedShare;     // share of the bike's top speed used on straights
    float cornerSpeed;    // m/s aimed for through a right-angle corner
    float braking;        // m/s^2 the driver plans to brake with before a corner
    float lookAhead;      // m: how early it turns in toward the following waypoint
    float steerGain;      // steering per radian of heading error, in units of full lock
    float reachRadius;    // m: a waypoint this close counts as reached
    float avoidDistance;  // m ahead in which other racers are steered around
};

// Level 1 is the easiest; levels from 30 on use the hardest opponents.
DriverSkill opponentSkill(int level);
DriverSkill autopilotSkill();

}  // namespace qr
