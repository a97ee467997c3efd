# Three seconds after GO behind the see-through ghost of an earlier, faster run.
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
frame 420
expect-active GhostRider.bike true
