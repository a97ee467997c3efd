# The double-coins button pays the score again only when an ad can be shown: the video ad first,
# else a loaded interstitial; without one it pays nothing and requests both interstitials anew.
# After one paid use the button is gone for the rest of the visit; a press with no ad keeps it.

# No ad at all: nothing is paid, both interstitials are requested again, the button stays.
ads fill false
set-int PlayerPosition 1
set-float playertime 20
load Ending
expect-ad "create interstitial"
expect-int coins 100
wait 2.1
clear-ads
press playerStatistics.DoubleCoinsButton
expect-int coins 100
expect-text playerStatistics.TotalResult "100"
expect-no-ad "show"
expect-ad "destroy interstitial"
expect-ad "create interstitial"
expect-ad "load interstitial"
expect-active playerStatistics.DoubleCoinsButton true

# Ads fill again: the press that requests them pays nothing, a later one pays once they loaded;
# then the button is gone and no further press can pay.
ads fill true
press playerStatistics.DoubleCoinsButton
expect-int coins 100
expect-active playerStatistics.DoubleCoinsButton true
frame
clear-ads
press playerStatistics.DoubleCoinsButton
expect-ad "show interstitial"
expect-no-ad "show video"
expect-int coins 200
expect-text playerStatistics.TotalResult "200"
expect-field playerStatistics.total 200
expect-active playerStatistics.DoubleCoinsButton false
ads close
expect-pressable playerStatistics.DoubleCoinsButton false

# The handler itself keeps its rule: the new pair is loading, so right away there is nothing
# to show; once loaded it pays the doubled score.
call playerStatistics.DoubleCoins
expect-int coins 200
frame
call playerStatistics.DoubleCoins
expect-int coins 400
expect-text playerStatistics.TotalResult "400"

# The video ad comes before a loaded interstitial.
frame
ads video ready
clear-ads
call playerStatistics.DoubleCoins
expect-ad "show video"
expect-no-ad "show interstitial"
expect-int coins 800
expect-text playerStatistics.TotalResult "800"

# Each visit offers it once again.
restart
load Ending
wait 2.1
expect-active playerStatistics.DoubleCoinsButton true
ads video ready
press playerStatistics.DoubleCoinsButton
expect-active playerStatistics.DoubleCoinsButton false

# Slow loads: nothing to show until their time has passed.
restart
delete-all-keys
ads load-seconds 3
set-int PlayerPosition 5
set-float playertime 10
load Ending
wait 2.5
press playerStatistics.DoubleCoinsButton
expect-int coins 10
expect-active playerStatistics.DoubleCoinsButton true
wait 3.1
press playerStatistics.DoubleCoinsButton
expect-int coins 20
expect-text playerStatistics.TotalResult "20"
expect-active playerStatistics.DoubleCoinsButton false

# The doubling saturates at 2147483647.
restart
delete-all-keys
set-int PlayerPosition 1
set-float playertime 300000000
ads video ready
load Ending
expect-text playerStatistics.TotalResult "1500000000"
wait 2.1
press playerStatistics.DoubleCoinsButton
expect-text playerStatistics.TotalResult "2147483647"
expect-int coins 2147483647
call playerStatistics.DoubleCoins
expect-text playerStatistics.TotalResult "2147483647"
expect-int coins 2147483647
