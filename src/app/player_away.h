#pragma once
// "The player went away": the desktop window lost its focus or was minimised, or the page was
// hidden, blurred or turned away. One call for every such event, on any platform.
namespace qr {

class Engine;

// Contract: a race in play (past its instructions, not yet decided) pauses with its pause panel
// up, as the back key pauses it, and every drive control the engine holds (steer, throttle,
// brake, hard brake, nitro, the back key) is let go. It never resumes anything, does nothing in
// other scenes, and may be called at any moment and any number of times. Whoever reads devices
// (keys held, fingers down) forgets its own as well, or they drive again on the next frame.
void playerWentAway(Engine& engine);

}  // namespace qr
