# A line that quits the game with lines after it: those lines never run, so
# the run cannot pass. It stops with status 2 naming the line and the rest.
frames 2
tap OpenCheatMenuButton
cheat "Clear progress" confirm
expect money = 0
print money
