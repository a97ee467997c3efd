# The level list's skip offer follows the balance: coins from the reward ad while the list is
# closed bring it back the next time the list is shown, without a reload of the menu.
set-int onlyone 2
set-int coins 2000
set-int LevelNumber 5
set-int LockNumber 5
load Menu
frame
press MenuControls.LevelsBtn
expect-active LevelScreen.SkipLevelBtn false
press MenuControls.LevelsBackBtn
frame
press MenuControls.RewardBtn
expect-int coins 3000
ads close
frame
press MenuControls.LevelsBtn
expect-active LevelScreen.SkipLevelBtn true
expect-pressable LevelScreen.SkipLevelBtn true

# Coins spent or earned while the list is up move the offer too.
set-int coins 100
frame
expect-active LevelScreen.SkipLevelBtn false
set-int coins 2600
frame
expect-active LevelScreen.SkipLevelBtn true
press LevelScreen.SkipLevelBtn
expect-int coins 100
expect-int LockNumber 6
expect-active LevelScreen.SkipLevelBtn false
