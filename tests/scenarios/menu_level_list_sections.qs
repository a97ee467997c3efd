# The level list opens on the section that holds the chosen level: after real wins of levels 9
# and 19, after a skip to 10 or 20 from the results, and when replaying an earlier level.
set-int onlyone 2
set-int gameplaystart 1
set-int LevelNumber 9
set-int player 1
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 1
expect-int LevelNumber 10
wait 2.1
press endScreen.RestartButton
frame
expect-scene Menu
expect-active MenuScreen.LevelScr true
expect-active LevelScreen.LevelPart1 true
expect-active LevelScreen.LevelPart2 false
expect-text LevelScreen.LevelNumbertxt "10"
expect-interactable LevelScreen.levels[9] true

set-int LevelNumber 19
set-int player 3
load Race
autopilot on
wait-until-scene Ending 200
expect-flag winlose 1
expect-int LevelNumber 20
wait 2.1
press endScreen.RestartButton
frame
expect-active LevelScreen.LevelPart2 true
expect-active LevelScreen.LevelPart3 false
expect-text LevelScreen.LevelNumbertxt "20"

# Replaying an earlier level with later ones open.
press MenuControls.BarTabs[0]
press LevelScreen.levels[3]
press MenuControls.LevelsBackBtn
press MenuControls.LevelsBtn
expect-active LevelScreen.LevelPart1 true
expect-active LevelScreen.LevelPart2 false
expect-text LevelScreen.LevelNumbertxt "4"

# Skips from the results to 10 and to 20.
set-int coins 10000
set-int LockNumber 9
set-int LevelNumber 9
load Ending
wait 2.1
press endScreen.SkipButton
frame
expect-int LevelNumber 10
expect-active LevelScreen.LevelPart1 true
expect-active LevelScreen.LevelPart2 false
set-int LockNumber 19
set-int LevelNumber 19
load Ending
wait 2.1
press endScreen.SkipButton
frame
expect-int LevelNumber 20
expect-active LevelScreen.LevelPart2 true
expect-active LevelScreen.LevelPart3 false

# The chosen level is marked on the list.
press MenuControls.LevelsBackBtn
press MenuControls.LevelsBtn
expect-active LevelScreen.ChosenMarks[19] true
expect-active LevelScreen.ChosenMarks[18] false
press LevelScreen.levels[18]
expect-active LevelScreen.ChosenMarks[18] true
expect-active LevelScreen.ChosenMarks[19] false
