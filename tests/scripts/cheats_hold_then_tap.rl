# A tap right after a hold: the hold's release lands first, then the tap's
# own press and release, so the tap opens the panel before the next line.
frames 2
hold 0.5
tap OpenCheatMenuButton
expect active CheatPanel = true
print money
cheat "Add money"
frames 1
print money
