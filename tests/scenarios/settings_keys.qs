# The settings' keyboard screen: a drive key chosen there drives the race, stays after the game
# is started again, takes its key from another action that had it, and reset goes back to the
# keys of the configuration file.
set-int onlyone 2
set-int gameplaystart 1
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
expect-active KeySettings.KeysScr true
expect-field Label@KeyBtn_gas.text "Up / W"
expect-field Label@KeyBtn_nitro.text "Left Shift / Right Shift"
expect-field Label@KeyBtn_pause.text "P"

# Gas on G.
press KeySettings.KeyButtons[2]
frame
expect-field Label@KeyBtn_gas.text "Press a key..."
press-key G
frame
expect-field Label@KeyBtn_gas.text "G"
expect-field KeySettings.choosing -1
expect-string key_gas "G"
# Only what differs from the configuration file is saved.
expect-absent key_steer_left

# Escape gives the wait up: the key stays, and the quit dialog stays shut.
press KeySettings.KeyButtons[2]
frame
press-key Escape
frame
expect-field Label@KeyBtn_gas.text "G"
expect-active MenuScreen.QuitScr false
# F3 is the game's own: the wait goes on until a key that can drive.
press KeySettings.KeyButtons[6]
frame
press-key F3
frame
expect-field Label@KeyBtn_pause.text "Press a key..."
press-key Return
frame
expect-field Label@KeyBtn_pause.text "Return"

# A key another action had moves over; that action keeps its other key.
press KeySettings.KeyButtons[5]
frame
press-key "Right Shift"
frame
press KeySettings.KeyButtons[4]
frame
press-key "Right Shift"
frame
expect-field Label@KeyBtn_handbrake.text "Right Shift"
expect-field Label@KeyBtn_nitro.text "Space"

# Started again, the game keeps the choices and the race drives on them.
restart
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
expect-field Label@KeyBtn_gas.text "G"
set-int LevelNumber 1
load Race
wait 4.5
hold-key G down
hold-key A down
expect-drive 1 0 -1 false
hold-key G up
hold-key Up down
expect-drive 0 0 -1 false
hold-key "Right Shift" down
expect-drive 0 1 -1 false
press-key Return
expect-active Pause.PauseSetting true

# Reset: the configured keys again, and nothing saved.
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
press MenuControls.KeysResetBtn
expect-field Label@KeyBtn_gas.text "Up / W"
expect-field Label@KeyBtn_pause.text "P"
expect-absent key_gas
