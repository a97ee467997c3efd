# The results race on at once: NEXT RACE after a win races the level the win opened, RETRY after
# a loss the same level again, RACE AGAIN after a win of the last level a win moves on to. A win
# opens the level it moves on to at once.

# The first win on a fresh save: the next level is open and raced, no paid skip in the way.
set-int onlyone 2
set-int gameplaystart 1
set-int LevelNumber 1
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 1
expect-int LevelNumber 2
expect-int LockNumber 2
expect-text endScreen.NextRaceCaption "NEXT RACE"
wait 2.1
expect-active endScreen.SkipButton false
expect-pressable endScreen.NextRaceButton true
press endScreen.NextRaceButton
expect-active endScreen.Loading true
frame
expect-scene Race
expect-int LevelNumber 2

# A win of level 3 with higher levels open: NEXT RACE is level 4 (five racers), not level 5
# (one against one); the skip over level 4 is free.
set-int LevelNumber 3
set-int LockNumber 10
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 1
expect-int LevelNumber 4
expect-int LockNumber 10
expect-text endScreen.NextRaceCaption "NEXT RACE"
expect-text endScreen.SkipCaption "SKIP LEVEL 4 (FREE)"
wait 2.1
press endScreen.NextRaceButton
frame
expect-scene Race
expect-int LevelNumber 4
wait 0.5
expect-field Pause.TotalOpponentsNumber 5

# A loss of level 9: RETRY races level 9 again.
set-int LevelNumber 9
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 0
expect-int LevelNumber 9
expect-text endScreen.NextRaceCaption "RETRY"
wait 2.1
press endScreen.NextRaceButton
frame
expect-scene Race
expect-int LevelNumber 9
wait 0.5
expect-field Pause.timeroff true

# A win of level 30 moves nothing on: RACE AGAIN races level 30 again.
set-int LevelNumber 30
set-int LockNumber 30
set-int player 4
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 1
expect-int LevelNumber 30
expect-text endScreen.NextRaceCaption "RACE AGAIN"
wait 2.1
expect-active endScreen.SkipButton false
press endScreen.NextRaceButton
frame
expect-scene Race
expect-int LevelNumber 30
