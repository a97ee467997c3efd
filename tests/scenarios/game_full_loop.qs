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
# The autopilot on the first quad bike, starting with everyone at GO, wins level 1, the easiest
# level: first, the level moves on, and no loss is reported when the win panel shows.
expect-int PlayerPosition 1
expect-flag winlose 1
expect-int LevelNumber 2
wait 2.1
expect-active endScreen.winpanel true
expect-active endScreen.losepanel false
expect-event-count LevelNumber 0
expect-text playerStatistics.pos1 "You"
press endScreen.MenuButton
frame
expect-scene Menu
expect-flag EndingBool false
expect-active MenuScreen.MenuScr true
expect-int onlyone 2
