# A player past the tutorial loses a race one upgrade short of the 2 it demands:
# its time is 0.1 s above the base time and the difference reads "+0.1s".
# The lose screen's collect pays half the prize, and nothing of the race is
# stored but the enemy drawn for it, who is raced again next time. One more
# upgrade wins that second race against the same enemy; only then is a new
# enemy to be drawn. The analytics show each level start with its failure,
# then its completion.
frames 3
tap UpgradeStaminaButton
frames 1
print money
tap RaceButton
wait 11.5
expect active LoseScreen = true
expect active WinScreen = false
expect text PlayerTimeText = 13.1s
expect text EnemyTimeText = 13s
expect text DifferenceText = +0.1s
expect text LosePlayerTimeText = 13.1s
expect text LoseDifferenceText = +0.1s
expect text LoseMoneyText = 150
wait 2
tap LoseClaimButton
wait 1
expect active MainScreen = true
print money
print store CUR_ENEMY
print store PROGRESSION
tap UpgradeStaminaButton
frames 1
print money
tap RaceButton
frames 1
print store CUR_ENEMY
wait 11.5
expect active WinScreen = true
expect text DifferenceText = 0s
expect store CUR_ENEMY = 0
expect store PROGRESSION = 1
print events
