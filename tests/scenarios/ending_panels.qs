# The results screen's panels: two seconds of loading, then the win or the lose panel with the
# main panel; a lost race reports the unlocked levels once. Sound and music follow the settings,
# the back key opens the quit panel, and its yes button quits with the usage event.

# A won race.
set-flag winlose 1
set-int LockNumber 4
load Ending
expect-timescale 1
expect-active endScreen.Loading true
expect-active endScreen.MainPanel false
expect-active endScreen.winpanel false
wait 1.9
expect-active endScreen.Loading true
expect-active endScreen.winpanel false
wait 0.2
expect-active endScreen.Loading false
expect-active endScreen.winpanel true
expect-active endScreen.losepanel false
expect-active endScreen.MainPanel true
expect-event-count LevelNumber 0
# Fresh settings: sound on, music off.
expect-audio-paused false
expect-active endScreen.backgrndMusic false
expect-active endScreen.QuitSetting false

# A lost race, with sound off and music on.
restart
set-int Sound 1
set-int Music 1
set-int LockNumber 7
load Ending
expect-audio-paused true
expect-active endScreen.backgrndMusic true
wait 2.1
expect-active endScreen.losepanel true
expect-active endScreen.winpanel false
expect-active endScreen.MainPanel true
expect-event LevelNumber "Levels :" 7
expect-event-count LevelNumber 1
wait 3
expect-event-count LevelNumber 1

# The back key opens the quit panel, during loading too; nothing closes it but its no button.
restart
clear-events
load Ending
key back down
frame
expect-active endScreen.QuitSetting true
key back up
frame 5
expect-active endScreen.QuitSetting true
press RateUs@RateUs.QuitButton
expect-quit true
expect-event-count Quit 1
