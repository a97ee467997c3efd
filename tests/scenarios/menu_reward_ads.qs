# The menu's ad controller: both services start at every menu load with a fresh interstitial
# pair; the reward pays 1000 coins only when an ad can be shown, the video ad first.
set-int onlyone 2
set-int coins 50
load Menu
expect-ad "initialise ads"
expect-ad "create interstitial"
expect-ad "load interstitial"
expect-ad "initialise video"
expect-field adsdemo.appId "qr-app-0000000001"

# Before any ad has loaded: nothing is paid, both loads start again.
clear-ads
press MenuControls.RewardBtn
expect-int coins 50
expect-no-ad "show"
expect-ad "destroy interstitial"
expect-ad "load interstitial"

# Once loaded, an interstitial is shown and paid; two in a row pay 2000.
frame
press MenuControls.RewardBtn
expect-ad "show interstitial"
expect-int coins 1050
expect-text adsdemo.coinstxt "1050"
ads close
frame
press MenuControls.RewardBtn
expect-int coins 2050
expect-text adsdemo.coinstxt "2050"
ads close
expect-text LevelScreen.CoinsTxt ""

# The video ad comes before a loaded interstitial.
frame
ads video ready
clear-ads
press MenuControls.RewardBtn
expect-ad "show video"
expect-no-ad "show interstitial"
expect-int coins 3050
ads close
# Both slots get new interstitials, the loaded one that was not shown included.
expect-ad "destroy interstitial"
expect-ad "create interstitial"

# No fill and no video: nothing, however long one waits.
ads video unready
ads fill false
press MenuControls.RewardBtn
wait 5
clear-ads
press MenuControls.RewardBtn
expect-no-ad "show"
expect-int coins 3050

# The menu banner: standard size at the top left, one at a time.
ads fill true
clear-ads
call adsdemo.ShowBannerbtn
expect-ad "create banner standard top-left"
call adsdemo.ShowBannerbtn
expect-ad "destroy banner"
clear-ads
call adsdemo.LevelsAds
expect-ad "destroy banner"
clear-ads
call adsdemo.RemoveBannerbtn
call adsdemo.LevelsAds
expect-no-ad "destroy banner"

# The reward never takes the balance past 2147483647.
ads video ready
set-int coins 2147483000
press MenuControls.RewardBtn
expect-int coins 2147483647
expect-text adsdemo.coinstxt "2147483647"
ads close
ads video unready

# Each menu visit starts the services again.
restart
load Menu
expect-ad "initialise ads"
