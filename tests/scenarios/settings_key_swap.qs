# A key taken from another action is a swap: that action takes the old keys of the one bound, so
# steer-left to P and back to Left leaves pause on A and P, and P still pauses the race.
set-int onlyone 2
set-int gameplaystart 1
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
press KeySettings.KeyButtons[0]
frame
press-key P
frame
expect-field Label@KeyBtn_steer_left.text "P"
expect-field Label@KeyBtn_pause.text "Left / A"
press KeySettings.KeyButtons[0]
frame
press-key Left
frame
expect-field Label@KeyBtn_steer_left.text "Left"
expect-field Label@KeyBtn_pause.text "A / P"
expect-string key_pause "A,P"

set-int LevelNumber 1
load Race
wait 5
press-key P
expect-active Pause.PauseSetting true
