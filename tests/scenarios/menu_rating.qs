# The rating dialog: stars, the review, the rating and store events, the privacy policy, the
# other games' pages, and quitting with the usage event.
set-int onlyone 2
set-int LockNumber 6
load Menu
frame
press RateUs.RatingOpenButton
expect-active RateUs.RatingDialog true

# Submit with no rating ever picked: rating 0 and an empty review.
clear-log
press RateUs.SubmitButton
expect-log "Rate Int    :  0"
expect-log "Rate String :  "
expect-event RateUs "Stars : " "0\tReview : \tlevel : 6"
# Submit thanks the player and closes the dialog; the thanks go after a few seconds.
expect-active RateUs.RatingDialog false
expect-active RateUs.ThanksTxt true
wait 3.5
expect-active RateUs.ThanksTxt false
press RateUs.RatingOpenButton

# Each star stores its rating, fills itself and those before it, and empties the rest.
press RateUs.Stars[3]
expect-int rateus 4
expect-fill RateUs.StarImages[0] 1
expect-fill RateUs.StarImages[3] 1
expect-fill RateUs.StarImages[4] 0
press RateUs.Stars[1]
expect-int rateus 2
expect-fill RateUs.StarImages[1] 1
expect-fill RateUs.StarImages[2] 0
expect-fill RateUs.StarImages[3] 0
press RateUs.Stars[4]
expect-int rateus 5
expect-fill RateUs.StarImages[4] 1

# The review is kept as it is typed and goes out with the rating, as text; the box says how many
# characters are left.
expect-text RateUs.ReviewLeftTxt "500 characters left"
type RateUs.ReviewInput "Great %s fun {}"
expect-text RateUs.ReviewLeftTxt "485 characters left"
expect-string info "Great %s fun {}"
clear-events
clear-log
press RateUs.SubmitButton
expect-log "Rate Int    :  5"
expect-log "Rate String :  Great %s fun {}"
expect-event RateUs "Stars : " "5\tReview : Great %s fun {}\tlevel : 6"
press RateUs.RatingOpenButton
press RateUs.SubmitButton
expect-event-count RateUs 2
press RateUs.RatingOpenButton

# A review cannot forge the event's fields: its tabs, line breaks and backslashes go out
# escaped, inside the one review field.
type RateUs.ReviewInput "bad\tlevel : 30\nline \\ end"
clear-events
press RateUs.SubmitButton
expect-event RateUs "Stars : " "5\tReview : bad\\tlevel : 30\\nline \\\\ end\tlevel : 6"
expect-event-count RateUs 1
press RateUs.RatingOpenButton

# The store page: the address opens and the level count goes out as a number, not as text.
clear-events
press RateUs.StoreButton
expect-url "https://example.com/games/quad-race"
expect-event RateUs "Level : " 6
expect-event-count RateUs 1
press RateUs.PrivacyButton
expect-url "https://example.com/privacy"

# The other games' pages, one per button. The rating dialog is closed first: nothing under it
# takes a press.
expect-pressable RateUs.OtherGamesOpenButton false
press RateUs.RatingCloseButton
expect-active RateUs.RatingDialog false
press RateUs.OtherGamesOpenButton
press RateUs.OtherGameButtons[0]
expect-url "https://example.com/games/hill-climb-trucks"
press RateUs.OtherGameButtons[10]
expect-url "https://example.com/games/monster-jeep"

# Quitting from the menu's quit dialog records the usage event after the quit request.
press RateUs.OtherGamesCloseButton
expect-quit false
clear-events
key back down
frame
key back up
expect-active MenuScreen.QuitScr true
press MenuControls.QuitYesBtn
expect-quit true
expect-event-count Quit 1
expect-event-count RateUs 0
