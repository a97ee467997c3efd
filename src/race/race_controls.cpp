/*
 * Binds seven button names to the component's object pointers, so that each control can be reached
 * by its scene name instead of by a search.
 */
#include "race/race_controls.h"

namespace qr {

QR_DESCRIBE(RaceControls) {
    c.field("PauseBtn", &RaceControls::pauseButton)
        .field("ResumeBtn", &RaceControls::resumeButton)
        .field("RestartBtn", &RaceControls::restartButton)
        .field("MenuBtn", &RaceControls::menuButton)
        .field("ControlsBtn", &RaceControls::layoutButton)
        .field("MirrorBtn", &RaceControls::mirrorButton)
        .field("InstructionCloseBtn", &RaceControls::instructionCloseButton);
}

}  // namespace qr
