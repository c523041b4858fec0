# The game scene starts its world in the first frame; the objects that became
# entities stay in the scene (their providers are now components of entities).
frames 1
print active ECSGameController
print active Player
expect active Wallet = true
# Nothing in the start-up writes progress: a fresh save stays empty.
expect store BIKE = <unset>
