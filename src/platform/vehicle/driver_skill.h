#pragma once
// How well a computer driver drives, as data the driver takes: the game's opponents' skill curve
// over the levels, kept in the game, is made of these. The defaults are the driver at full
// skill, the top of that curve.
namespace qr {

struct DriverSkill {
    float speedShare = 1.0f;      // share of the bike's top speed used on straights
    float cornerGrip = 12.0f;     // m/s^2 of sideways pull it dares in a bend
    float braking = 7.5f;         // m/s^2 the driver plans to brake with before a corner
    float lookAhead = 8.0f;       // m ahead along the waypoint line it aims at, plus lookAheadSeconds' travel
    float steerGain = 1.1f;       // steering relative to the arc through its aim point
    float reachRadius = 12.0f;    // m: a waypoint this close counts as reached
    float avoidDistance = 16.0f;  // m ahead in which other racers are steered around
    float lane = 0;               // m right (negative: left) of the waypoint line that it keeps to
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

}  // namespace qr
