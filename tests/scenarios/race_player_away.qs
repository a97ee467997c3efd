# The player goes away (the window loses its focus or is minimised, the page is hidden): a race in
# play pauses with its pause panel up, as the back key pauses it, and every held control is let go.
set-int gameplaystart 1
set-int LevelNumber 1
load Race
wait 5
hold-key Up down
hold-key Left down
expect-drive 1 0 -1 false
player-away
expect-active Pause.PauseSetting true
expect-timescale 0.001
expect-drive 0 0 0 false
# Nothing drives again when the race resumes: the keys it held were let go.
frame 3
press RaceControls.ResumeBtn
expect-timescale 1
frame
expect-drive 0 0 0 false
# Going away twice never resumes, and the back key still closes the panel it opened.
drive 1 0 0 true
player-away
player-away
expect-timescale 0.001
expect-drive 0 0 0 false
key back down
frame
key back up
frame
expect-active Pause.PauseSetting false
expect-timescale 1

# During the count-down too: the racers wait under the pause.
load Race
wait 1
player-away
expect-active Pause.PauseSetting true
expect-timescale 0.001

# The first race's instructions hold the race already: no pause panel over them.
set-int gameplaystart 0
load Race
wait 0.5
expect-active Pause.InstructionPanel true
player-away
expect-active Pause.PauseSetting false
expect-timescale 1

# Away from a race nothing changes.
load Menu
frame
player-away
expect-scene Menu
expect-timescale 1
