# Browsing the five quad bikes, buying with and without enough coins, and choosing one to race.
set-int onlyone 2
set-int player 3
set-int coins 30000
load Menu
expect-field MenuScreen.selectedIndex 0
expect-active MenuScreen.Quads[0] true
expect-active MenuScreen.Quads[3] false
expect-active MenuScreen.QuadSpecs[0] true
expect-active MenuScreen.SelectBtn true
expect-active MenuScreen.BuyBtn false
expect-text MenuScreen.CoinsTxt "30000"

# Previous from the first bike wraps to the last.
press MenuControls.PreviousBtn
expect-field MenuScreen.selectedIndex 4
expect-active MenuScreen.Quads[4] true
expect-active MenuScreen.QuadSpecs[4] true
expect-active MenuScreen.Quads[0] false
expect-active MenuScreen.BuyBtn true
expect-active MenuScreen.SelectBtn false
expect-text MenuScreen.BuyPrice "Buy in 100,000 coins"

# Not enough coins: nothing is spent, the button says so.
press MenuScreen.BuyBtn
expect-int coins 30000
expect-absent quad5
expect-text MenuScreen.BuyPrice "Not Enough Coins! Buy in 100,000 coins"
expect-text MenuScreen.CoinsTxt "30000"
expect-active MenuScreen.BuyBtn true

# Next from the last bike wraps to the first, then on to bike 1, which the balance covers.
press MenuControls.NextBtn
expect-field MenuScreen.selectedIndex 0
press MenuControls.NextBtn
expect-text MenuScreen.BuyPrice "Buy in 25,000 coins"
press MenuScreen.BuyBtn
expect-int coins 5000
expect-int quad2 1
expect-text MenuScreen.CoinsTxt "5000"
expect-active MenuScreen.SelectBtn true
expect-active MenuScreen.BuyBtn false
# Buying does not choose; selecting does, and stays on the menu.
expect-int player 3
press MenuScreen.SelectBtn
expect-int player 1
expect-active MenuScreen.MenuScr true
frame
expect-scene Menu

# The bike stays owned; an ownership key holding 2 counts as owned too.
set-int quad4 2
load Menu
expect-field MenuScreen.selectedIndex 0
press MenuControls.NextBtn
expect-active MenuScreen.SelectBtn true
press MenuControls.NextBtn
expect-active MenuScreen.BuyBtn true
expect-text MenuScreen.BuyPrice "Buy in 50,000 coins"
press MenuControls.NextBtn
expect-active MenuScreen.SelectBtn true
press MenuScreen.SelectBtn
expect-int player 3

# Exactly the price: the balance goes to 0.
set-int coins 50000
load Menu
press MenuControls.NextBtn
press MenuControls.NextBtn
press MenuScreen.BuyBtn
expect-int coins 0
expect-int quad3 1
expect-text MenuScreen.CoinsTxt "0"
