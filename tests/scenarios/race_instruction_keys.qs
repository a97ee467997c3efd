# The first race's instructions name the keys that drive, as the keyboard settings show them: the
# game's own keys on a fresh installation, and the player's own once they are chosen.
set-int onlyone 2
set-int LevelNumber 1
load Race
wait 0.5
expect-active Pause.InstructionPanel true
expect-field Label@InstructionText.text "Steer with Left / A and Right / D, hold Up / W to go, Down / S to slow down.\nReach the finish line first.\nNitro (Left Shift / Right Shift) gives a burst of speed.\nOn a touch screen, the on-screen controls do the same."

# Steering on J and L, gas on I, brake on K and nitro on N.
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
press KeySettings.KeyButtons[0]
frame
press-key J
frame
press KeySettings.KeyButtons[1]
frame
press-key L
frame
press KeySettings.KeyButtons[2]
frame
press-key I
frame
press KeySettings.KeyButtons[3]
frame
press-key K
frame
press KeySettings.KeyButtons[5]
frame
press-key N
frame
expect-field Label@KeyBtn_nitro.text "N"

# The instructions again, as before a first race.
delete-key gameplaystart
load Race
wait 0.5
expect-active Pause.InstructionPanel true
expect-field Label@InstructionText.text "Steer with J and L, hold I to go, K to slow down.\nReach the finish line first.\nNitro (N) gives a burst of speed.\nOn a touch screen, the on-screen controls do the same."
