# A counting-up clock passing 300 s is a loss whatever the place; the clock stays at its limit and
# the places are the true order of that moment (the idle player behind everyone is 5th).
set-int gameplaystart 1
set-int LevelNumber 12
load Race
frame-length 0.25
frame 240
expect-text Pause.timer "01:00"
frame 959
expect-field Pause.Ads false
frame 1
expect-text Pause.timer "05:00"
expect-field Pause.Ads false
frame 1
expect-field Pause.Ads true
expect-active Pause.TimesText true
expect-text Pause.timer "05:00"
expect-int PlayerPosition 5
expect-active Player.FailTxt false
wait-until-scene Ending 10
expect-flag winlose 0
expect-int LevelNumber 12
