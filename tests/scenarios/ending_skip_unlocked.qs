# The results' skip moves on to the next level without charge when that level is already
# unlocked, and its caption names the level it skips and says so; a locked next level still costs
# 2500 coins, and the skip is offered only when the balance pays it.
set-int onlyone 2
set-int LockNumber 20
set-int LevelNumber 6
set-int coins 100
set-flag winlose 1
load Ending
expect-text endScreen.SkipCaption "SKIP LEVEL 6 (FREE)"
wait 2.1
press endScreen.SkipButton
expect-int coins 100
expect-int LevelNumber 7
expect-int LockNumber 20
expect-flag EndingBool true
frame
expect-scene Menu
expect-active MenuScreen.LevelScr true
expect-text LevelScreen.LevelNumbertxt "7"
expect-text LevelScreen.CoinsTxt "100"

# Even without the coins a skip would cost.
set-int coins 0
load Ending
wait 2.1
press endScreen.SkipButton
expect-int coins 0
expect-int LevelNumber 8

# The next level locked: the caption offers the skip for coins, which it needs.
set-int LockNumber 8
set-int coins 2400
load Ending
wait 2.1
expect-active endScreen.SkipButton false
set-int coins 2600
frame
expect-active endScreen.SkipButton true
expect-text endScreen.SkipCaption "SKIP LEVEL 8 (2500)"
press endScreen.SkipButton
expect-int coins 100
expect-int LevelNumber 9

# The score a results visit pays can bring the skip within reach.
set-int coins 2400
set-int PlayerPosition 1
set-float playertime 60
load Ending
wait 2.1
expect-active endScreen.SkipButton true
expect-text endScreen.SkipCaption "SKIP LEVEL 9 (2500)"

# At the last level a win moves on to, nothing is skipped, free or not.
set-int LockNumber 30
set-int LevelNumber 30
load Ending
wait 2.1
expect-active endScreen.SkipButton false
call endScreen.SkipBtn
expect-int LevelNumber 30
expect-scene Ending
