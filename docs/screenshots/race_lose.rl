# The README's picture of a lost race: a player past the tutorial races a
# fresh bike, which the first race's demand of two levels beats. Run with
# the window on that save (screens.sh writes it).
ads interstitial unready
frames 3
tap RaceButton
wait 13.5
screenshot docs/screenshots/race_lose.png
