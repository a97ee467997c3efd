#pragma once
// The --script mode's view of a running game.

namespace qr {

class GameSession;

// A script's `restart`: the game as if closed and started again. The current scene goes, the
// session's values, the engine's state and real time, and the ad services go back to how they
// start; the saved keys stay.
void restartSession(GameSession& session);

}  // namespace qr
