# A layout number without a button, a skip with nothing left to unlock, and more unlocked levels
# than the list has buttons.
set-int onlyone 2
load Menu
press MenuControls.SettingsBtn
call MenuScreen.ControlerNumber 7
expect-int controlN 7
expect-active MenuScreen.ContBtnON[0] false
expect-active MenuScreen.ContBtnON[3] false
call MenuScreen.ControlerNumber -1
expect-int controlN -1
expect-active MenuScreen.ContBtnON[0] false
# The race keeps its own rule for a bad layout; the menu shows the saved one on the next load.
set-int controlN 1
load Menu
press MenuControls.SettingsBtn
expect-active MenuScreen.ContBtnON[1] true

# Every level a skip can reach is open: no offer, and no coins taken.
set-int LevelNumber 12
set-int LockNumber 30
set-int coins 10000
load Menu
press MenuControls.LevelsBtn
expect-active LevelScreen.SkipLevelBtn false
call LevelScreen.SkipLevel
expect-int coins 10000
expect-int LockNumber 30
expect-text LevelScreen.CoinsTxt "10000"

# The last skip that unlocks something hides the offer.
set-int LockNumber 29
load Menu
press MenuControls.LevelsBtn
expect-active LevelScreen.SkipLevelBtn true
press LevelScreen.SkipLevelBtn
expect-int LockNumber 30
expect-int coins 7500
expect-active LevelScreen.SkipLevelBtn false

# More unlocked levels than buttons: all thirty are open and the list still works.
set-int LockNumber 45
load Menu
press MenuControls.LevelsBtn
expect-int LockNumber 45
expect-text LevelScreen.levelidentity "45"
expect-interactable LevelScreen.levels[0] true
expect-interactable LevelScreen.levels[29] true
press MenuControls.BarTabs[2]
press LevelScreen.levels[29]
expect-int LevelNumber 30
expect-active LevelScreen.OnevsOnetxt true
