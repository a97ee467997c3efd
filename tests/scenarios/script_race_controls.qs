# The race screen through script references: the loading overlay, the back key's pause and
# the resume handler, on the first race ever.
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
expect-timescale 0.001
expect-active Pause.PauseSetting true
key back up
call Pause.ResumeBtn
expect-timescale 1
