# A Classic race driven by the autopilot: the checkpoints and the finish line record the five
# racers, the standings rank them from the first frame, and the race ends at the line after one lap.
set-int gameplaystart 1
set-int LevelNumber 2
load Race
expect-field Player_Position.playerpositionnumber 5
expect-field Player_Position.enemypositionnumber1 1
expect-field Player_Position.enemypositionnumber4 4
expect-field Dravel_AI@OppQuad1.nextWaypointPassRadius 40
# First frame, every count 0: by the distance to the first waypoint. The back row of opponents is
# nearest, the side-by-side pairs keep the racer order, the player at the back of the grid is 5th.
frame
expect-text Player_Position.playerposition "5"
expect-text Player_Position.emenyposition1 "3"
expect-text Player_Position.emenyposition2 "4"
expect-text Player_Position.emenyposition3 "1"
expect-text Player_Position.emenyposition4 "2"
autopilot on
wait 3.9
expect-can-control Pause.OppQuad1 false
expect-field Dravel_AI@OppQuad1.totalWaypointPassed 0
wait 0.2
expect-can-control Pause.OppQuad1 true
wait 30
expect-field Checkpoint_Dravel@GreenTrackForward0_Checkpoint1.Car1 true
expect-field Checkpoint_Dravel@GreenTrackForward0_Checkpoint1.i 5
expect-field FinishLine_Dravel@GreenTrackForward0_FinishLine.i 0
wait-until-scene Ending 200
expect-float playertime 72 6
