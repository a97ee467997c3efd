# The results show the win bonus when the race paid it, and the balance with the score paid, so
# that the balance before the race, the bonus and the score add up to what is on screen.

# A won race below level 30 pays 500: 1000 + 500 + a score of 425 (5 x 80 + 5 x 3 + 5 x 2).
set-int onlyone 2
set-int coins 1000
set-int LevelNumber 4
set-int LockNumber 4
load Race
wait 0.5
call Player.Win
set-int PlayerPosition 1
set-float playertime 80.5
set-int skid 3
set-int nos 2
frame
expect-scene Ending
wait 2.1
expect-text playerStatistics.TotalResult "425"
expect-active playerStatistics.WinBonus true
expect-text playerStatistics.WinBonusTxt "+500"
expect-int coins 1925
expect-text playerStatistics.CoinsTxt "1925"

# A doubling pays the score again and the balance follows it.
ads video ready
press playerStatistics.DoubleCoinsButton
expect-int coins 2350
expect-text playerStatistics.CoinsTxt "2350"
expect-text playerStatistics.TotalResult "850"

# A win at level 30 moves nothing on and pays no bonus: no bonus line.
set-int coins 1000
set-int LevelNumber 30
load Race
wait 0.5
call Player.Win
set-int PlayerPosition 1
set-float playertime 80.5
set-int skid 3
set-int nos 2
frame
expect-scene Ending
wait 2.1
expect-active playerStatistics.WinBonus false
expect-int coins 1425
expect-text playerStatistics.CoinsTxt "1425"

# A lost race after a won one shows no bonus either.
set-int LevelNumber 5
load Race
wait 0.5
call Player.Win
load Race
wait 0.5
call Player.Lose
set-int coins 1000
set-int PlayerPosition 2
set-float playertime 80.5
set-int skid 3
set-int nos 2
frame
expect-scene Ending
wait 2.1
expect-active playerStatistics.WinBonus false
expect-text playerStatistics.CoinsTxt "1340"

# Restart leaves for the level list, and its caption says so.
expect-field Label@RestartButton.text "LEVEL LIST"
