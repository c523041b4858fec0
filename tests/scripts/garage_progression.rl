# A fresh save in the shipped garage, played as a player would. A full rev
# pays 1 a tick; each upgrade button charges the price it shows and raises
# its level and next price; with the income upgrade the same rev pays twice
# as much, and with the body part fitted (its income bonus of 10) twelve
# times as much. The income is then bought until the wallet is short: the
# price reads FREE and a tap offers the level through a rewarded advert,
# which gives nothing when it closes without its reward and the level when it
# is watched to the end. The game started again on the same data directory
# (cases/garage_progression_restart.rl) finds every level, part and coin
# where this run left them.
frames 3
print money
print text StaminaLevelText
print text StaminaCostText
print text PowerLevelText
print text PowerCostText
print text IncomeLevelText
print text IncomeCostText
print text RaceDifficultyText
# A full rev, then the stamina recovers before the next one.
hold 2.5
wait 6
print money
tap UpgradeIncomeButton
print money
print text IncomeLevelText
print text IncomeCostText
hold 2.5
wait 6
print money
# The body part, from the tuning screen.
tap TuningButton
print active TuningScreen
print text TunePart2Price
tap TunePart2Button
# The charge reaches the wallet in the next frame.
frames 1
print money
print text TunePart2Price
tap TuningBackButton
print active MainScreen
hold 2.5
wait 6
print money
tap UpgradeStaminaButton
print money
print text StaminaLevelText
print text StaminaCostText
tap UpgradePowerButton
print money
print text PowerLevelText
print text PowerCostText
print text RaceDifficultyText
# Spending the wallet on income, each level dearer than the last.
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
tap UpgradeIncomeButton
print money
print text IncomeLevelText
print text IncomeCostText
# Short of the next level: offered free through a rewarded advert.
ads rewarded ready
ads reward skip
tap UpgradeIncomeButton
print active AdOverlay
wait 6
print active AdOverlay
print money
print text IncomeLevelText
ads reward grant
tap UpgradeIncomeButton
wait 6
print money
print text IncomeLevelText
print text IncomeCostText
print store Bike_0
print store MONEY
