# The README's pictures of a fresh game's first minute and its first race:
# the gift offered with the finger tapping it, the finger on the stamina
# button once the gift is taken, and the lost first race's screen.
# Run with the window on a fresh data directory (screens.sh does):
#   build/default/redline --data-dir "$(mktemp -d)" --seed 1 --script docs/screenshots/tutorial.rl
# The gift shows at once with 25 coins or more, else after 14.5 idle seconds.
wait 14.6
tap StartMoneyButton
tap UpgradeStaminaButton
tap UpgradePowerButton
tap UpgradeIncomeButton
# The race button's turn: its finger mid-tap.
wait 0.3
screenshot docs/screenshots/main_tutorial.png
tap RaceButton
wait 20
screenshot docs/screenshots/race_lose.png
