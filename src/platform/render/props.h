#pragma once
// The renderer's own models, in local coordinates (x right, y up, z forward, origin on the
// ground): quad bike parts by colour, the rider, a wheel, a coin, a finish gantry, the ground.
#include <array>

#include "platform/render/geometry.h"

namespace qr::props {

// Wheel centres, front left, front right, rear left, rear right.
inline constexpr std::array<Vec3, 4> kWheelCentres{
    {{-0.58f, 0.33f, 0.68f}, {0.58f, 0.33f, 0.68f}, {-0.58f, 0.33f, -0.62f}, {0.58f, 0.33f, -0.62f}}};

Geometry bikeBody();   // fenders and the nose, in the bike's colour
Geometry bikeFrame();  // frame, seat, handlebar, footrests: dark
Geometry bikeLamp();   // the headlight
Geometry riderSuit();
Geometry riderHelmet();
Geometry wheelTyre();  // centred on the origin, axle along x
Geometry wheelRim();
Geometry flame();  // nitro exhaust flame behind the bike
Geometry coin();   // a disc facing forward, centred on the origin
Geometry gantryPosts();
Geometry gantryBanner();
Geometry groundPlane(float halfSize);
Geometry lampPost();  // a post with an arm reaching forward
Geometry lampHead();
inline constexpr Vec3 kLampLight{0, 6.2f, 1.6f};  // where the light shines from

}  // namespace qr::props
