# Five won races in a row unlock the next bike. A player past the tutorial
# buys the 34 stamina and power upgrades the fifth race of the first level
# demands (2, then 8 more for each win), so it wins every race: each win
# moves the progress toward the next bike on and raises the prize by 150
# (300, 450, ...), paid by the plain collect. The fifth win unlocks bike 1: the level
# goes up, the new bike is put on the dyno with its own fresh upgrades, and
# its next-bike button stays hidden (no bike beyond it is unlocked).
ads interstitial unready
frames 3
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
tap UpgradeStaminaButton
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
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
tap UpgradePowerButton
frames 1
print money
tap RaceButton
wait 14
expect active WinScreen = true
print text DifferenceText
print text WinMoneyText
print store PROGRESSION
wait 2
tap WinClaimButton
wait 1.5
print money
tap RaceButton
wait 14
expect active WinScreen = true
print text DifferenceText
print text WinMoneyText
print store PROGRESSION
wait 2
tap WinClaimButton
wait 1.5
print money
tap RaceButton
wait 14
expect active WinScreen = true
print text DifferenceText
print text WinMoneyText
print store PROGRESSION
wait 2
tap WinClaimButton
wait 1.5
print money
tap RaceButton
wait 14
expect active WinScreen = true
print text DifferenceText
print text WinMoneyText
print store PROGRESSION
wait 2
tap WinClaimButton
wait 1.5
print money
tap RaceButton
wait 14
expect active WinScreen = true
print text DifferenceText
print text WinMoneyText
print store PROGRESSION
wait 2
tap WinClaimButton
wait 1.5
print money
expect store BIKE = 1
expect store LEVEL = 1
expect store CUR_ENEMY = 0
expect text StaminaLevelText = LEVEL 0
expect active NextBikeButton = false
expect active PrevBikeButton = true
print text PrevBikeLabel
# Paging: back to the first bike and on to the new one again.
tap PrevBikeButton
frames 2
expect store BIKE = 0
expect active NextBikeButton = true
print text NextBikeLabel
tap NextBikeButton
frames 2
expect store BIKE = 1
expect text StaminaLevelText = LEVEL 0
