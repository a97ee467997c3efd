# The results screen's request to open the level list: consulted from the second menu load on,
# cleared once acted on; a restart of the app clears it too.
set-flag EndingBool true
load Menu
expect-int onlyone 1
expect-active MenuScreen.SettingScr true
expect-active MenuScreen.LevelScr false
expect-flag EndingBool true

load Menu
expect-active MenuScreen.LevelScr true
expect-active MenuScreen.MenuScr false
expect-flag EndingBool false
expect-active LevelScreen.LevelPart1 true

load Menu
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.LevelScr false

# After a won race and a skip from the results the list opens on the new level's section.
set-int LevelNumber 11
set-int LockNumber 9
set-flag EndingBool true
load Menu
expect-active MenuScreen.LevelScr true
expect-int LockNumber 11
expect-active LevelScreen.LevelPart2 true
expect-interactable LevelScreen.levels[10] true

set-flag EndingBool true
restart
expect-flag EndingBool false
load Menu
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.LevelScr false

# The back key opens the quit dialog; "No" closes it.
frame
expect-active MenuScreen.QuitScr false
key back down
frame
expect-active MenuScreen.QuitScr true
key back up
press MenuControls.QuitNoBtn
frame
expect-active MenuScreen.QuitScr false
