# A fresh save starts the tutorial with the upgrade buttons closed until the
# gift. Jumping TUTOR_STATE to 4 (done) saves it and builds the game scene
# again: the tutorial removes itself, the gift never shows and the stamina
# button takes a tap at once.
frames 2
tap OpenCheatMenuButton
cheat "Set money" 1000
frames 1
cheat TUTOR_STATE 4
frames 2
expect store TUTOR_STATE = 4
expect active TutorialBackdrop = false
tap UpgradeStaminaButton
print money
print text StaminaLevelText
wait 16
expect active StartMoneyOffer = false
