#pragma once
// How well a computer driver drives, as data: the skill curve over the levels, each level's four
// opponents spread over its skill band with styles of their own, and the autopilot that drives the
// player's bike.
namespace qr {

struct DriverSkill {
    float speedShare;     // share of the bike's top speed used on straights
    float cornerGrip;     // m/s^2 of sideways pull it dares in a bend
    float braking;        // m/s^2 the driver plans to brake with before a corner
    float lookAhead;      // m ahead along the waypoint line it aims at, plus lookAheadSeconds' travel
    float steerGain;      // steering relative to the arc through its aim point
    float reachRadius;    // m: a waypoint this close counts as reached
    float avoidDistance;  // m ahead in which other racers are steered around
    float lane = 0;       // m right (negative: left) of the waypoint line that it keeps to
    // Behind the player it pushes harder: this much more of its top speed and grip per metre of
    // the gap beyond catchUpFrom metres, up to catchUpMax.
    float catchUpFrom = 0;
    float catchUpPerMetre = 0;
    float catchUpMax = 0;
    // Seconds of travel at its speed added to lookAhead.
    float lookAheadSeconds = 0.35f;
    // Share of a full lock it steers away from a racer right ahead of it.
    float avoidSteer = 0.7f;
};

inline constexpr int kOpponentSlots = 4;

// Opponent `slot` (0..3, the order of the racers AI1..AI4) of `level`. The level's band rises from
// level 1, the easiest, to level 30; later levels keep the level-30 band.
DriverSkill opponentSkill(int level, int slot = 0);
DriverSkill autopilotSkill();

}  // namespace qr
