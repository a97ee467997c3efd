# The race screen through script references: the loading overlay, the back key's pause and
# the resume handler, on the first race ever. A script presses only what a player could: the back
# key and the pause key do nothing behind the first race's instructions.
set-int LevelNumber 1
load Race
expect-scene Race
expect-timescale 1
expect-enabled Pause.LoadingPanl true
wait 0.3
expect-enabled Pause.LoadingPanl false
expect-int gameplaystart 1
expect-active Pause.InstructionPanel true

key back down
frame
expect-timescale 1
expect-active Pause.PauseSetting false
expect-active Pause.InstructionPanel true
key back up
press-key P
frame
expect-timescale 1
expect-active Pause.PauseSetting false
expect-pressable RaceControls.PauseBtn false

press RaceControls.InstructionCloseBtn
expect-active Pause.InstructionPanel false
key back down
frame
expect-timescale 0.001
expect-active Pause.PauseSetting true
key back up
call Pause.ResumeBtn
expect-timescale 1
# With the pause panel up, the back key is its resume button, as in the window.
press RaceControls.ResumeBtn
key back down
frame
expect-timescale 0.001
key back up
frame
key back down
frame
expect-active Pause.PauseSetting false
expect-timescale 1
key back up
press-key P
expect-active Pause.PauseSetting true
press-key P
expect-active Pause.PauseSetting false
