# A finish counts only after a lap through every checkpoint in order. Backing over the line from
# the grid, or turning round and driving through it, ends nothing.
set-int gameplaystart 1
set-int LevelNumber 1
load Race
# Brake (reverse) held from the first frame: the bike waits for GO, then backs through the line.
drive 0 1 0 false
wait 3.9
expect-can-control SpawnTruck.Truck[0] false
wait 3
expect-active RaceReadouts.wrongWay true
wait 5
expect-log "Finish line crossed without a lap: the race goes on"
expect-scene Race
expect-field Player.Ads false
expect-active Player.WinTxt false
expect-active Player.FailTxt false
expect-field FinishLine_Dravel@ModernTrackForward0_FinishLine.Car1 false
expect-int PlayerPosition 0
wait 10
expect-scene Race

# A U-turn: away from the grid, round, and back through the line against the track.
clear-log
load Race
wait 4.2
drive 1 0 0 false
wait 1.5
drive 0.5 0 1 false
wait 5
drive 1 0 0 false
wait 2
# Driving against the track for a second or more brings the warning up.
expect-active RaceReadouts.wrongWay true
wait 6
expect-log "Finish line crossed without a lap: the race goes on"
expect-scene Race
expect-field Player.Ads false
expect-field Checkpoint_Dravel@ModernTrackForward0_Checkpoint3.Car1 false
expect-int PlayerPosition 0
