# The pictures of a race in the README: a save past the tutorial gives its
# bike the 2 upgrades the first race demands, races, and wins by the enemy's
# 0.04 s. Run with the window on that save (screens.sh writes it).
wait 2.5
tap UpgradeStaminaButton
tap UpgradePowerButton
wait 1
tap RaceButton
# "2" of the countdown, the player's bike rolling up to the line.
wait 2.6
screenshot docs/screenshots/race_countdown.png
wait 9.4
# The result, its buttons and the roulette turning.
wait 2.5
screenshot docs/screenshots/race_win.png
frames 2
