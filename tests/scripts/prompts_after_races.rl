# The platform's prompts in the headless game over six lost races. The
# toolkit's first offer at start-up shows nothing. The subscription offer of
# the 5th finished race is answered at once with the preset answer, here a
# purchase. Before the 6th race prompts are left waiting, so its rating
# request stays on screen over the lose screen (whose collect button it
# covers) until a tap on its fourth star rates the game.
ads interstitial unready
prompts answer buy
frames 3
expect active SubscriptionDialog = false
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
expect active SubscriptionDialog = false
prompts answer wait
tap RaceButton
wait 14
expect active RateUsDialog = true
expect active LoseScreen = true
wait 2
expect active RateUsDialog = true
tap RateUsStar4
frames 1
expect active RateUsDialog = false
tap LoseClaimButton
wait 1
expect active MainScreen = true
print events
