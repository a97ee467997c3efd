# A whole loop of the game on a fresh installation, with a real race: the menu's first launch,
# level 1 chosen from the list, the race's instructions closed, the race driven by the autopilot
# from the grid over the finish line, the results screen paying its score, and the menu again.
load Menu
press MenuControls.LanguageCloseBtn
press MenuControls.SettingsCloseBtn
press MenuControls.LevelsBtn
press LevelScreen.levels[0]
expect-int LevelNumber 1
press MenuControls.PlayBtn
frame
expect-scene Race
expect-active Pause.ModernTrackForward[0] true
wait 0.3
press RaceControls.InstructionCloseBtn
autopilot on
wait-until-scene Ending 200
# The autopilot on the first quad bike, starting with everyone at GO, is beaten to the line by
# opponent 1 on level 1: second, no level move, the loss reported when its panel shows.
expect-int PlayerPosition 2
expect-int A1Position 1
expect-flag winlose 0
expect-int LevelNumber 1
wait 2.1
expect-active endScreen.winpanel false
expect-active endScreen.losepanel true
expect-event-count LevelNumber 1
expect-text playerStatistics.pos2 "You"
press endScreen.MenuButton
frame
expect-scene Menu
expect-flag EndingBool false
expect-active MenuScreen.MenuScr true
expect-int onlyone 2
