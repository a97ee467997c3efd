# The double-coins button pays the score again only when an ad can be shown: the video ad first,
# else a loaded interstitial; without one it pays nothing and requests both interstitials anew.

# No ad at all: nothing is paid, both interstitials are requested again.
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

# Ads fill again: the press that requests them pays nothing, a later one pays once they loaded.
ads fill true
press playerStatistics.DoubleCoinsButton
expect-int coins 100
frame
clear-ads
press playerStatistics.DoubleCoinsButton
expect-ad "show interstitial"
expect-no-ad "show video"
expect-int coins 200
expect-text playerStatistics.TotalResult "200"
expect-field playerStatistics.total 200
# The new pair is loading, so right away there is nothing to show.
press playerStatistics.DoubleCoinsButton
expect-int coins 200
frame
press playerStatistics.DoubleCoinsButton
expect-int coins 400
expect-text playerStatistics.TotalResult "400"

# The video ad comes before a loaded interstitial.
frame
ads video ready
clear-ads
press playerStatistics.DoubleCoinsButton
expect-ad "show video"
expect-no-ad "show interstitial"
expect-int coins 800
expect-text playerStatistics.TotalResult "800"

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
wait 3.1
press playerStatistics.DoubleCoinsButton
expect-int coins 20
expect-text playerStatistics.TotalResult "20"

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
press playerStatistics.DoubleCoinsButton
expect-text playerStatistics.TotalResult "2147483647"
expect-int coins 2147483647
