# The picture of the rating request: a player past the tutorial on a fresh
# bike loses six races, and the toolkit asks for a rating on the sixth, over
# the garage and its lose screen. The subscription offer of the fifth closes
# at once; then prompts are left waiting for a tap, as in the player's
# window. Run with the window on that save (screens.sh writes it).
ads interstitial unready
frames 3
tap RaceButton
wait 14
tap LoseClaimButton
wait 1.5
tap RaceButton
wait 14
tap LoseClaimButton
wait 1.5
tap RaceButton
wait 14
tap LoseClaimButton
wait 1.5
tap RaceButton
wait 14
tap LoseClaimButton
wait 1.5
tap RaceButton
wait 14
tap LoseClaimButton
wait 1.5
prompts answer wait
tap RaceButton
wait 14
screenshot docs/screenshots/prompt_rate_us.png
tap RateUsStar5
frames 2
