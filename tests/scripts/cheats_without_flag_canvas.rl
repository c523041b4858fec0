# Without --cheats the game scene holds no object of the panel.
frames 2
print active CheatMenuCanvas
