# A Time Trial that runs out: the display, the run-out on the first frame below zero, the
# loading overlay 2 s later and the results 2 s after that. A stale win from an earlier race
# does not count: the race start cleared the last race's keys.
set-int gameplaystart 1
set-int PlayerPosition 1
set-float playertime 12.5
set-int skid 9
set-int LevelNumber 9
set-int coins 40
set-flag winlose 1
load Race
expect-int PlayerPosition 0
expect-float playertime 0
expect-int skid 0
frame-length 0.25
frame
expect-text Pause.timer "01:30"
frame 356
expect-text Pause.timer "00:01"
frame 1
# 0.5 s left rounds to 0
expect-text Pause.timer "00:00"
expect-field Pause.Ads false
frame 2
expect-field Pause.Ads false
expect-active Pause.TimesText false
frame 1
expect-field Pause.Ads true
expect-active Pause.TimesText true
expect-text Pause.timer "00:00"
frame 7
expect-enabled Pause.LoadingPanl false
frame 1
expect-enabled Pause.LoadingPanl true
expect-flag winlose 0
expect-scene Race
expect-int LevelNumber 9
expect-int coins 40
frame 7
expect-scene Race
frame 1
expect-scene Ending
expect-timescale 1
