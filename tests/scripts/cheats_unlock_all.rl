# "Unlock all" saves every bike of the catalogue as unlocked and builds the
# game scene again from the save (its panel closed again), so paging reaches
# the last bike. Lowering LEVEL again brings the bike on the dyno back within
# the unlocked ones, and PROGRESSION takes its wins the same way.
frames 2
tap OpenCheatMenuButton
cheat "Unlock all"
frames 2
expect store LEVEL = 5
expect active CheatPanel = false
tap NextBikeButton
tap NextBikeButton
tap NextBikeButton
tap NextBikeButton
tap NextBikeButton
expect store BIKE = 5
expect active NextBikeButton = false
tap OpenCheatMenuButton
print cheats
cheat LEVEL 1
frames 2
expect store LEVEL = 1
expect store BIKE = 1
tap OpenCheatMenuButton
cheat PROGRESSION 3
frames 2
expect store PROGRESSION = 3
