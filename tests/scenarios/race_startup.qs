# The first race ever on a One vs One level: the loading overlay, the instructions at 0.2 s; the
# race waits while they are up, and closing them starts the count-down to the release.
set-int LevelNumber 3
set-int controlN 2
load Race
expect-scene Race
expect-timescale 1
expect-enabled Pause.LoadingPanl true
expect-active Pause.ModernEnvDay true
expect-active Pause.GreenEnvDay false
expect-sky SkyboxSunny
expect-active Pause.ModernTrackForwardMode true
expect-active Pause.ModernTrackForward[1] true
expect-active Pause.ModernTrackForward[0] false
expect-active Pause.OppQuad1 true
expect-active Pause.OppQuad2 false
expect-active Pause.OppQuad3 false
expect-active Pause.OppQuad4 false
expect-text Pause.TotalOpponentstxt "2"
expect-field Pause.timeroff false
expect-field Pause.totalTime 0
expect-int controlN 2
expect-active SpawnTruck.Truck[0] true
expect-can-control Pause.OppQuad1 false
expect-absent gameplaystart

frame 11
expect-enabled Pause.LoadingPanl true
frame 1
expect-enabled Pause.LoadingPanl false
expect-active Pause.InstructionPanel true
expect-active Pause.TransparentPanel true
expect-active Pause.CounterPanel false
expect-active Pause.Quad1 false
expect-int gameplaystart 1

wait 20
expect-can-control Pause.OppQuad1 false
expect-can-control SpawnTruck.Truck[0] false
expect-text Pause.timer "00:00"
press RaceControls.InstructionCloseBtn
expect-active Pause.InstructionPanel false
expect-active Pause.CounterPanel true
expect-active Pause.Quad1 true
expect-active Pause.Quad2 true
expect-active Pause.Quad3 false
frame 227
expect-can-control Pause.OppQuad1 false
expect-can-control SpawnTruck.Truck[0] false
frame 1
expect-can-control Pause.OppQuad1 true
expect-can-control SpawnTruck.Truck[0] true

# Any later race shows the count-down at 0.2 s, with a position badge for each of the two racers.
load Race
frame 12
expect-active Pause.InstructionPanel false
expect-active Pause.CounterPanel true
expect-active Pause.Quad1 true
expect-active Pause.Quad2 true
expect-active Pause.Quad3 false
expect-active Pause.Quad5 false
