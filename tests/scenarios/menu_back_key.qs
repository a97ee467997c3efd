# The back key goes back: it closes the settings, returns from the level list to the main panel,
# and offers to quit only on the main panel. Held on, it goes back one screen only.
set-int onlyone 2
load Menu
frame
press MenuControls.SettingsBtn
expect-active MenuScreen.SettingScr true
key back down
frame 3
expect-active MenuScreen.SettingScr false
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.QuitScr false
key back up
frame

press MenuControls.LevelsBtn
expect-active MenuScreen.LevelScr true
key back down
frame 3
expect-active MenuScreen.LevelScr false
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.QuitScr false
key back up
frame

# On the main panel: the quit dialog, whose own back button then closes it.
key back down
frame
expect-active MenuScreen.QuitScr true
key back up
frame
press MenuControls.QuitNoBtn
expect-active MenuScreen.QuitScr false
expect-quit false

# The first launch opens on the settings: back takes the player to the main panel, not to quit.
delete-all-keys
load Menu
frame
expect-active MenuScreen.SettingScr true
press MenuControls.LanguageCloseBtn
key back down
frame
key back up
frame
expect-active MenuScreen.SettingScr false
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.QuitScr false

# The results asked for the level list: back from it goes to the main panel too.
set-flag EndingBool true
load Menu
frame
expect-active MenuScreen.LevelScr true
key back down
frame
key back up
frame
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.QuitScr false

# The settings' sub-screens close first, one press each, then the settings.
key back up
frame
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
expect-active KeySettings.KeysScr true
key back down
frame
key back up
frame
expect-active KeySettings.KeysScr false
expect-active MenuScreen.SettingScr true
press MenuControls.LanguageBtn
expect-active MenuScreen.LanguageScr true
key back down
frame
key back up
frame
expect-active MenuScreen.LanguageScr false
expect-active MenuScreen.SettingScr true
key back down
frame
key back up
frame
expect-active MenuScreen.SettingScr false
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.QuitScr false
