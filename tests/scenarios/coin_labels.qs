# Every coin label on screen shows the saved balance: when its screen opens and after each way
# of earning and spending, in the menu, the level list and the results.
set-int onlyone 2
set-int LevelNumber 3
set-int coins 3000
load Menu
expect-text MenuScreen.CoinsTxt "3000"

# The free-coins reward.
ads video ready
press MenuControls.RewardBtn
expect-int coins 4000
expect-text MenuScreen.CoinsTxt "4000"
ads close
ads video unready

# The level list shows the balance as it opens, and the main panel the balance after a skip.
press MenuControls.LevelsBtn
expect-text LevelScreen.CoinsTxt "4000"
press LevelScreen.SkipLevelBtn
expect-int coins 1500
expect-text LevelScreen.CoinsTxt "1500"
press MenuControls.LevelsBackBtn
expect-text MenuScreen.CoinsTxt "1500"

# A balance changed from anywhere else shows by the next frame.
set-int coins 30000
frame
expect-text MenuScreen.CoinsTxt "30000"

# Buying a quad bike.
press MenuControls.NextBtn
press MenuScreen.BuyBtn
expect-int coins 5000
expect-text MenuScreen.CoinsTxt "5000"
press MenuControls.LevelsBtn
expect-text LevelScreen.CoinsTxt "5000"

# The results: the score is paid in, then a doubling; each shows the new balance.
set-int PlayerPosition 1
set-float playertime 20
set-flag winlose 1
load Ending
wait 2.1
expect-int coins 5100
expect-text playerStatistics.CoinsTxt "5100"
ads video ready
press playerStatistics.DoubleCoinsButton
expect-int coins 5200
expect-text playerStatistics.CoinsTxt "5200"
ads close

# A skip bought on the results screen: the level list it opens and the main panel show what is left.
set-int LockNumber 3
set-int LevelNumber 3
press endScreen.SkipButton
expect-int coins 2700
frame
expect-scene Menu
expect-text LevelScreen.CoinsTxt "2700"
press MenuControls.LevelsBackBtn
expect-text MenuScreen.CoinsTxt "2700"
