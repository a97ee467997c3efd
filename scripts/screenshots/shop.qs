# The shop on a bike the player bought and chose: it is marked, and the balance is what is left.
set-int coins 12500
set-int quad2 1
set-int quad3 1
set-int player 2
load Menu
frame
press MenuControls.NextBtn
press MenuControls.NextBtn
frame 30
expect-active MenuScreen.SelectedMark true
