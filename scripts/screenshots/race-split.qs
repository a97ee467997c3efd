# A race against the ghost of a faster run, just past the first checkpoint: the split in red,
# the ghost's hollow dot ahead on the lap bar and the minimap under the standings.
set-int gameplaystart 1
set-int LevelNumber 1
set-int player 2
load Race
autopilot on
wait-until-scene Ending 300
set-int LevelNumber 1
set-int player 0
load Race
autopilot on
frame 1450
expect-active CheckpointBanner.panel true
