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

# The skip is not offered, and its handler does nothing at all, with 2499 coins, at level 30 or
# with no level picked.
delete-all-keys
set-flag EndingBool false
set-int coins 2499
set-int LevelNumber 5
load Ending
wait 2.1
expect-active endScreen.SkipButton false
call endScreen.SkipBtn
frame
expect-scene Ending
expect-int coins 2499
expect-int LevelNumber 5
expect-flag EndingBool false

set-int coins 9000
set-int LevelNumber 30
frame
expect-active endScreen.SkipButton false
call endScreen.SkipBtn
frame
expect-scene Ending
expect-int coins 9000
expect-int LevelNumber 30

delete-key LevelNumber
frame
expect-active endScreen.SkipButton false
call endScreen.SkipBtn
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

# A won race has moved the level on already, so a skip from its results selects the level two
# beyond the one played; the skip also takes the banner down, and the level list opens on it.
delete-all-keys
set-flag EndingBool false
set-int onlyone 2
set-int coins 5000
set-int LevelNumber 4
set-int LockNumber 4
load Race
wait 0.5
call Player.Win
wait-until-scene Ending 10
expect-int LevelNumber 5
wait 2.1
press endScreen.ShowBannerButton
clear-ads
press endScreen.SkipButton
expect-ad "destroy banner"
expect-int LevelNumber 6
expect-int coins 3000
frame
expect-scene Menu
expect-active MenuScreen.LevelScr true
expect-int LockNumber 6
expect-interactable LevelScreen.levels[5] true
expect-interactable LevelScreen.levels[6] false

# Skip and menu with no banner shown: nothing to destroy.
load Ending
wait 2.1
clear-ads
press endScreen.SkipButton
expect-no-ad "destroy banner"
load Ending
wait 2.1
press endScreen.MenuButton
expect-no-ad "destroy banner"
