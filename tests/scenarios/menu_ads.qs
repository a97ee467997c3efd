# The main panel's reward and banner buttons: a reward pays 1000 coins only when an ad can be
# shown; opening the level list takes the banner away.
set-int onlyone 2
set-int coins 500
ads load-seconds 5
load Menu
expect-ad "initialise ads"
expect-ad "create interstitial"
expect-ad "initialise video"
expect-text MenuScreen.CoinsTxt "500"

# Nothing has loaded yet: nothing is paid, both interstitials are asked for again.
clear-ads
press MenuControls.RewardBtn
expect-int coins 500
expect-text MenuScreen.CoinsTxt "500"
expect-no-ad "show video"
expect-ad "destroy interstitial"
expect-ad "load interstitial"

ads video ready
clear-ads
press MenuControls.RewardBtn
expect-ad "show video"
expect-int coins 1500
expect-text MenuScreen.CoinsTxt "1500"
# The ad lies over the menu: the button under it takes no press until the player closes it.
expect-pressable MenuControls.RewardBtn false
ads close
press MenuControls.RewardBtn
expect-int coins 2500
ads close

# The balance near the limit saturates instead of wrapping.
set-int coins 2147483000
press MenuControls.RewardBtn
expect-int coins 2147483647
expect-text MenuScreen.CoinsTxt "2147483647"
ads close

clear-ads
press MenuControls.ShowBannerBtn
expect-ad "create banner standard top-left"
expect-ad "load banner"
press MenuControls.ShowBannerBtn
expect-ad "destroy banner"
clear-ads
press MenuControls.RemoveBannerBtn
expect-ad "destroy banner"
clear-ads
press MenuControls.RemoveBannerBtn
expect-no-ad "destroy banner"

press MenuControls.ShowBannerBtn
clear-ads
press MenuControls.LevelsBtn
expect-ad "destroy banner"
expect-active MenuScreen.LevelScr true
