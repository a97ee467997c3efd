# A fresh installation leaves the first-launch screens, races level 1, wins, and comes back
# through the results screen's restart to the level list with level 2 open; a lost race and the
# results screen's menu button lead back to the main panel.
load Menu
press MenuControls.LanguageCloseBtn
press MenuControls.SettingsCloseBtn
press MenuControls.NextBtn
press MenuControls.PreviousBtn
press MenuScreen.SelectBtn
expect-int player 0
press MenuControls.LevelsBtn
press LevelScreen.levels[0]
press MenuControls.PlayBtn
frame
expect-scene Race
wait 0.5
call Player.Win
wait-until-scene Ending 10
expect-int LevelNumber 2
expect-flag winlose 1
wait 2.1
expect-active endScreen.winpanel true
press endScreen.RestartButton
frame
expect-scene Menu

# The second menu load: the level list, hints gone, the won level's successor open.
expect-int onlyone 2
expect-flag EndingBool false
expect-active MenuScreen.LevelScr true
expect-active MenuScreen.MenuScr false
expect-active MenuScreen.hand1 false
expect-active MenuScreen.level1hand false
expect-int LockNumber 2
expect-text LevelScreen.levelidentity "2"
expect-interactable LevelScreen.levels[1] true
expect-interactable LevelScreen.levels[2] false
press LevelScreen.levels[1]
expect-int LevelNumber 2
expect-active LevelScreen.Classictxt true
expect-text LevelScreen.LevelNumbertxt "2"
press MenuControls.PlayBtn
frame
expect-scene Race
wait 0.5
call Player.Lose
wait-until-scene Ending 10
expect-int LevelNumber 2
wait 2.1
expect-active endScreen.losepanel true
press endScreen.MenuButton
frame
expect-scene Menu
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.LevelScr false
expect-timescale 1
