# The results of a race the computer drove to a win for the player: place, score, win bonus and balance.
set-int coins 1200
set-int LevelNumber 2
load Race
autopilot on
wait-until-scene Ending 400
wait 2.5
expect-flag winlose 1
expect-active playerStatistics.WinBonus true
