# Both outcome paths with their coins and level moves, called as the race would call them.
set-int gameplaystart 1

# The player's path: "Ending" at once, the level and coins moved on below level 30.
set-int LevelNumber 29
set-int coins 100
load Race
frame 5
call Player.Win
expect-flag winlose 1
expect-int LevelNumber 30
expect-int coins 600
frame
expect-scene Ending

set-int LevelNumber 30
set-int coins 600
load Race
frame 5
call Player.Win
expect-flag winlose 1
expect-int LevelNumber 30
expect-int coins 600

set-int LevelNumber 4
load Race
frame 5
call Player.Lose
expect-flag winlose 0
expect-int LevelNumber 4
frame
expect-scene Ending

# A fresh installation wins its first race at level 0: it becomes level 1.
delete-key LevelNumber
set-int coins 0
load Race
frame 5
call Player.Win
expect-int LevelNumber 1
expect-int coins 500

# The clock's path, called by name: the overlay at once, "Ending" 2 s later.
set-int LevelNumber 4
set-int coins 10
load Race
frame 5
call Pause.Win
expect-flag winlose 1
expect-int LevelNumber 5
expect-int coins 510
expect-enabled Pause.LoadingPanl true
wait 1.9
expect-scene Race
wait 0.2
expect-scene Ending

set-int LevelNumber 30
set-int coins 10
load Race
frame 5
call Pause.Lose
expect-flag winlose 0
expect-enabled Pause.LoadingPanl true
wait 2.1
expect-scene Ending
expect-int LevelNumber 30
expect-int coins 10
