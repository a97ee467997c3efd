# Each race kind's set-up.
set-int gameplaystart 1

# Classic: four opponents, the clock counts up, the finish stays.
set-int LevelNumber 1
load Race
expect-text Pause.TotalOpponentstxt "5"
expect-field Pause.timeroff false
expect-field Pause.totalTime 0
expect-tagged Finish 1
expect-active Pause.OppQuad4 true

# Time Trial: a 90 s count-down with the finish left on.
set-int LevelNumber 9
load Race
expect-active Pause.GreenEnvDay true
expect-active Pause.GreenTrackForward[3] true
expect-field Pause.timeroff true
expect-field Pause.totalTime 90
expect-tagged Finish 1
expect-text Pause.TotalOpponentstxt "5"

# Elimination: the count-down and no finish line.
set-int LevelNumber 7
load Race
expect-field Pause.timeroff true
expect-field Pause.totalTime 90
expect-tagged Finish 0
expect-text Pause.TotalOpponentstxt "5"

# The night sky over the green day dressing.
set-int LevelNumber 5
load Race
expect-active Pause.GreenEnvDay true
expect-sky SkyboxNight

# Outside the catalogue nothing is switched and the clock counts up.
set-int LevelNumber 51
load Race
expect-active Pause.ModernEnvDay false
expect-active Pause.GreenEnvDay false
expect-field Pause.timeroff false
expect-tagged Finish 0
