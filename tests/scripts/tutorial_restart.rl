# A game quit in the middle of the tutorial (after the gift and the first
# stamina level, waiting for power) is found the same by the next start
# (cases/tutorial_restart_restart.rl): the money, the levels, the stage.
wait 15
tap StartMoneyButton
tap UpgradeStaminaButton
expect store TUTOR_STATE = 1
print money
print text StaminaLevelText
print text PowerLevelText
