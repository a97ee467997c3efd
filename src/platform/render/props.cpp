/*
 * Builds the fixed models from boxes, cylinders, a sphere and a quad. Pieces are split by how they
 * are drawn, since one draw takes one colour and one glow. Sizes here are tied to the wheel
 * centres in the header and to the bounding spheres the renderer uses for choosing lights.
 */
#include "platform/render/props.h"

namespace qr::props {

Geometry bikeBody() {
    Geometry g;
    // Front and rear fender decks over the wheel pairs, and the nose between them.
    g.addBox({0, 0.72f, 0.72f}, {0.72f, 0.05f, 0.3f});
    g.addBox({0, 0.74f, -0.66f}, {0.72f, 0.05f, 0.32f});
    g.addBox({0, 0.68f, 0.98f}, {0.32f, 0.12f, 0.12f});
    g.addBox({0, 0.62f, 0.05f}, {0.3f, 0.16f, 0.45f});
    return g;
}

Geometry bikeFrame() {
    Geometry g;
    g.addBox({0, 0.45f, 0.03f}, {0.16f, 0.1f, 0.85f});                                 // lower frame
    g.addBox({0, 0.86f, -0.28f}, {0.2f, 0.07f, 0.38f});                                // seat
    g.addBox({0, 0.93f, 0.42f}, {0.05f, 0.16f, 0.05f}, Quat::angleAxis(-20, kRight));  // steering stem
    g.addCylinder({0, 1.06f, 0.46f}, kRight, 0.03f, 0.36f, 8);                         // handlebar
    g.addBox({-0.36f, 0.4f, 0.0f}, {0.12f, 0.03f, 0.16f});                             // footrests
    g.addBox({0.36f, 0.4f, 0.0f}, {0.12f, 0.03f, 0.16f});
    // The axles sit at the height and the z positions of kWheelCentres, so they must move together
    // with them.
    g.addCylinder({0, 0.33f, 0.68f}, kRight, 0.04f, 0.6f, 6);  // axles
    g.addCylinder({0, 0.33f, -0.62f}, kRight, 0.05f, 0.6f, 6);
    return g;
}

Geometry bikeLamp() {
    // Kept apart from the body because the renderer makes it glow.
    Geometry g;
    g.addBox({0, 0.74f, 1.1f}, {0.14f, 0.06f, 0.02f});
    return g;
}

Geometry riderSuit() {
    Geometry g;
    Quat lean = Quat::angleAxis(25, kRight);
    g.addBox({0, 1.22f, -0.16f}, {0.2f, 0.28f, 0.13f}, lean);                           // torso
    g.addBox({-0.2f, 1.2f, 0.2f}, {0.05f, 0.05f, 0.26f}, Quat::angleAxis(15, kRight));  // arms
    g.addBox({0.2f, 1.2f, 0.2f}, {0.05f, 0.05f, 0.26f}, Quat::angleAxis(15, kRight));
    g.addBox({-0.16f, 0.86f, -0.05f}, {0.08f, 0.08f, 0.26f});  // thighs
    g.addBox({0.16f, 0.86f, -0.05f}, {0.08f, 0.08f, 0.26f});
    g.addBox({-0.3f, 0.6f, 0.08f}, {0.06f, 0.22f, 0.07f});  // shins
    g.addBox({0.3f, 0.6f, 0.08f}, {0.06f, 0.22f, 0.07f});
    return g;
}

Geometry riderHelmet() {
    Geometry g;
    g.addSphere({0, 1.6f, 0.02f}, 0.17f, 6, 10);
    return g;
}

Geometry wheelTyre() {
    Geometry g;
    // The radius equals the height of the wheel centres, 0.33, so the tyre just meets the ground.
    g.addCylinder({}, kRight, 0.33f, 0.13f, 14);
    return g;
}

Geometry wheelRim() {
    Geometry g;
    g.addCylinder({}, kRight, 0.18f, 0.14f, 8);
    // Slightly wider along the axle than the tyre, so the bar shows at the sides, and shorter than
    // the tyre's radius.
    g.addBox({0, 0, 0}, {0.145f, 0.3f, 0.04f});  // a spoke bar shows the wheel turning
    return g;
}

Geometry flame() {
    Geometry g;
    g.addBox({0, 0.55f, -1.25f}, {0.09f, 0.09f, 0.3f});
    g.addBox({0, 0.55f, -1.45f}, {0.05f, 0.05f, 0.2f});
    return g;
}

Geometry coin() {
    Geometry g;
    g.addCylinder({}, kForward, 0.42f, 0.06f, 16);
    return g;
}

Geometry gantryPosts() {
    Geometry g;
    // Centre height and half height are both 2.8, which stands the post on the ground.
    g.addBox({-7.0f, 2.8f, 0}, {0.3f, 2.8f, 0.3f});
    g.addBox({7.0f, 2.8f, 0}, {0.3f, 2.8f, 0.3f});
    return g;
}

Geometry gantryBanner() {
    Geometry g;
    // Half the width is 7.3: the posts' 7.0 plus their own half width of 0.3.
    g.addBox({0, 5.4f, 0}, {7.3f, 0.6f, 0.15f});
    return g;
}

Geometry lampPost() {
    Geometry g;
    g.addBox({0, 3.3f, 0}, {0.1f, 3.3f, 0.1f});
    g.addBox({0, 6.55f, 0.8f}, {0.07f, 0.07f, 0.85f});
    return g;
}

Geometry lampHead() {
    Geometry g;
    // Sits just above kLampLight, at the end of the post's arm.
    g.addBox({0, 6.4f, 1.6f}, {0.22f, 0.08f, 0.3f});
    return g;
}

Geometry groundPlane(float h) {
    Geometry g;
    g.addQuad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h});
    return g;
}

}  // namespace qr::props
