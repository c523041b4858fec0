# One mid-race picture, written to FILE (race_environments.sh fills it in):
# the bikes a few seconds after the start, the camera widening.
wait 2.5
tap RaceButton
wait 7.5
screenshot FILE
frames 2
