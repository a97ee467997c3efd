# The race screen's own controls pressed as a player would: the first race's instructions closed by
# their button, the pause control showing the pause panel and the resume control hiding it, the
# layout and mirror controls, and restart and menu from the pause panel.
set-int LevelNumber 1
load Race
frame 12
expect-active Pause.InstructionPanel true
expect-active Pause.CounterPanel false
press RaceControls.InstructionCloseBtn
expect-active Pause.InstructionPanel false
expect-active Pause.TransparentPanel false
expect-active Pause.CounterPanel true
expect-active Pause.Quad1 true
expect-active Pause.Quad5 true

expect-active RaceControls.ResumeBtn false
press RaceControls.PauseBtn
expect-active Pause.PauseSetting true
expect-timescale 0.001
press RaceControls.ResumeBtn
expect-active Pause.PauseSetting false
expect-timescale 1

press RaceControls.ControlsBtn
expect-int controlN 1
clear-log
press RaceControls.MirrorBtn
expect-log "B"

press RaceControls.PauseBtn
press RaceControls.RestartBtn
frame
expect-scene Race
expect-timescale 1
expect-active Pause.PauseSetting false

press RaceControls.PauseBtn
press RaceControls.MenuBtn
frame
expect-scene Menu
expect-timescale 1
