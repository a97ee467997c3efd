# The race's position badges are drawn in place order: the leader's on top, each badge keeping
# its racer's name, moving when places change.
set-int gameplaystart 1
set-int LevelNumber 1
load Race
wait 2
# On the grid the player starts behind the four opponents.
expect-field Player_Position.playerpositionnumber 5
expect-field UiRect@Quad1.y 248
expect-field Player_Position.enemypositionnumber1 3
expect-field UiRect@Quad2.y 144
# The player stands still while the field drives away: last, at the bottom row.
wait 20
expect-field Player_Position.playerpositionnumber 5
expect-field Label@Position1.text "5"
expect-field UiRect@Quad1.y 248
expect-field Label@PositionName1.text "You"
# Opponent 1 fell back from third to fourth, and its badge with it.
expect-field Player_Position.enemypositionnumber1 4
expect-field UiRect@Quad2.y 196
expect-field Label@PositionName2.text "Opponent 1"

# One against one: two rows, the opponent's on top.
set-int LevelNumber 3
load Race
wait 20
expect-field Player_Position.playerpositionnumber 2
expect-field UiRect@Quad1.y 92
expect-field UiRect@Quad2.y 40
expect-active Pause.Quad3 false
