# One nitro press is one burst, however long it is held: the tank refills only while the button
# is let go. Gas and nitro held through the count-down do nothing until GO.
set-int gameplaystart 1
set-int LevelNumber 1
load Race
drive 1 0 0 true
wait 3.9
expect-int nos 0
expect-can-control SpawnTruck.Truck[0] false
# Held for half a minute after GO: the tank runs dry and stays dry, one burst.
wait 30
expect-int nos 1
expect-field VehicleController@PlayerQuad1.nitroBursts 1
# Let go to refill, then press again: a second burst.
drive 1 0 0 false
wait 3
drive 1 0 0 true
wait 1
expect-int nos 2
# Nitro without enough gas gives no burst.
drive 0.5 0 0 false
wait 3
drive 0.5 0 0 true
wait 2
expect-int nos 2
# Five throttle pumps below 0.8 and back while the button stays held, on a refilled tank: still
# one burst.
drive 1 0 0 false
wait 15
drive 1 0 0 true
wait 0.3
expect-int nos 3
drive 0.5 0 0 true
wait 0.2
drive 1 0 0 true
wait 0.2
drive 0.5 0 0 true
wait 0.2
drive 1 0 0 true
wait 0.2
drive 0.5 0 0 true
wait 0.2
drive 1 0 0 true
wait 0.2
drive 0.5 0 0 true
wait 0.2
drive 1 0 0 true
wait 0.2
drive 0.5 0 0 true
wait 0.2
drive 1 0 0 true
wait 0.2
expect-int nos 3
expect-field VehicleController@PlayerQuad1.nitroBursts 3
