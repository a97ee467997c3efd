# Every racer waits on the grid until GO and all leave in the same frame, whatever the player holds
# through the count-down.
set-int gameplaystart 1
set-int LevelNumber 1
load Race
drive 1 0 1 true
frame 239
expect-text RaceReadouts.countdownText "1"
expect-can-control SpawnTruck.Truck[0] false
expect-can-control Pause.OppQuad1 false
expect-can-control Pause.OppQuad2 false
expect-can-control Pause.OppQuad3 false
expect-can-control Pause.OppQuad4 false
expect-int nos 0
frame 1
expect-text RaceReadouts.countdownText "GO!"
expect-can-control SpawnTruck.Truck[0] true
expect-can-control Pause.OppQuad1 true
expect-can-control Pause.OppQuad2 true
expect-can-control Pause.OppQuad3 true
expect-can-control Pause.OppQuad4 true
