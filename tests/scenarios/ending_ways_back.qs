# The three ways back to the menu and the level-list request they leave for it, the skip's
# price and limits, and the results screen's banner.

# Skip with exactly 2500 coins from level 29.
set-int coins 2500
set-int LevelNumber 29
set-int LockNumber 29
load Ending
wait 2.1
press endScreen.SkipButton
expect-int coins 0
expect-int LevelNumber 30
expect-int LockNumber 29
expect-flag EndingBool true
expect-active endScreen.Loading false
frame
expect-scene Menu

# The skip does nothing at all with 2499 coins, at level 30 or with no level picked.
delete-all-keys
set-flag EndingBool false
set-int coins 2499
set-int LevelNumber 5
load Ending
wait 2.1
press endScreen.SkipButton
frame
expect-scene Ending
expect-int coins 2499
expect-int LevelNumber 5
expect-flag EndingBool false

set-int coins 9000
set-int LevelNumber 30
press endScreen.SkipButton
frame
expect-scene Ending
expect-int coins 9000
expect-int LevelNumber 30

delete-key LevelNumber
press endScreen.SkipButton
frame
expect-scene Ending
expect-int coins 9000
expect-absent LevelNumber

# Restart goes to the level list behind the loading panel.
press endScreen.RestartButton
expect-active endScreen.Loading true
expect-flag EndingBool true
expect-no-ad "destroy banner"
frame
expect-scene Menu

# Menu goes to the main panel and takes a banner down on the way.
set-flag EndingBool true
load Ending
wait 2.1
clear-ads
press endScreen.ShowBannerButton
expect-ad "create banner medium-rectangle bottom-left"
expect-ad "load banner"
expect-no-ad "destroy banner"
press endScreen.ShowBannerButton
expect-ad "destroy banner"
press endScreen.MenuButton
expect-active endScreen.Loading true
expect-flag EndingBool false
frame
expect-scene Menu

# The banner buttons: remove with no banner does nothing; remove after show destroys it.
load Ending
wait 2.1
clear-ads
press endScreen.RemoveBannerButton
expect-no-ad "destroy banner"
press endScreen.ShowBannerButton
press endScreen.RemoveBannerButton
expect-ad "destroy banner"
clear-ads
press endScreen.RestartButton
expect-no-ad "destroy banner"
