# The README's picture of a fresh game's first minute: the gift taken and
# the three guided upgrades bought, the finger taps the race button.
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
