# Elimination switches the finish line off before its recorder ever starts, so nothing in the
# race would clear an earlier race's finishing times; the race start clears them instead.
set-int gameplaystart 1
set-int LevelNumber 7
set-int PlayerPosition 2
set-float playertime 83.5
set-float a1 61.25
set-float a2 70
set-float a3 75.5
set-float a4 99
load Race
expect-tagged Finish 0
expect-field FinishLine_Dravel@ModernTrackForward3_FinishLine.i 0
expect-float playertime 0
expect-float a1 0
expect-float a2 0
expect-float a3 0
expect-float a4 0
wait-until-scene Ending 200
expect-float playertime 0
expect-float a1 0
expect-float a2 0
expect-float a3 0
expect-float a4 0
# Nobody crosses a finish line in an Elimination: every row shows its racer with no time.
frame
expect-text playerStatistics.Time1 "--:--:--"
expect-text playerStatistics.Time2 "--:--:--"
expect-text playerStatistics.Time3 "--:--:--"
expect-text playerStatistics.Time4 "--:--:--"
expect-text playerStatistics.Time5 "--:--:--"
expect-text playerStatistics.pos5 "You"
expect-text-prefix playerStatistics.pos1 "PLAYER 0"
