# The results table: the player's place in words, the score from place, time, drifts and nitro
# paid into the coins once per visit, and the standings rows from the position and time keys.

# Second place after a lost race; opponent 3 and 4 never finished.
set-int coins 100
set-int PlayerPosition 2
set-float playertime 83.9
set-int skid 4
set-int nos 2
set-int A1Position 1
set-float a1 80.5
set-int A2Position 3
set-float a2 90.25
set-int A3Position 4
set-int A4Position 5
load Ending
expect-text playerStatistics.PlayerPosition "2nd"
expect-text playerStatistics.PlayerPosition2 "2nd"
expect-text playerStatistics.XTime "x4"
expect-text playerStatistics.XDrift "x4"
expect-text playerStatistics.XNos "x4"
expect-text playerStatistics.TotalTime "332"
expect-text playerStatistics.TotalDrift "16"
expect-text playerStatistics.TotalNos "8"
expect-text playerStatistics.TotalResult "356"
expect-field playerStatistics.total 356
expect-int coins 456
frame
expect-text playerStatistics.pos1 "PLAYER 01"
expect-text playerStatistics.Time1 "01:20:50"
expect-text playerStatistics.pos2 "You"
expect-text playerStatistics.Time2 "01:23:90"
expect-text playerStatistics.pos3 "PLAYER 02"
expect-text playerStatistics.Time3 "01:30:25"
expect-text playerStatistics.pos4 "PLAYER 03"
expect-text playerStatistics.Time4 "--:--:--"
expect-text playerStatistics.pos5 "PLAYER 04"
expect-text playerStatistics.Time5 "--:--:--"
wait 2.5
expect-active playerStatistics.Red2 true
expect-active playerStatistics.Red1 false
expect-active playerStatistics.Red3 false
expect-int coins 456

# Each visit pays once more.
load Ending
expect-int coins 812

# First place: x5 and the first row lit.
set-int coins 0
set-int PlayerPosition 1
set-int A1Position 2
set-float playertime 59.99
set-int skid 0
set-int nos 0
load Ending
frame
expect-text playerStatistics.PlayerPosition "1st"
expect-text playerStatistics.XTime "x5"
expect-text playerStatistics.TotalTime "295"
expect-text playerStatistics.pos1 "You"
expect-text-prefix playerStatistics.Time1 "00:59:"
wait 2.1
expect-active playerStatistics.Red1 true
expect-int coins 295

# No place recorded: the place labels keep their text and the multiplier is that of the last place.
delete-all-keys
set-float playertime 30
set-int skid 2
set-int nos 1
load Ending
frame
expect-text playerStatistics.PlayerPosition "-"
expect-text playerStatistics.PlayerPosition2 "-"
expect-text playerStatistics.XTime "x1"
expect-text playerStatistics.TotalResult "33"
expect-int coins 33
# Nobody holds a place: every row keeps its text.
expect-text playerStatistics.pos1 "---"
expect-text playerStatistics.Time5 "--:--:--"

# Lost on time before crossing the line: no time points, and the player's row at the place of
# the last checkpoint shows no time, as an empty row does.
delete-all-keys
set-int PlayerPosition 3
set-int skid 5
set-int nos 1
set-int A1Position 1
set-float a1 70
load Ending
frame
expect-text playerStatistics.TotalTime "0"
expect-text playerStatistics.TotalResult "18"
expect-text playerStatistics.pos3 "You"
expect-text playerStatistics.Time3 "--:--:--"
expect-text playerStatistics.Time1 "01:10:00"

# Two racers on one place: the first in racer order is shown, the other in no row.
delete-all-keys
set-int PlayerPosition 3
set-int A1Position 2
set-int A2Position 2
set-int A3Position 1
load Ending
frame
expect-text playerStatistics.pos1 "PLAYER 03"
expect-text playerStatistics.pos2 "PLAYER 01"
expect-text playerStatistics.pos3 "You"
expect-text playerStatistics.pos4 "---"
wait 2.1
expect-active playerStatistics.Red3 true
expect-active playerStatistics.Red2 false

# Coins and the score never pass 2147483647.
delete-all-keys
set-int coins 2147483000
set-int PlayerPosition 1
set-float playertime 1e9
load Ending
expect-text playerStatistics.TotalTime "2147483647"
expect-text playerStatistics.TotalResult "2147483647"
expect-int coins 2147483647
