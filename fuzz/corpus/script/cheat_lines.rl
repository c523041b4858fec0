tap OpenCheatMenuButton
cheat "Add money"
cheat "Set money" 250
cheat LEVEL 5
cheat "Rewarded adverts" "as loaded"
cheat Tint 1,0,0.5,1
print cheats
