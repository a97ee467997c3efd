#pragma once
// The game's icon, drawn by the game: the first bike of the shop on its stand, on a round badge
// with see-through corners. Needs a current OpenGL context.
#include <optional>
#include <string>

#include "platform/render/screenshot.h"

namespace qr {

class Renderer;
class BikeLook;

// A size x size picture, or nothing (with the reason in `error`) when OpenGL could not draw it.
std::optional<Picture> drawGameIcon(Renderer& renderer, const BikeLook& bike, int size, std::string& error);

}  // namespace qr
