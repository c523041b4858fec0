# The second start: the stage and the money as they were; the finger taps
# the power button, the one button open, and buying it moves on.
frames 3
expect store TUTOR_STATE = 1
expect active TutorialFinger = true
expect active StartMoneyOffer = false
print money
print text StaminaLevelText
print text PowerLevelText
tap UpgradePowerButton
expect store TUTOR_STATE = 2
