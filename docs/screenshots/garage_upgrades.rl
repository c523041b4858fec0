# The picture of the garage in the README: a save past the tutorial with
# upgrades and three parts bought, then a rev. Run with the window on that
# save (screens.sh writes it).
wait 2.5
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap TuningButton
tap TunePart1Button
tap TunePart2Button
tap TunePart4Button
tap TuningBackButton
wait 1
press
wait 2.2
screenshot docs/screenshots/garage_upgrades.png
release
frames 2
