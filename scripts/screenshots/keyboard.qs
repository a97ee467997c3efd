# The settings' keyboard screen with gas moved to G and the brake waiting for its new key.
load Menu
press MenuControls.SettingsBtn
press MenuControls.KeysBtn
press KeySettings.KeyButtons[2]
frame
press-key G
frame
press KeySettings.KeyButtons[3]
frame 30
expect-field Label@KeyBtn_gas.text "G"
