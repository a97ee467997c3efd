# Quitting from the results screen records how long the game ran and the unlocked levels, after
# the quit request, as a text.
set-int LockNumber 12
frame-length 0.5
load Ending
wait 3
expect-quit false
key back down
frame
key back up
press RateUs.QuitButton
expect-quit true
expect-event Quit "Time : " "0.058333334\tlevel : 12"
