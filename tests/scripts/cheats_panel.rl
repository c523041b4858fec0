# With --cheats the game scene carries the cheat panel, closed: only its open
# button shows. Open, it lists the default entries and the game's own, each
# control with its value; "Show save values" logs the save and shows a panel
# built again that ends with it. The close button hides the panel.
frames 2
expect active CheatMenuCanvas = true
expect active CheatPanel = false
tap OpenCheatMenuButton
expect active CheatPanel = true
expect active OpenCheatMenuButton = false
cheat "Alpha cheat menu" 0.5
print cheats
cheat "Show save values"
print cheats
# The panel it replaced goes at the end of the next frame.
frames 1
tap CheatCloseButton
expect active CheatPanel = false
expect active OpenCheatMenuButton = true
