#pragma once
// The game's sounds, synthesized at start-up (no sound files are shipped), by the names its
// sound sources play: "music" (a loop), "coin", "nitro" and "skid" (loops), "click" (the
// interface's), "beep" and "go" (the count-down's).
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace qr {

const std::vector<std::string>& gameClipNames();
// An unknown name gives an empty clip.
Clip gameClip(const std::string& name);
// Every clip of gameClipNames(), by name.
ClipBank gameSounds();

}  // namespace qr
