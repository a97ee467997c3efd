# Pausing by the back key and by the pause control, resuming, the control-layout cycle, the
# mirror button, restart and menu.
set-int gameplaystart 1
set-int LevelNumber 1
set-int controlN 3
load Race
frame 10
key back down
frame
expect-active Pause.PauseSetting true
expect-timescale 0.001
frame 3
expect-timescale 0.001
key back up
call Pause.ResumeBtn
expect-timescale 1
call Pause.PauseBtn
expect-timescale 0.001
# The opponents stay held while paused, however long.
wait 20
expect-can-control Pause.OppQuad1 false
call Pause.ResumeBtn
expect-timescale 1

call Pause.ControlGameply
expect-int controlN 0
expect-field ControlLayoutSelector.layout 0
call Pause.ControlGameply
expect-int controlN 1
set-int controlN 7
call Pause.ControlGameply
expect-int controlN 7

clear-log
call Pause.MirrorCamera
expect-log "B"

call Pause.PauseBtn
call Pause.RestartBtn
expect-scene Race
frame
expect-scene Race
expect-timescale 1
expect-field Pause.totalTime 0

call Pause.PauseBtn
call Pause.MenuBtn
frame
expect-scene Menu
expect-timescale 1
