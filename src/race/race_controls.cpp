#include "race/race_controls.h"

namespace qr {

QR_DESCRIBE(RaceControls) {
    c.field("PauseBtn", &RaceControls::PauseBtn)
        .field("ResumeBtn", &RaceControls::ResumeBtn)
        .field("RestartBtn", &RaceControls::RestartBtn)
        .field("MenuBtn", &RaceControls::MenuBtn)
        .field("ControlsBtn", &RaceControls::ControlsBtn)
        .field("MirrorBtn", &RaceControls::MirrorBtn)
        .field("InstructionCloseBtn", &RaceControls::InstructionCloseBtn);
}

}  // namespace qr
