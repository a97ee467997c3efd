# The level list of a player at level 14 with coins for a skip: locks on the levels still shut.
set-int coins 7300
set-int LockNumber 14
set-int LevelNumber 14
load Menu
frame
press MenuControls.LevelsBtn
press LevelScreen.levels[13]
frame 30
expect-active LevelScreen.LevelPart2 true
expect-active LevelScreen.LevelLocks[14] true
