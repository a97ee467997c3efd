# The very first start: the settings with the language choice over them and the hint hands.
delete-key onlyone
load Menu
frame 30
expect-active MenuScreen.LanguageScr true
