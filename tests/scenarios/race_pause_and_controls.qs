# Pausing by the back key (a second press resumes) and by the pause control, resuming, the control-layout cycle, the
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
frame
expect-timescale 0.001
# A second press closes the pause panel and resumes; holding it on does not pause again.
key back down
frame
expect-active Pause.PauseSetting false
expect-timescale 1
frame 3
expect-active Pause.PauseSetting false
expect-timescale 1
key back up
frame
key back down
frame
expect-active Pause.PauseSetting true
expect-timescale 0.001
key back up
# The panel's resume button closes it; the handler alone would leave it over the race.
press RaceControls.ResumeBtn
expect-active Pause.PauseSetting false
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

# The mirror looks back from in front of the bike until pressed again.
clear-log
expect-field ChaseCamera.lookBack false
press RaceControls.MirrorBtn
expect-log "B"
expect-field ChaseCamera.lookBack true
frame
call Pause.MirrorCamera
expect-field ChaseCamera.lookBack false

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
