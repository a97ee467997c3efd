# Both outcome paths with their coins and level moves, called as the race would call them.
set-int gameplaystart 1

# The player's path: "Ending" at once, the level and coins moved on below level 30.
set-int LevelNumber 29
set-int coins 100
load Race
frame 5
call Player.Win
frame
expect-scene Ending
expect-flag winlose 1
expect-int LevelNumber 30
expect-int coins 600

set-int LevelNumber 30
load Race
frame 5
call Player.Win
frame
expect-flag winlose 1
expect-int LevelNumber 30
expect-int coins 600

set-int LevelNumber 4
load Race
frame 5
call Player.Lose
frame
expect-scene Ending
expect-flag winlose 0
expect-int LevelNumber 4

# A fresh installation wins its first race at level 0: it becomes level 1.
delete-key LevelNumber
load Race
frame 5
call Player.Win
frame
expect-int LevelNumber 1
expect-int coins 1100
