# The game started again after garage_progression.rl on the same data
# directory: the wallet, the levels with their prices and bars, the fitted
# body part and the income it brings are where that run left them.
frames 3
print money
print text StaminaLevelText
print text StaminaCostText
print text PowerLevelText
print text PowerCostText
print text IncomeLevelText
print text RaceDifficultyText
tap TuningButton
print text TunePart1Price
print text TunePart2Price
tap TuningBackButton
hold 2.5
frames 1
print money
