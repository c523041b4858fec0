# "Clear progress" asks first: pressed alone, or answered cancel, it deletes
# nothing. Confirmed (in the same line), it deletes every saved key and quits:
# as the script's last line the run ends there with status 0, and the game
# started again finds an empty save (cases/cheats_clear_progress_restart.rl).
frames 2
tap OpenCheatMenuButton
cheat "Clear progress"
print cheats
expect store MONEY = 500
cheat "Clear progress" cancel
expect store MONEY = 500
cheat "Clear progress" confirm
