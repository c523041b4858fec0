# "Clear progress" deletes every saved key and quits: the script ends there
# with status 0 and a note, and the game started again finds an empty save
# (cases/cheats_clear_progress_restart.rl).
frames 2
tap OpenCheatMenuButton
cheat "Clear progress"
print money
