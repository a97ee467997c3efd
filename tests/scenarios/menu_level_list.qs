# Choosing a level on the level list: unlocked buttons, the race kind and racer count labels,
# skipping ahead for coins and its limits, and play.
set-int onlyone 2
load Menu
clear-log
press MenuControls.LevelsBtn
expect-active MenuScreen.LevelScr true
expect-active MenuScreen.MenuScr false
expect-active LevelScreen.LevelPart1 true
expect-active LevelScreen.LevelPart2 false
expect-log "1"
# Level 1 is open before anything is unlocked, and its details show.
expect-text LevelScreen.levelidentity "1"
expect-text LevelScreen.LevelNumbertxt "1"
expect-active LevelScreen.Classictxt true
expect-active LevelScreen.SkipLevelBtn false
expect-interactable LevelScreen.levels[0] true
expect-interactable LevelScreen.levels[1] false
expect-absent LockNumber

# Level 1: Classic, five racers.
press LevelScreen.levels[0]
expect-int LevelNumber 1
expect-active LevelScreen.Classictxt true
expect-active LevelScreen.ClassictxtD true
expect-active LevelScreen.OnevsOnetxt false
expect-text LevelScreen.LevelNumbertxt "1"
expect-active LevelScreen.FivePlayer true
expect-active LevelScreen.TwoPlayer false
expect-active LevelScreen.secondbr true
expect-active LevelScreen.thirdbr true

# A locked button cannot be pressed; the handler itself does not check the unlock.
call LevelScreen.levelNumber 3
expect-int LevelNumber 3
expect-active LevelScreen.OnevsOnetxt true
expect-active LevelScreen.OnevsOnetxtD true
expect-active LevelScreen.Classictxt false
expect-text LevelScreen.LevelNumbertxt "3"
expect-active LevelScreen.TwoPlayer true
expect-active LevelScreen.FivePlayer false
expect-active LevelScreen.secondbr false
expect-active LevelScreen.thirdbr false
call LevelScreen.levelNumber 9
expect-active LevelScreen.TimeTrialtxt true
expect-active LevelScreen.TimeTrialtxtD true
expect-active LevelScreen.FivePlayer true
expect-active LevelScreen.secondbr true
call LevelScreen.levelNumber 7
expect-active LevelScreen.Eliminationtxt true
expect-active LevelScreen.EliminationtxtD true
expect-active LevelScreen.TimeTrialtxt false
# Outside the catalogue: the key is written and the display only reset.
call LevelScreen.levelNumber 51
expect-int LevelNumber 51
expect-active LevelScreen.Eliminationtxt false
expect-active LevelScreen.FivePlayer false
expect-active LevelScreen.TwoPlayer false
expect-text LevelScreen.LevelNumbertxt "7"
call LevelScreen.levelNumber 0
expect-text LevelScreen.LevelNumbertxt "7"

# The list raises the unlock to the chosen level when it opens.
set-int LevelNumber 7
set-int LockNumber 3
set-int coins 5000
load Menu
press MenuControls.LevelsBtn
expect-int LockNumber 7
expect-text LevelScreen.levelidentity "7"
expect-interactable LevelScreen.levels[6] true
expect-interactable LevelScreen.levels[7] false
expect-active LevelScreen.SkipLevelBtn true

# Skip: 2500 coins for one more level, not a new choice; the second skip is unaffordable.
press LevelScreen.SkipLevelBtn
expect-int coins 2500
expect-int LockNumber 8
expect-int LevelNumber 7
expect-text LevelScreen.CoinsTxt "2500"
expect-interactable LevelScreen.levels[7] true
expect-active LevelScreen.SkipLevelBtn true
press LevelScreen.SkipLevelBtn
expect-int coins 0
expect-int LockNumber 9
expect-active LevelScreen.SkipLevelBtn false
call LevelScreen.SkipLevel
expect-int coins 0
expect-int LockNumber 9

# A skip shows the section of the level it opened: level 10 is the first section's last, level 11
# the second's first.
set-int coins 2500
clear-log
call LevelScreen.SkipLevel
expect-int LockNumber 10
expect-active LevelScreen.LevelPart1 true
expect-active LevelScreen.LevelPart2 false
expect-log "1"
set-int coins 2500
clear-log
call LevelScreen.SkipLevel
expect-int LockNumber 11
expect-active LevelScreen.LevelPart2 true
expect-active LevelScreen.LevelPart1 false
expect-log "2"

# The tabs page back to the first section; play loads the race at the end of the frame.
press MenuControls.BarTabs[0]
expect-active LevelScreen.LevelPart1 true
press LevelScreen.levels[8]
expect-int LevelNumber 9
press MenuControls.PlayBtn
expect-scene Menu
frame
expect-scene Race

# The back button returns to the main panel.
load Menu
press MenuControls.LevelsBtn
press MenuControls.LevelsBackBtn
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.LevelScr false
