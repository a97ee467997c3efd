# A fresh installation opens the menu on the settings and language screens with the hints, sets
# quality 2, and the player goes through every setting once. The second menu load hides the
# hints; every load after the first applies the saved quality and shows it in the settings.
load Menu
expect-timescale 1
expect-active MenuScreen.MenuScr false
expect-active MenuScreen.SettingScr true
expect-active MenuScreen.LanguageScr true
expect-active MenuScreen.LevelScr false
expect-active MenuScreen.handLang true
expect-active MenuScreen.hand1 true
expect-active MenuScreen.hand2 false
expect-active MenuScreen.hand3 true
expect-active MenuScreen.hand4 true
expect-active MenuScreen.hand5 true
# The level-bar hands point at the level list's tabs: they show with the list, not here.
expect-active MenuScreen.level1hand false
expect-quality 2
expect-int Quality 2
expect-int onlyone 1
expect-int controlN 0
expect-active MenuScreen.ContBtnON[0] true
expect-active MenuScreen.ContBtnON[1] false
expect-active MenuScreen.ContBtnON[2] false
expect-active MenuScreen.ContBtnON[3] false
expect-text MenuScreen.playerNameSet ""
expect-text MenuScreen.CoinsTxt "0"
expect-active MenuScreen.MusicOFF true
expect-active MenuScreen.MusicON false
expect-active MenuScreen.backgrndMusic false
expect-active MenuScreen.SoundON true
expect-active MenuScreen.SoundOFF false
expect-audio-paused false
expect-field MenuScreen.selectedIndex 0
expect-absent player

# The language screen closes onto the settings screen.
frame
press MenuControls.LanguageCloseBtn
expect-active MenuScreen.LanguageScr false
expect-active MenuScreen.SettingScr true

# Music on, sound muted.
press MenuScreen.MusicOFF
expect-int Music 1
expect-active MenuScreen.MusicON true
expect-active MenuScreen.MusicOFF false
expect-active MenuScreen.backgrndMusic true
press MenuScreen.SoundON
expect-int Sound 1
expect-active MenuScreen.SoundOFF true
expect-audio-paused true

# Touch-control layout.
press MenuControls.ControlBtns[2]
expect-int controlN 2
expect-active MenuScreen.ContBtnON[2] true
expect-active MenuScreen.ContBtnON[0] false

# Graphics quality: truncated, named; the slider stops at 4.
set-slider MenuScreen.QualitySlider 2.9
expect-quality 2
expect-int Quality 2
expect-text MenuScreen.QualityTxt "Medium"
set-slider MenuScreen.QualitySlider 0
expect-text MenuScreen.QualityTxt "Too Low"
expect-quality 0
set-slider MenuScreen.QualitySlider 9
expect-int Quality 4
expect-quality 4
expect-text MenuScreen.QualityTxt "Ultra"

# The name is stored, logged and shown as it was typed.
type MenuScreen.playerNametxt "Rider %s One"
press MenuControls.NameSetBtn
expect-string playername "Rider %s One"
expect-log "Player String :  Rider %s One"
expect-text MenuScreen.playerNameSet "Rider %s One"

# The hints stay until the menu loads again.
wait 11
expect-active MenuScreen.hand1 true
press MenuControls.SettingsCloseBtn
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.SettingScr false
expect-active MenuScreen.hand1 false
press MenuControls.LevelsBtn
expect-active MenuScreen.level1hand true
expect-active MenuScreen.level2hand true
expect-active MenuScreen.level3hand true
press MenuControls.LevelsBackBtn

# Second load: hints hidden, saved quality applied, main panel, settings restored.
set-int Quality 3
load Menu
expect-int onlyone 2
expect-quality 3
expect-active MenuScreen.MenuScr true
expect-active MenuScreen.LevelScr false
expect-active MenuScreen.handLang false
expect-active MenuScreen.hand1 false
expect-active MenuScreen.hand2 false
expect-active MenuScreen.level3hand false
expect-text MenuScreen.playerNameSet "Rider %s One"
expect-int controlN 2
expect-active MenuScreen.backgrndMusic true
expect-audio-paused true
press MenuControls.SettingsBtn
expect-active MenuScreen.MusicON true
expect-active MenuScreen.SoundOFF true
expect-active MenuScreen.ContBtnON[2] true
# The slider and its label show the saved quality.
expect-text MenuScreen.QualityTxt "High"
expect-field Slider@QualitySlider.value 3

# A restart, and another: the saved quality is applied at every start and shown.
restart
load Menu
expect-int Quality 3
expect-quality 3
expect-text MenuScreen.QualityTxt "High"
restart
load Menu
expect-quality 3
expect-text MenuScreen.QualityTxt "High"
expect-int onlyone 2
expect-active MenuScreen.MenuScr true
